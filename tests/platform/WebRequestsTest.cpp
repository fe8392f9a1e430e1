// The web client against a server on a loopback port: when completions land, what counts as a
// download, which addresses and redirects go out, the limits, and that a file is replaced only
// by a whole, checked download.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/WebAddress.h"
#include "platform/net/WebRequests.h"
#include "support/LocalWebServer.h"

using namespace eng;
using support::LocalWebServer;
namespace fs = std::filesystem;

namespace {

// Runs a callback from its Update once, so downloads start inside a frame.
class Starter : public Component {
    ENGINE_CLASS(Starter)
public:
    // Runs once per assignment: Update moves it into a local and sets it to nullptr before the
    // call, because a moved-from std::function is left in an unspecified state. Clearing first
    // also lets the callback set a new one for a later frame.
    std::function<void()> once;
    void Update() override {
        if (auto f = std::move(once)) {
            once = nullptr;
            f();
        }
    }
};

// What a completion left behind, copied so that it can be read after the callback has returned.
// The called flag tells a request that failed from one that never completed, which the result
// alone would not show.
struct Got {
    bool called = false;
    long frame = 0;
    WebResult result;
};

// Member order matters here. The engine is declared after the server, so it is destroyed first,
// and any transfer it still holds ends while the server is alive.
struct Fixture {
    LocalWebServer server;
    fs::path dir;
    Engine engine;
    WebRequests& web;
    GameObject& owner;

    // The references web and owner are taken from the engine, so the engine has to stay declared
    // above them. Moving it below would bind them to an object not yet constructed.
    Fixture() : dir(makeDir()), web(engine.system<WebRequests>()), owner(engine.CreateGameObject("Owner")) {}
    ~Fixture() {
        // The error_code overload keeps remove_all from throwing, since an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static fs::path makeDir() {
        std::string t = (fs::temp_directory_path() / "webtest-XXXXXX").string();
        // mkdtemp writes the generated name over the six X characters, so it needs the string's
        // own writable buffer, and t then holds the real path.
        if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp");
        return t;
    }

    // The callback keeps g by reference and reads the clock through this, so both must outlive the
    // completion. The frame it stores is the one in which the completion ran, not the one that
    // started the download.
    WebRequests::Done into(Got& g) {
        return [this, &g](const WebResult& r) {
            g.called = true;
            g.frame = engine.clock().frameCount;
            g.result = r;
        };
    }
    /// Downloads the text at url and runs frames until it completes (at most 5).
    Got text(const std::string& url) {
        Got g;
        web.DownloadString(&owner, url, into(g));
        // The loop ends in the frame that delivers the completion. If five frames pass without
        // one, the caller gets a Got whose called is still false.
        for (int i = 0; i < 5 && !g.called; ++i) engine.Step();
        return g;
    }
    Got file(const std::string& url, const fs::path& path, WebRequests::FileCheck check = nullptr) {
        Got g;
        web.DownloadFile(&owner, url, path.string(), std::move(check), into(g));
        for (int i = 0; i < 5 && !g.called; ++i) engine.Step();
        return g;
    }
    // Searches the log of this fixture's engine, which also holds lines from earlier steps of the
    // same test. A fragment should therefore be specific to the step being checked.
    bool logged(const std::string& fragment) { return engine.log().contains(fragment); }
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LocalWebServer::Reply reply(int status, std::string body = "body", std::string location = "") {
    LocalWebServer::Reply r;
    r.status = status;
    r.body = std::move(body);
    r.location = std::move(location);
    return r;
}

}  // namespace

TEST(WebRequests, CompletionsLandInTheNextFrameInTheOrderTheyStarted) {
    Fixture f;
    f.server.serve("/a", "A");
    LocalWebServer::Reply slow = reply(200, "BB");
    slow.stallMs = 100;  // finishes last, still delivered in its place
    f.server.serve("/b", slow);
    f.server.serve("/c", "C");
    std::vector<std::string> order;
    long startFrame = 0, doneFrame = 0;
    auto& starter = f.owner.AddComponent<Starter>();
    // Starting from Update puts all three requests inside one running frame, so startFrame is that
    // frame's number and the completions can be measured against it.
    starter.once = [&] {
        startFrame = f.engine.clock().frameCount;
        for (const char* p : {"/a", "/b", "/c"})
            f.web.DownloadString(&f.owner, f.server.url(p), [&](const WebResult& r) {
                order.push_back(r.text);
                doneFrame = f.engine.clock().frameCount;
            });
    };
    f.engine.Step();  // Update starts the downloads; the frame waits for them
    EXPECT_TRUE(order.empty());
    f.engine.Step();
    // Sorting by finish time would give A, C, BB, since /b stalls for 100 ms. Start order gives A,
    // BB, C.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "BB", "C"}));
    EXPECT_EQ(doneFrame, startFrame + 1);
    EXPECT_EQ(f.web.pending(), 0u);
}

TEST(WebRequests, ACompletionWhoseOwnerIsGoneIsDropped) {
    Fixture f;
    f.server.serve("/t", "text");
    GameObject& shortLived = f.engine.CreateGameObject("ShortLived");
    bool called = false;
    auto& starter = shortLived.AddComponent<Starter>();
    starter.once = [&] {
        // The owner passed here is the component, while the object destroyed on the next line is
        // the GameObject that carries it. Losing the object must therefore count as losing its
        // components too.
        f.web.DownloadString(&starter, f.server.url("/t"), [&](const WebResult&) { called = true; });
        f.engine.Destroy(&shortLived);
    };
    // Three frames are more than a completion needs, as it would land in the second. A callback
    // that was going to run would have done so by the end of the loop.
    for (int i = 0; i < 3; ++i) f.engine.Step();
    EXPECT_FALSE(called);
    // A pending count of zero shows the request was let go, not merely left waiting with its
    // callback unrun.
    EXPECT_EQ(f.web.pending(), 0u);
}

TEST(WebRequests, ATransferWhoseOwnerIsGoneStopsAndWritesNothing) {
    Fixture f;
    f.web.waitEachFrame = false;  // as on the desktop: the transfer is still running when the owner goes
    LocalWebServer::Reply slow = reply(200, support::MakePng(4, 4, 1, 2, 3));
    // Two seconds is far longer than the two Steps below take, so the transfer cannot finish by
    // itself before the owner is gone.
    slow.stallMs = 2000;
    f.server.serve("/i.png", slow);
    GameObject& shortLived = f.engine.CreateGameObject("ShortLived");
    bool called = false;
    const fs::path target = f.dir / "i.png";
    f.web.DownloadFile(&shortLived, f.server.url("/i.png"), target.string(), nullptr, [&](const WebResult&) { called = true; });
    f.engine.Destroy(&shortLived);
    f.engine.Step();  // the owner goes at the end of this frame
    f.engine.Step();  // and its transfer with it
    EXPECT_EQ(f.web.pending(), 0u);
    EXPECT_FALSE(called);
    EXPECT_FALSE(fs::exists(target));
    // Counting the entries of the directory finds a leftover under whatever name a temporary might
    // have, with no need to know how such files are named.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 0) << "no temporary left";
}

TEST(WebRequests, OnlyA2xxAnswerCounts) {
    Fixture f;
    struct Case {
        int status;
        bool ok;
    };
    for (const Case c : {Case{200, true}, Case{201, true}, Case{204, true}, Case{299, true}, Case{304, false},
                         Case{404, false}, Case{500, false}, Case{503, false}}) {
        SCOPED_TRACE(c.status);
        // A 204 answer carries no content under HTTP, so its body is empty. The other statuses
        // send a well-formed body, so a failed case shows that the status alone decides and that
        // the text is withheld.
        f.server.serve("/s", reply(c.status, c.status == 204 ? "" : "{\"valid\":true}"));
        const Got g = f.text(f.server.url("/s"));
        ASSERT_TRUE(g.called);
        EXPECT_EQ(g.result.ok, c.ok);
        EXPECT_EQ(g.result.status, c.status);
        if (!c.ok) {
            EXPECT_TRUE(g.result.text.empty());
            EXPECT_TRUE(f.logged("HTTP status " + std::to_string(c.status)));
        }
    }
}

TEST(WebRequests, BodiesOverTheirLimitFailWithALogLine) {
    Fixture f;
    // The limit itself is still allowed: 65536 bytes pass and 65537 fail. The /mib body of 1048576
    // bytes is sixteen times the limit, for a case far past the edge.
    const std::size_t limit = f.web.limits.maxTextBytes;
    f.server.serve("/fits", std::string(limit, 'x'));
    f.server.serve("/over", std::string(limit + 1, 'x'));
    f.server.serve("/mib", std::string(1 << 20, 'x'));
    EXPECT_TRUE(f.text(f.server.url("/fits")).result.ok);
    for (const char* p : {"/over", "/mib"}) {
        SCOPED_TRACE(p);
        const Got g = f.text(f.server.url(p));
        EXPECT_FALSE(g.result.ok);
        EXPECT_TRUE(g.result.text.empty());
        // The number is written out, so this line also pins the default of maxTextBytes. Changing
        // that default means changing this text.
        EXPECT_NE(g.result.error.find("over 65536 bytes"), std::string::npos) << g.result.error;
    }
    // Files have their own limit, shrunk here; a body without a length is cut off as it streams.
    f.web.limits.maxFileBytes = 1000;
    LocalWebServer::Reply big = reply(200, std::string(5000, 'y'));
    big.stallMs = 1;  // streamed in two writes
    f.server.serve("/big", big);
    const Got g = f.file(f.server.url("/big"), f.dir / "big.bin");
    EXPECT_FALSE(g.result.ok);
    EXPECT_FALSE(fs::exists(f.dir / "big.bin"));
    EXPECT_TRUE(f.logged("over 1000 bytes"));
}

TEST(WebRequests, OnlyHttpAndHttpsAddressesGoOut) {
    Fixture f;
    f.server.serve("/i", "ok");
    // The refused addresses with this host and port point at a server that is really listening, so
    // their failure cannot be put down to a connection that found nobody.
    const std::string hostPort = "127.0.0.1:" + std::to_string(f.server.port());
    struct Case {
        std::string url;
        bool ok;
    };
    // In order: no address, other schemes, a missing host, characters that may not appear raw
    // (space, newline, DEL, bytes beyond ASCII), and one that is too long. The last three succeed
    // and show that the scheme's letter case does not matter.
    const std::vector<Case> cases = {
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/plain,hello", false},
        {"ftp://" + hostPort + "/i", false},
        {"gopher://" + hostPort + "/i", false},
        {"http://", false},
        {"http:///i", false},
        {"http://" + hostPort + "/a b", false},
        {" http://" + hostPort + "/i", false},
        {"http://" + hostPort + "/i\n", false},
        {"http://" + hostPort + "/i\x7f", false},
        {"http://" + hostPort + "/\xc3\xa9", false},
        {"http://" + hostPort + "/i?" + std::string(2048, 'q'), false},
        {"http://" + hostPort + "/i", true},
        {"HTTP://" + hostPort + "/i", true},
        {"Http://" + hostPort + "/i", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WebAddress::Shown(c.url));
        // Both counts are taken before the request because they keep growing from case to case,
        // and only the difference says what this address caused.
        const std::size_t sent = f.web.requestsSent();
        const std::size_t lines = f.engine.log().all().size();
        const Got g = f.text(c.url);
        ASSERT_TRUE(g.called) << "a refused address still completes, as a failure";
        EXPECT_EQ(g.result.ok, c.ok) << g.result.error;
        EXPECT_EQ(f.web.requestsSent(), sent + (c.ok ? 1 : 0));
        // A refusal is a log line, except for no address at all.
        if (!c.ok) {
            EXPECT_EQ(f.engine.log().all().size(), lines + (c.url.empty() ? 0 : 1));
        }
    }
    // Fills the address to exactly 2048 characters however many digits the port has. With a prefix
    // of 25 characters, for example, 2023 q's are added.
    const std::string exactly(2048 - f.server.url("/i?").size(), 'q');
    EXPECT_TRUE(f.text(f.server.url("/i?") + exactly).result.ok) << "2048 characters are allowed";
}

TEST(WebRequests, RedirectsStayOnHttpAndStopAfterFive) {
    Fixture f;
    f.server.serve("/end", "end");
    // Builds a chain in which /r1 leads to /end and each later one to the one before it, so /rN
    // takes N redirects. /r5 therefore needs exactly the five allowed and /r6 one more.
    for (int i = 1; i <= 6; ++i)
        f.server.serve("/r" + std::to_string(i), reply(302, "", f.server.url(i == 1 ? "/end" : "/r" + std::to_string(i - 1))));
    // Each of the three uses a different redirect status, 302, 301 and 307, so the rule on target
    // schemes is not tied to a single code.
    f.server.serve("/tofile", reply(302, "", "file:///etc/passwd"));
    f.server.serve("/toftp", reply(301, "", "ftp://127.0.0.1/x"));
    f.server.serve("/todata", reply(307, "", "data:text/plain,x"));
    const Got five = f.text(f.server.url("/r5"));
    EXPECT_TRUE(five.result.ok) << five.result.error;
    EXPECT_EQ(five.result.text, "end");
    const Got six = f.text(f.server.url("/r6"));
    EXPECT_FALSE(six.result.ok);
    EXPECT_NE(six.result.error.find("redirects"), std::string::npos) << six.result.error;
    for (const char* p : {"/tofile", "/toftp", "/todata"}) {
        SCOPED_TRACE(p);
        const Got g = f.text(f.server.url(p));
        EXPECT_FALSE(g.result.ok);
        EXPECT_TRUE(g.result.text.empty());
    }
}

TEST(WebRequests, StalledTransfersAndConnectsTimeOut) {
    Fixture f;
    // The server stalls for 3000 ms, so a limit of 200 ms has to end the transfer long before the
    // body is complete.
    f.web.limits.transferTimeoutMs = 200;
    LocalWebServer::Reply stall = reply(200, std::string(100, 's'));
    stall.stallMs = 3000;
    f.server.serve("/stall", stall);
    const Got g = f.text(f.server.url("/stall"));
    EXPECT_FALSE(g.result.ok);
    EXPECT_TRUE(f.logged("Download failed"));

    // A listener that never accepts, its one-place queue taken: the next connect hangs.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(sock, 0), 0);
    socklen_t len = sizeof a;
    // The port was left at zero in the bind, so the system picked a free one. This call writes it
    // back into a, which both the fillers and the address below use.
    getsockname(sock, reinterpret_cast<sockaddr*>(&a), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 2; ++i) {
        // Non-blocking, because a connect that cannot complete would otherwise hang the test
        // itself. The return values are not looked at, since a connect still in progress is
        // expected here.
        const int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(c);
    }
    f.web.limits.connectTimeoutMs = 200;
    // The transfer limit still stands at 200 ms from the first half. Raising it well above the
    // connect limit makes sure that it is the connect limit that ends this request.
    f.web.limits.transferTimeoutMs = 5000;
    const Got hung = f.text("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/x");
    EXPECT_FALSE(hung.result.ok);
    // The missing first letter lets the match work whether the message writes the word with a
    // capital or not.
    EXPECT_NE(hung.result.error.find("onnect"), std::string::npos) << hung.result.error;
    for (int c : fillers) close(c);
    close(sock);
}

TEST(WebRequests, AFileIsReplacedOnlyByAWholeCheckedDownload) {
    Fixture f;
    const fs::path target = f.dir / "pic.bin";
    const std::string old = "the last good file\n";
    { std::ofstream(target, std::ios::binary) << old; }
    LocalWebServer::Reply cut = reply(200, std::string(3000, 'c'));
    cut.cutAfter = 1000;
    f.server.serve("/cut", cut);
    f.server.serve("/missing404", reply(404, "<html>gone</html>"));
    f.server.serve("/good", "new contents");
    // The comma operator stores the reason first and then yields false, so this check turns down
    // any file, even one that arrived whole.
    auto refuse = [](const std::string&, std::string& why) { return why = "not what was wanted", false; };
    auto accept = [](const std::string& path, std::string& why) {
        const bool ok = readAll(path) == "new contents";
        if (!ok) why = "wrong contents";
        return ok;
    };
    // Four ways to fail against the same target: a body cut short, an error status with a page in
    // it, a refusal by the check, and a path that was never served. The old contents must survive
    // them one after another.
    for (const auto& [path, check] : std::vector<std::pair<std::string, WebRequests::FileCheck>>{
             {"/cut", nullptr}, {"/missing404", nullptr}, {"/good", refuse}, {"/nowhere", nullptr}}) {
        SCOPED_TRACE(path);
        const Got g = f.file(f.server.url(path), target, check);
        EXPECT_FALSE(g.result.ok);
        EXPECT_EQ(readAll(target), old) << "byte for byte";
    }
    // The same address was turned down in the loop above, so the check is the only thing that
    // differs between keeping the old file and replacing it.
    const Got g = f.file(f.server.url("/good"), target, accept);
    EXPECT_TRUE(g.result.ok) << g.result.error;
    EXPECT_EQ(readAll(target), "new contents");
    // The one entry is the target. Anything left by the four failed downloads would still be here
    // and raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 1) << "no temporary left";
}
