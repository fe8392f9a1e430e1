// Reading the configuration document: what makes a text no document at all, and how each kind
// of key reads when it is absent, of the wrong type or out of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote/Games.h"

namespace {

// The record is returned even when the text is refused, so a test can see that nothing was
// written. A text that is accepted replaces the 99 in every case, with 0 if the key is absent.
Games read(const std::string& text, bool& ok, std::vector<std::string>& problems) {
    Games g;
    g.Ad_Priority = 99;  // shows whether a refused text wrote anything
    ok = Games::Read(text, g, problems);
    return g;
}

bool mentions(const std::vector<std::string>& lines, const std::string& key) {
    for (const auto& l : lines)
        if (l.find(key) != std::string::npos) return true;
    return false;
}

// The object counts as the first level and the arrays make up the rest, so nested(1) has no array
// and nested(8) has seven.
std::string nested(int depth) {
    std::string s = "{\"a\":";
    for (int i = 1; i < depth; ++i) s += "[";
    s += "1";
    for (int i = 1; i < depth; ++i) s += "]";
    return s + "}";
}

}  // namespace

TEST(GamesRead, RefusesTextsThatAreNotOneSmallObject) {
    // The invalid UTF-8 is of three kinds: bytes that never occur, a character in more bytes than
    // it needs, and a surrogate. The escaped surrogate is plain ASCII until it is decoded. The
    // text 20000 deep has about 40,000 bytes, under the size limit, so depth alone must stop it.
    // The last has 65,557 bytes against a limit of 65,536.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"array", "[]"},
        {"null", "null"},
        {"number", "7"},
        {"string", "\"{}\""},
        {"truncated", "{\"Start_Showing_Ads\": tr"},
        {"unclosed", "{\"Ad_Priority\": 1"},
        {"two objects", "{} {}"},
        {"bad UTF-8 in a string", "{\"Indetifier_ID\": \"\xff\xfe\"}"},
        {"overlong UTF-8", "{\"Indetifier_ID\": \"\xc0\xaf\"}"},
        {"UTF-8 surrogate", "{\"Indetifier_ID\": \"\xed\xa0\x80\"}"},
        {"escaped lone surrogate", "{\"Indetifier_ID\": \"\\ud800\"}"},
        {"nested 9 deep", nested(9)},
        {"nested very deep", nested(20000)},
        {"over 64 KiB", "{\"Indetifier_ID\": \"" + std::string(64 * 1024, 'x') + "\"}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // The flag starts at the opposite of the expected answer, so the check fails if Read
        // leaves it untouched.
        bool ok = true;
        std::vector<std::string> problems;
        const Games g = read(text, ok, problems);
        EXPECT_FALSE(ok);
        EXPECT_EQ(g.Ad_Priority, 99) << "nothing is written";
        EXPECT_EQ(problems.size(), 1u);
    }
    bool ok = false;
    std::vector<std::string> problems;
    read(nested(8), ok, problems);
    EXPECT_TRUE(ok) << "8 deep is still a document";
}

TEST(GamesRead, AnEmptyObjectReadsEveryKeyAsZero) {
    bool ok = false;
    std::vector<std::string> problems;
    const Games g = read("{}", ok, problems);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(g.Start_Showing_Ads || g.showCP || g.doubleBanner || g.hideInterstitials || g.showAppOpen || g.canShowBanner);
    // The record held 99 before the read, so this shows that an absent key is written as 0, not
    // left as it was.
    EXPECT_EQ(g.Ad_Priority, 0);
    EXPECT_EQ(g.AdsFrequency, 0);
    EXPECT_TRUE(g.Indetifier_ID.empty());
    EXPECT_TRUE(g.Custom_Ad_Icons_URL.empty() && g.Custom_Ad_ScreenShots_URL.empty() && g.Custom_Ad_Download_link.empty() &&
                g.Custom_Icon_Ad_Download_link.empty());
}

TEST(GamesRead, IntegersMustBeWholeAndFit32Bits) {
    struct Case {
        const char* json;
        int value;
        bool problem;
    };
    // The accepted values include both ends of the 32-bit range and whole numbers written with a
    // point or an exponent. Nothing is rounded: 1.5 reads as 0, not 1 or 2. 18446744073709551615
    // would turn into -1 if it were cut down to 32 bits. The lowest value is written as a
    // subtraction because 2147483648 alone does not fit an int.
    const Case cases[] = {
        {"0", 0, false},           {"1", 1, false},           {"-1", -1, false},
        {"7", 7, false},           {"2147483647", 2147483647, false},
        {"-2147483648", -2147483647 - 1, false},
        {"7.0", 7, false},         {"-3e0", -3, false},
        {"2147483648", 0, true},   {"-2147483649", 0, true},  {"1e30", 0, true},
        {"1.5", 0, true},          {"-0.25", 0, true},        {"18446744073709551615", 0, true},
        {"\"1\"", 0, true},        {"true", 0, true},         {"null", 0, true},
        {"[1]", 0, true},          {"{}", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        bool ok = false;
        std::vector<std::string> problems;
        const Games g = read(std::string("{\"Ad_Priority\": ") + c.json + ", \"AdsFrequency\": " + c.json + "}", ok, problems);
        ASSERT_TRUE(ok);
        EXPECT_EQ(g.Ad_Priority, c.value);
        EXPECT_EQ(g.AdsFrequency, c.value);
        // A refused value and a true 0 both read as 0, and the line in problems is what tells them
        // apart.
        EXPECT_EQ(mentions(problems, "Ad_Priority"), c.problem);
        EXPECT_EQ(mentions(problems, "AdsFrequency"), c.problem);
    }
}

TEST(GamesRead, BooleansAreOnlyTrueAndFalse) {
    struct Case {
        const char* json;
        bool value;
        bool problem;
    };
    for (const Case& c : {Case{"true", true, false}, Case{"false", false, false}, Case{"1", false, true},
                          Case{"0", false, true}, Case{"\"true\"", false, true}, Case{"null", false, true},
                          Case{"[true]", false, true}}) {
        SCOPED_TRACE(c.json);
        bool ok = false;
        std::vector<std::string> problems;
        std::string doc = "{";
        for (const char* key : {"Start_Showing_Ads", "showCP", "doubleBanner", "hideInterstitials", "showAppOpen", "canShowBanner"})
            doc += std::string(doc.size() > 1 ? "," : "") + "\"" + key + "\":" + c.json;
        const Games g = read(doc + "}", ok, problems);
        ASSERT_TRUE(ok);
        for (bool v : {g.Start_Showing_Ads, g.showCP, g.doubleBanner, g.hideInterstitials, g.showAppOpen, g.canShowBanner})
            EXPECT_EQ(v, c.value);
        // Each of the six keys gets its own line, so one bad switch does not hide the next.
        EXPECT_EQ(problems.size(), c.problem ? 6u : 0u);
        if (c.problem) {
            EXPECT_TRUE(mentions(problems, "hideInterstitials"));
        }
    }
}

TEST(GamesRead, ListsKeepFiveEntriesAndTheirPlaces) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> list;
        bool problem;
    };
    // An entry of the wrong type becomes an empty text instead of being dropped, so \"d\" stays at
    // index 3 and still matches the other lists. Entries after the fifth are cut without a problem
    // being reported, short lists are not padded, and a value that is no list gives an empty one.
    const Case cases[] = {
        {"five", R"(["a","b","c","d","e"])", {"a", "b", "c", "d", "e"}, false},
        {"seven", R"(["a","b","c","d","e","f","g"])", {"a", "b", "c", "d", "e"}, false},
        {"three", R"(["a","b","c"])", {"a", "b", "c"}, false},
        {"empty", "[]", {}, false},
        {"a number at index 2", R"(["a","b",3,"d","e"])", {"a", "b", "", "d", "e"}, true},
        {"null and objects inside", R"([null,{"x":1},"c"])", {"", "", "c"}, true},
        {"a text, not a list", R"("a")", {}, true},
        {"an object", R"({"0":"a"})", {}, true},
        {"null", "null", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        std::vector<std::string> problems;
        const Games g = read(std::string("{\"Custom_Ad_Icons_URL\": ") + c.json + "}", ok, problems);
        ASSERT_TRUE(ok);
        EXPECT_EQ(g.Custom_Ad_Icons_URL, c.list);
        EXPECT_EQ(mentions(problems, "Custom_Ad_Icons_URL"), c.problem);
    }
    bool ok = false;
    std::vector<std::string> problems;
    // A bad key does not spoil the rest: the text refused for Indetifier_ID is reported while the
    // list beside it is read.
    const Games g = read(R"({"Indetifier_ID": 12, "Unknown": [1,2], "Custom_Ad_Download_link": ["x.y"]})", ok, problems);
    ASSERT_TRUE(ok);
    EXPECT_EQ(g.Indetifier_ID, "");
    EXPECT_TRUE(mentions(problems, "Indetifier_ID"));
    EXPECT_FALSE(mentions(problems, "Unknown")) << "keys outside the record are ignored";
    EXPECT_EQ(g.Custom_Ad_Download_link, std::vector<std::string>{"x.y"});
}
