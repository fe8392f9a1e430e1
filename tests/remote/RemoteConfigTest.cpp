// The remote configuration manager over a loopback server: the document's switches in the
// preference store, the ten images in the data folder, and everything that must leave the
// switches and the last good files as they were.
#include <gtest/gtest.h>

#include "support/RemoteRun.h"
#include "platform/core/GameObject.h"

using namespace remotetest;
using support::LocalWebServer;

namespace {

// The order is that of the download records, icons first and then screenshots, so one index k
// serves for the name, the record and the bytes served. It is also alphabetical.
const std::vector<std::string> kImageNames = {"Icon0.png", "Icon1.png", "Icon2.png", "Icon3.png", "Icon4.png",
                                              "SS0.png",   "SS1.png",   "SS2.png",   "SS3.png",   "SS4.png"};

std::vector<bool> records(const CPManager_Script& m) { return m.downloadRecord; }

}  // namespace

TEST(RemoteConfig, TheFullDocumentWritesEverySwitchAndTheTenImages) {
    LocalWebServer server;
    const auto served = serveImages(server);
    server.serve("/config.json", fullDocument(server).dump());
    RemoteRun run(server);
    // No switch in the document has the value 7, so a key that still reads 7 was not written,
    // while a 0 was.
    run.setSwitches(7);
    CPManager_Script& m = run.manager("/config.json");
    run.frames(1);  // the document is fetched
    EXPECT_EQ(run.pref("StartShowAds"), 7) << "nothing is written before the document arrives";
    run.frames(1);  // read, written, the images requested
    EXPECT_EQ(run.pref("AdsPriority"), 1);
    EXPECT_EQ(run.pref("AdsFrequency"), 3);
    EXPECT_EQ(run.pref("DualBanner"), 0);
    EXPECT_EQ(run.pref("HideInit"), 0);
    EXPECT_EQ(run.pref("StartShowAds"), 1);
    EXPECT_EQ(run.pref("ShowCP"), 1);
    EXPECT_EQ(run.pref("ShowAppOpen"), 1);
    EXPECT_EQ(run.pref("CanShowBanner"), 1);
    EXPECT_TRUE(run.logged("Download Complete")) << "logged once the ten are started";
    // The images have been requested but their replies are handled a frame later. The log line
    // above therefore means that the downloads were started, not that the files are there.
    EXPECT_EQ(records(m), std::vector<bool>(10, false));
    run.frames(1);
    EXPECT_EQ(records(m), std::vector<bool>(10, true));
    ASSERT_EQ(run.imageFiles(), kImageNames);
    for (std::size_t k = 0; k < kImageNames.size(); ++k) EXPECT_EQ(readAll(run.file(kImageNames[k])), served[k]) << kImageNames[k];
    EXPECT_EQ(m.extractedData.Indetifier_ID, "store-test-1");
    EXPECT_EQ(m.Downlaod_links[4], "com.example.page4");
    EXPECT_EQ(m.Custom_Icon_Ad_Download_link[0], "com.example.icon0");
    EXPECT_EQ(m.Icons_URL[2], server.url("/i2.png"));
    EXPECT_EQ(run.loggedCount("Downloading_JsonFile"), 1);
    EXPECT_EQ(run.loggedCount("Download Complete"), 1);
    EXPECT_EQ(server.hits("/config.json"), 1);
    // Half a second more must add no request: the 11 are the document and its ten images.
    run.frames(30);
    EXPECT_EQ(server.requested().size(), 11u) << "one fetch per run";
}

TEST(RemoteConfig, AnEmptyObjectWritesEverySwitchAsZero) {
    LocalWebServer server;
    server.serve("/config.json", "{}");
    RemoteRun run(server);
    run.setSwitches(7);
    run.manager("/config.json");
    run.frames(3);
    // An accepted document that lacks a key turns the switch to 0. This differs from a refused
    // document, which leaves the 7 in place.
    for (const auto& key : switchKeys()) EXPECT_EQ(run.pref(key), 0) << key;
    EXPECT_EQ(server.requested().size(), 1u) << "no list, no image";
    EXPECT_FALSE(run.logged("Download Complete"));
}

TEST(RemoteConfig, ADocumentThatIsRefusedChangesNothing) {
    LocalWebServer server;
    // The valid key comes first on purpose. If a reader applied values while still parsing,
    // StartShowAds would become 0 before the fault was found. The nine arrays inside the object
    // make ten levels, two more than are accepted.
    std::string deep = "{\"Start_Showing_Ads\":false,\"a\":";
    for (int i = 0; i < 9; ++i) deep += "[";
    deep += "1";
    for (int i = 0; i < 9; ++i) deep += "]";
    deep += "}";
    std::string oneMiB = "{\"Start_Showing_Ads\":false,\"pad\":\"" + std::string(1 << 20, ' ') + "\"}";
    LocalWebServer::Reply cut;
    cut.body = "{\"Start_Showing_Ads\":false,\"showCP\":false}";
    // The body breaks off after 20 bytes, straight after the first key, so no complete value
    // arrives.
    cut.cutAfter = 20;
    // The body is a valid document, so the status alone has to cause the refusal.
    LocalWebServer::Reply failed;
    failed.status = 500;
    failed.body = "{\"Start_Showing_Ads\":false}";
    struct Case {
        const char* name;
        LocalWebServer::Reply reply;
    };
    auto body = [](std::string text) {
        LocalWebServer::Reply r;
        r.body = std::move(text);
        return r;
    };
    const std::vector<Case> cases = {
        {"an array", body("[]")},
        {"null", body("null")},
        {"truncated text", body("{\"Start_Showing_Ads\": fal")},
        {"a body cut short", cut},
        {"bad UTF-8", body("{\"Start_Showing_Ads\":false,\"Indetifier_ID\":\"\xff\"}")},
        {"nested too deeply", body(deep)},
        {"1 MiB", body(oneMiB)},
        {"HTTP 500 with a valid body", failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path gets a new reply for each case, and each case has its own run, because a
        // run fetches the document once.
        server.serve("/config.json", c.reply);
        RemoteRun run(server);
        run.setSwitches(7);
        CPManager_Script& m = run.manager("/config.json");
        run.frames(3);
        for (const auto& key : switchKeys()) EXPECT_EQ(run.pref(key), 7) << key;
        EXPECT_EQ(m.Icons_URL, std::vector<std::string>(5, "")) << "still the five empty entries";
        EXPECT_TRUE(run.imageFiles().empty());
    }
}

TEST(RemoteConfig, WrongTypesAndOutOfRangeNumbersReadAsZeroWithALineNamingTheKey) {
    LocalWebServer server;
    server.serve("/config.json", R"({"Start_Showing_Ads": 1, "Ad_Priority": 2147483648, "AdsFrequency": -1,
                                     "showCP": "true", "doubleBanner": true, "hideInterstitials": null,
                                     "showAppOpen": true, "canShowBanner": 1e30})");
    RemoteRun run(server);
    run.setSwitches(7);
    run.manager("/config.json");
    run.frames(2);
    EXPECT_EQ(run.pref("StartShowAds"), 0);
    EXPECT_EQ(run.pref("AdsPriority"), 0);
    EXPECT_EQ(run.pref("AdsFrequency"), -1) << "-1 is a whole number within 32 bits";
    EXPECT_EQ(run.pref("ShowCP"), 0);
    EXPECT_EQ(run.pref("DualBanner"), 1);
    EXPECT_EQ(run.pref("HideInit"), 0);
    EXPECT_EQ(run.pref("ShowAppOpen"), 1);
    EXPECT_EQ(run.pref("CanShowBanner"), 0);
    // AdsFrequency is left out because -1 is a valid value. A key that is present with null is
    // reported, whereas an absent key reads as 0 without a line.
    for (const char* key : {"Start_Showing_Ads", "Ad_Priority", "showCP", "hideInterstitials", "canShowBanner"})
        EXPECT_TRUE(run.loggedPart(std::string("Remote configuration: ") + key)) << key;
    EXPECT_FALSE(run.loggedPart("Remote configuration: AdsFrequency"));
}

TEST(RemoteConfig, ListsAreReadUpToTheirFifthEntryAndDownloadsStopAtTheFirstMissingOne) {
    LocalWebServer server;
    serveImages(server);
    // Both extra icons can really be fetched, so the zero hits below mean that they were not asked
    // for.
    for (int k = 5; k < 7; ++k) server.serve("/i" + std::to_string(k) + ".png", support::MakePng(4, 4, 9, 9, 9), "image/png");
    {
        SCOPED_TRACE("seven icons");
        nlohmann::json doc = fullDocument(server);
        doc["Custom_Ad_Icons_URL"] = addresses(server, "i", 7);
        server.serve("/config.json", doc.dump());
        RemoteRun run(server);
        CPManager_Script& m = run.manager("/config.json");
        run.frames(3);
        EXPECT_EQ(m.Icons_URL.size(), 5u);
        EXPECT_EQ(server.hits("/i5.png") + server.hits("/i6.png"), 0) << "entries 5 and 6 are never requested";
        EXPECT_EQ(records(m), std::vector<bool>(10, true));
        EXPECT_TRUE(run.logged("Download Complete"));
    }
    {
        SCOPED_TRACE("three icons");
        nlohmann::json doc = fullDocument(server);
        doc["Custom_Ad_Icons_URL"] = addresses(server, "i", 3);
        server.serve("/config.json", doc.dump());
        // The server and its counts are shared by the three blocks, so this block measures its own
        // requests from here.
        const std::size_t before = server.requested().size();
        RemoteRun run(server);
        CPManager_Script& m = run.manager("/config.json");
        run.frames(3);
        EXPECT_EQ(server.requested().size(), before + 4) << "the document and icons 0 to 2";
        // The list ends before index 3, and that stops the whole series: icons 3 and 4 and the
        // five screenshots are not fetched, although the screenshots have addresses. The four
        // requests are the document and three icons.
        EXPECT_EQ(records(m), (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
        EXPECT_EQ(run.imageFiles(), (std::vector<std::string>{"Icon0.png", "Icon1.png", "Icon2.png"}));
        EXPECT_FALSE(run.logged("Download Complete"));
    }
    {
        SCOPED_TRACE("a number at index 2");
        nlohmann::json doc = fullDocument(server);
        // The number reads as an empty entry, which is not the same as a missing one. It is passed
        // over and the series goes on to the end, so the closing log line appears.
        doc["Custom_Ad_Icons_URL"][2] = 42;
        server.serve("/config.json", doc.dump());
        RemoteRun run(server);
        CPManager_Script& m = run.manager("/config.json");
        // The counts are taken before the first frame, so they hold no request of this run.
        const int icon2 = server.hits("/i2.png"), icon3 = server.hits("/i3.png");
        run.frames(3);
        EXPECT_EQ(m.Icons_URL[2], "");
        EXPECT_EQ(m.Icons_URL[3], server.url("/i3.png")) << "the indices stay aligned";
        EXPECT_EQ(server.hits("/i2.png"), icon2);
        EXPECT_EQ(server.hits("/i3.png"), icon3 + 1);
        EXPECT_FALSE(m.downloadRecord[2]);
        EXPECT_TRUE(m.downloadRecord[3]);
        EXPECT_TRUE(run.logged("Download Complete"));
    }
}

TEST(RemoteConfig, AnImageThatFailsLeavesTheLastGoodFileByteForByte) {
    LocalWebServer server;
    const std::string good = support::MakePng(8, 8, 1, 2, 3);
    server.serve("/good.png", good, "image/png");
    LocalWebServer::Reply toFile;
    toFile.status = 302;
    toFile.location = "file:///etc/passwd";
    server.serve("/tofile.png", toFile);
    server.serve("/missing.png", LocalWebServer::Reply{404, "<html>not here</html>", "text/html", {}});
    // The body starts with a good picture, so a check of the first bytes alone would accept it.
    // The length has to be checked too.
    server.serve("/big.png", good + std::string(5 << 20, '\0'), "image/png");
    server.serve("/huge.png", support::PngHeaderOnly(100000, 100000) + std::string(64, '\0'), "image/png");
    // The length 13 is given because the text contains zero bytes, at which a plain C string would
    // end.
    server.serve("/anim.gif", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) + std::string(40, '\0'), "image/gif");
    server.serve("/page.png", "<!DOCTYPE html><html><body>Sign in</body></html>", "text/html");
    LocalWebServer::Reply stall;
    stall.body = good;
    // The server holds the reply back for 3000 ms, ten times the 300 ms that the run is allowed
    // below, so the transfer times out.
    stall.stallMs = 3000;
    server.serve("/stall.png", stall);
    LocalWebServer::Reply cut;
    cut.body = good;
    cut.cutAfter = good.size() / 2;
    server.serve("/cut.png", cut);
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"file", "file:///etc/passwd"},
        {"javascript", "javascript:alert(1)"},
        {"data", "data:image/png;base64,iVBORw0KGgo="},
        {"ftp", "ftp://" + host + "/good.png"},
        {"empty", ""},
        {"a redirect to file", server.url("/tofile.png")},
        {"a 404 page", server.url("/missing.png")},
        {"a 5 MiB body", server.url("/big.png")},
        {"a PNG claiming 100000 x 100000", server.url("/huge.png")},
        {"a GIF", server.url("/anim.gif")},
        {"an HTML page", server.url("/page.png")},
        {"a stalled transfer", server.url("/stall.png")},
        {"a truncated body", server.url("/cut.png")},
        {"2049 characters", server.url("/good.png?") + std::string(2049, 'q')},
    };
    // This picture differs from the good one in size and colour, so a partial or complete
    // overwrite shows up in the comparison.
    const std::string old = support::MakePng(5, 5, 200, 100, 50);
    for (const auto& [name, url] : cases) {
        SCOPED_TRACE(name);
        // The other nine entries are present but empty, so a failure of icon 0 is the one thing
        // tested and the series still reaches its closing log line.
        nlohmann::json doc = {{"showCP", true}, {"Custom_Ad_Icons_URL", {url, "", "", "", ""}},
                              {"Custom_Ad_ScreenShots_URL", {"", "", "", "", ""}}};
        server.serve("/config.json", doc.dump());
        RemoteRun run(server);
        run.web().limits.transferTimeoutMs = 300;
        writeAll(run.file("Icon0.png"), old);
        CPManager_Script& m = run.manager("/config.json");
        run.frames(3);
        EXPECT_FALSE(m.downloadRecord[0]);
        EXPECT_EQ(readAll(run.file("Icon0.png")), old);
        EXPECT_EQ(run.imageFiles(), std::vector<std::string>{"Icon0.png"}) << "nothing else written, no temporary left";
        EXPECT_TRUE(run.logged("Download Complete"));
    }
    {
        SCOPED_TRACE("the scheme in capitals");
        // Schemes are compared without regard to case, so this address is accepted where the
        // foreign schemes above are refused. The list has one entry, which is enough for icon 0.
        const std::string url = "HTTP://" + host + "/good.png";
        server.serve("/config.json", nlohmann::json{{"Custom_Ad_Icons_URL", {url}}}.dump());
        RemoteRun run(server);
        writeAll(run.file("Icon0.png"), old);
        CPManager_Script& m = run.manager("/config.json");
        run.frames(3);
        EXPECT_TRUE(m.downloadRecord[0]);
        EXPECT_EQ(readAll(run.file("Icon0.png")), good);
    }
}

TEST(RemoteConfig, OnlyTheFirstManagerOfARunFetches) {
    LocalWebServer server;
    serveImages(server);
    server.serve("/config.json", fullDocument(server).dump());
    RemoteRun run(server);
    run.engine->RegisterScene("Menu", [](eng::Engine&) {});
    run.engine->LoadScene(0);
    CPManager_Script& first = run.manager("/config.json");
    run.frames(3);
    run.engine->LoadScene(0);  // the scene again: the kept manager stays
    EXPECT_EQ(CPManager_Script::instance.get(), &first);
    // A manager made later becomes the instance, and fetches nothing.
    auto& later = run.engine->CreateGameObject("Later").AddComponent<CPManager_Script>();
    // The address is set before the next frame, so the later manager has everything it needs for a
    // fetch. That it makes none is due to the run having fetched already.
    later.DataBaseURL = server.url("/config.json");
    run.frames(3);
    EXPECT_EQ(CPManager_Script::instance.get(), &later);
    EXPECT_EQ(server.hits("/config.json"), 1);
    // The later manager does not take over what the first one loaded: its records and lists are
    // still in their starting state, although it is now the instance.
    EXPECT_EQ(later.downloadRecord, std::vector<bool>(10, false));
    EXPECT_EQ(later.Icons_URL, std::vector<std::string>(5, ""));
    // The next run fetches again.
    RemoteRun next(server);
    // The earlier run still exists here. The limit of one fetch therefore belongs to the run, not
    // to the process, and a second run starts with its own.
    next.manager("/config.json");
    next.frames(1);
    EXPECT_EQ(server.hits("/config.json"), 2);
}

TEST(RemoteConfig, OfflineOrWithoutAnAddressNothingIsRequested) {
    LocalWebServer server;
    server.serve("/config.json", "{}");
    {
        // The second argument starts the run offline. The check comes before the download is
        // announced, and the switches keep their 7.
        RemoteRun run(server, false);
        run.setSwitches(7);
        run.manager("/config.json");
        run.frames(3);
        EXPECT_TRUE(run.logged("No Internet Available"));
        EXPECT_FALSE(run.logged("Downloading_JsonFile"));
        EXPECT_EQ(run.pref("ShowCP"), 7);
    }
    {
        RemoteRun run(server);
        // Without an address the start of the download is still logged, but no request leaves the
        // client and no failure is reported.
        run.manager("");
        run.frames(3);
        EXPECT_TRUE(run.logged("Downloading_JsonFile"));
        EXPECT_EQ(run.web().requestsSent(), 0u);
        EXPECT_FALSE(run.loggedPart("Download failed")) << "no address is no failure";
    }
    // This covers both blocks from the server's side, as a check on the client's own count.
    EXPECT_TRUE(server.requested().empty());
}
