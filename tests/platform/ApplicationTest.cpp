// Application services: which addresses OpenURL accepts, that the opener gets the address as
// one argument with no shell in between, and forced-offline reachability.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Adds each comparison as 0 or 1, so lines of other levels count for nothing. The log keeps
// growing while its engine lives, so callers that log more than once compare the count before and
// after.
int errorLines(const Log& log) {
    int n = 0;
    for (const auto& l : log.all()) n += l.level == LogLevel::Error;
    return n;
}

// Opened in binary so the bytes come back unchanged, and read to the end through stream buffer
// iterators. A file that can't be opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A temporary folder put first on PATH for the length of a test.
struct PathDir {
    fs::path dir;
    // A copy, because the text getenv points to may be gone once setenv has replaced the variable.
    std::string oldPath;
    // Tells an unset PATH from an empty one, so that the destructor can put back the right one of
    // the two.
    bool hadPath;
    // With true the old search path follows the new folder, so a program placed there wins but
    // others are still found. With false the folder is the only entry, and nothing outside it can
    // be found by name.
    explicit PathDir(bool keepSystemPath) {
        std::string templ = (fs::temp_directory_path() / "apptest-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a writable buffer. The throw
        // comes before PATH is touched, which matters because the destructor does not run for an
        // object whose constructor threw.
        if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        dir = templ;
        const char* p = std::getenv("PATH");
        hadPath = p != nullptr;
        oldPath = p ? p : "";
        // With folder /tmp/apptest-Ab12Cd and PATH=/usr/bin this gives
        // "/tmp/apptest-Ab12Cd:/usr/bin". An unset PATH gets the two usual system folders instead,
        // so that the script's tools can still be found.
        const std::string path = keepSystemPath ? dir.string() + ":" + (hadPath ? oldPath : "/usr/bin:/bin") : dir.string();
        setenv("PATH", path.c_str(), 1);
    }
    ~PathDir() {
        if (hadPath)
            setenv("PATH", oldPath.c_str(), 1);
        else
            unsetenv("PATH");
        // The error_code form reports a failed removal without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

TEST(Application, RefusesAddressesThatAreNotPlainWebOrMarketLinks) {
    Engine engine;  // collects the refusal lines
    Application app("", true, true);
    // The addresses are std::string so that one can carry a nul byte: its length of 22 is the 20
    // characters of the address, the nul and the x. Built without a length, the string would end
    // at the nul. The long case has 5020 characters; one of 4020 is accepted in the next test.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"file", "file:///etc/passwd"},
        {"javascript", "javascript:alert(1)"},
        {"data", "data:text/html,<script>alert(1)</script>"},
        {"ftp", "ftp://example.com/file"},
        {"mailto", "mailto:someone@example.com"},
        {"scheme only, http", "http://"},
        {"scheme only, https", "https://"},
        {"scheme only, market", "market://"},
        {"scheme look-alike", "httpx://example.com"},
        {"scheme not at the start", "xhttps://example.com"},
        {"leading space", " https://example.com"},
        {"space inside", "https://exa mple.com"},
        {"shell command after a space", "https://x;rm -rf /"},
        {"command substitution with a space", "https://example.com/$(touch /tmp/pwned)"},
        {"newline", "https://example.com/\nrm -rf /"},
        {"carriage return", "https://example.com/\r"},
        {"tab", "https://example.com/\tx"},
        {"delete character", "https://example.com/\x7f"},
        {"nul byte", std::string("https://example.com/\0x", 22)},
        {"too long", "https://example.com/" + std::string(5000, 'a')},
    };
    for (const auto& [name, url] : cases) {
        // All cases fail on the same lines, and some addresses hold control characters, so the
        // case name is what identifies a failure.
        SCOPED_TRACE(name);
        const int before = errorLines(engine.log());
        EXPECT_FALSE(Application::isOpenableUrl(url));
        EXPECT_FALSE(app.OpenURL(url));
        // Exactly one line for the two calls together: OpenURL logs the refusal once and the bare
        // check adds nothing of its own.
        EXPECT_EQ(errorLines(engine.log()), before + 1);
    }
    EXPECT_TRUE(app.openedUrls().empty());
}

TEST(Application, RecorderKeepsAcceptedAddressesInOrder) {
    Engine engine;
    Application app("", true, true);
    // No shell ever sees the address, so shell punctuation without spaces is just text.
    const std::vector<std::string> urls = {
        "http://example.com",
        "https://example.com/path?q=1&r=2#frag",
        "market://details?id=com.example.store",
        "https://x;rm",
        "https://example.com/$(id)`id`|&<>'\"",
        "https://example.com/" + std::string(4000, 'a'),
    };
    for (const auto& u : urls) {
        EXPECT_TRUE(Application::isOpenableUrl(u)) << u;
        EXPECT_TRUE(app.OpenURL(u)) << u;
    }
    // Comparing the whole list covers order, number and content at once, so an address that was
    // trimmed or escaped on the way would show.
    EXPECT_EQ(app.openedUrls(), urls);
    EXPECT_EQ(errorLines(engine.log()), 0);
}

TEST(Application, OpenerGetsTheAddressVerbatimWithoutAShell) {
    Engine engine;
    // The new folder comes first so that the fake xdg-open is found before an installed one; the
    // rest of PATH stays because the script calls mv.
    PathDir bin(true);
    const fs::path out = bin.dir / "argv.txt";
    const fs::path pwned = bin.dir / "pwned";
    {
        // Stands in for the desktop opener: writes its arguments, one a line, then renames so
        // the test never reads a half-written file.
        std::ofstream script(bin.dir / "xdg-open");
        // The script prints the argument count, then each argument, as printf repeats its format
        // for every one. An address split in two would give a 2 on the first line.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    // A file written through ofstream is not executable by default, and a PATH search would not
    // run it.
    fs::permissions(bin.dir / "xdg-open", fs::perms::owner_all);
    // Every way a shell would run something: substitution, backticks, separators, pipes.
    const std::string p = pwned.string();
    // An address with a space is refused, so ${IFS} takes its place: a shell would expand it to
    // white space and run touch. Each construct has its own number, so a marker file left behind
    // tells which one was run.
    const std::string url = "https://example.com/$(touch${IFS}" + p + "1)`touch${IFS}" + p + "2`;touch${IFS}" + p +
                            "3|touch${IFS}" + p + "4&&touch${IFS}" + p + "5'\"*?";
    ASSERT_TRUE(Application::isOpenableUrl(url));

    Application app("", false, true);
    // Refused before any opener is started, and so missing from the openedUrls list checked at the
    // end.
    EXPECT_FALSE(app.OpenURL("file:///etc/passwd"));
    ASSERT_TRUE(app.OpenURL(url));
    // OpenURL can return before the script has finished, so the test polls for the renamed file
    // for up to ten seconds. The steady clock keeps the limit right if the system time is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(out)) << "the fake opener never ran";
    int status = 0;
    // Reaps this process's children until waitpid finds none and returns -1, so a child started by
    // OpenURL has ended before the marker files are looked for and the folder is removed.
    while (waitpid(-1, &status, 0) > 0) {
    }

    EXPECT_EQ(readFile(out), "1\n" + url + "\n");
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(fs::exists(p + std::to_string(i))) << i;
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{url});
}

TEST(Application, MissingOpenerIsReportedAsNotOpened) {
    Engine engine;
    // The folder stays empty and is the whole of PATH, so there is no xdg-open to find even on a
    // machine that has one.
    PathDir empty(false);
    Application app("", false, true);
    EXPECT_FALSE(app.OpenURL("https://example.com"));
    EXPECT_EQ(errorLines(engine.log()), 1);
    EXPECT_TRUE(app.openedUrls().empty());
}

TEST(Application, ForcedOfflineIsNotReachable) {
    Application offline("", true, true);
    EXPECT_EQ(offline.internetReachability(), NetworkReachability::NotReachable);
    Application app("", true, false);
    app.setForceOffline(true);
    EXPECT_EQ(app.internetReachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(app.online());
    app.setForceOnline(true);
    // Both settings are on at this point, which is what makes the precedence visible.
    EXPECT_FALSE(app.online()) << "offline wins over online";
    app.setForceOffline(false);
    // Nothing sets online again here: the setting made earlier was kept while offline hid it.
    EXPECT_TRUE(app.online());
    app.forceReachable(false);
    EXPECT_FALSE(app.online()) << "forced offline, whatever was forced before";
    // Has to clear the forced offline as well as set online, since offline would win if both
    // stayed on.
    app.forceReachable(true);
    EXPECT_TRUE(app.online()) << "forced online, the forced offline taken back";
}
