#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::CommandLine;

namespace {

TEST(CommandLine, ReadsEveryOption) {
    const CommandLine c = CommandLine::parse(
        {"--data", "/tmp/d", "--seed", "42", "--frames", "120", "--screenshot", "out.png", "--benchmark", "--size", "800x600"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_TRUE(c.seedGiven);
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.frames, 120);
    EXPECT_EQ(c.screenshot, "out.png");
    EXPECT_TRUE(c.benchmark);
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.height, 600);

    const CommandLine none = CommandLine::parse({});
    EXPECT_TRUE(none.error.empty());
    EXPECT_FALSE(none.seedGiven);
    EXPECT_EQ(none.frames, 0);
    EXPECT_FALSE(none.benchmark);
}

TEST(CommandLine, RefusesMalformedArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},          {"--frames", "0"},     {"--frames", "-3"},   {"--frames", "12x"},
        {"--seed", "abc"},     {"--seed", "-1"},      {"--data", ""},       {"--screenshot"},
        {"--size", "800"},     {"--size", "10x10"},   {"--size", "800x"},   {"--fullscreen"},
        {"frames"},
    };
    for (const auto& args : bad) {
        const CommandLine c = CommandLine::parse(args);
        EXPECT_FALSE(c.error.empty()) << args.front();
    }
}

}  // namespace
