// The simulator's remote configuration: --online and --config-url, the `net` and `files`
// commands, and a run that fetches a document and its images from a loopback server.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/CommandLine.h"
#include "sim/Simulator.h"
#include "support/PromoServer.h"
#include "support/StoreFixture.h"

namespace {

std::string run(StoreSim& s, const std::string& script) {
    std::istringstream in(script);
    // The stream keeps text from earlier calls, so it is emptied first and the result holds just
    // what this script printed. s.err is left alone, so a later check that it is blank covers all
    // the scripts run before it.
    s.out.str("");
    s.sim.runScript(in);
    return s.out.str();
}

}  // namespace

TEST(RemoteScript, OnlineAndTheConfigurationAddressOnTheCommandLine) {
    EXPECT_FALSE(sim::CommandLine::parse({}).options.online);
    EXPECT_TRUE(sim::CommandLine::parse({"--online"}).options.online);
    const auto c = sim::CommandLine::parse({"--config-url", "https://config.example.com/store.json"});
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(c.options.configUrl, "https://config.example.com/store.json");
    EXPECT_TRUE(c.options.online) << "a document to fetch implies being online";
    // The refusals cover an empty value, two schemes other than http and https, and a space inside
    // the host. The message quotes the value it got; with no value at all there is nothing to
    // quote, hence the shorter text further down.
    for (const char* bad : {"", "file:///etc/passwd", "ftp://example.com/x.json", "https://exa mple.com/"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(sim::CommandLine::parse({"--config-url", bad}).error,
                  std::string("--config-url needs an http or https address, got '") + bad + "'");
    }
    EXPECT_EQ(sim::CommandLine::parse({"--config-url"}).error, "--config-url needs an http or https address");
    const std::string help = sim::CommandLine::helpText();
    EXPECT_NE(help.find("--config-url URL"), std::string::npos);
    EXPECT_NE(help.find("--online"), std::string::npos);
}

TEST(RemoteScript, ARunFetchesTheDocumentAndListsTheImagesItWrote) {
    support::PromoServer promo;
    sim::SimOptions o;
    o.configUrl = promo.server.url("/config.json");
    o.online = true;
    StoreSim s(o);
    EXPECT_EQ(run(s, "files\n"), "0\n");
    const std::string listed = run(s, "frames 3\nfiles\n");
    std::istringstream lines(listed);
    std::string line;
    std::getline(lines, line);
    // The first line of the listing is the count. Each line after it starts with a file name, and
    // cutting at the first space drops whatever follows the name.
    EXPECT_EQ(line, "10");
    std::vector<std::string> names;
    while (std::getline(lines, line)) names.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(names, (std::vector<std::string>{"Icon0.png", "Icon1.png", "Icon2.png", "Icon3.png", "Icon4.png", "SS0.png",
                                               "SS1.png", "SS2.png", "SS3.png", "SS4.png"}));
    // A list field prints as its size and then its elements, so this is ten flags, matching the
    // ten files above.
    EXPECT_EQ(run(s, "pref int ShowCP\nget CPManager_Script.downloadRecord\n"),
              "1\n10 true true true true true true true true true true\n");

    // Offline, no page opens; online again, the next one does.
    EXPECT_EQ(run(s, "net 0\ncall CPManager_Script.ShowIntersitial_CP\nobjects CPLoader_Script\n"), "0\n");
    EXPECT_EQ(run(s, "net 1\ncall CPManager_Script.ShowIntersitial_CP\nget CPManager_Script.adshown\n"), "1\n");
    EXPECT_EQ(s.err.str(), "");
    // Still one request after going offline and back, so returning online does not fetch the
    // document again.
    EXPECT_EQ(promo.server.hits("/config.json"), 1);
}

TEST(RemoteScript, WithoutAnAddressThereIsNoManagerAndNetTakesZeroOrOne) {
    StoreSim s;
    EXPECT_EQ(run(s, "frames 2\nobjects CPManager_Script\nfiles\n"), "0\n0\n");
    // The result is ignored because a refusal is written to s.err, not s.out.
    run(s, "net 2\n");
    EXPECT_NE(s.err.str().find("net: expected 0 or 1, got '2'"), std::string::npos) << s.err.str();
}
