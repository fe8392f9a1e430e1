// The checks before a picture is decoded: what PngHeader takes and refuses, and that decoding
// gives the pixels of a real PNG and nothing for one whose data does not match its header.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/ImageConversion.h"
#include "platform/render/PngHeader.h"
#include "support/LocalWebServer.h"

using namespace eng;

namespace {

// The returned span borrows the string's storage and copies nothing, so the string has to outlive
// the call that reads it. A temporary passed straight into a call is fine, as it lives until the
// whole expression ends.
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The header of a real PNG with one header byte changed (the CRC kept as it was, unless fixed).
std::string withByte(std::string png, std::size_t at, char value) {
    png[at] = value;
    return png;
}

}  // namespace

TEST(PngHeader, TakesRealHeadersUpToTheSideLimit) {
    // 4096 on either side must still pass, while the next test refuses 4097, so together they fix
    // the limit as inclusive.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {64, 32}, {4096, 4096}, {4096, 1}}) {
        PngHeader out;
        std::string why;
        ASSERT_TRUE(PngHeader::Read(bytes(support::PngHeaderOnly(w, h)), PngHeader::kMaxSide, out, why)) << why;
        EXPECT_EQ(out.width, w);
        EXPECT_EQ(out.height, h);
    }
}

TEST(PngHeader, RefusesWhatIsNotASmallEnoughPng) {
    const std::string good = support::PngHeaderOnly(8, 8);
    // A PNG starts with 8 signature bytes, then the IHDR length at 8 to 11, its type at 12 to 15,
    // 13 data bytes and the CRC at 29 to 32. Cutting at 32 therefore loses only the last CRC byte,
    // and flipping one bit of byte 32 spoils just the checksum.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"signature only", good.substr(0, 8)},
        {"header cut short", good.substr(0, 32)},
        {"GIF", "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00"},
        {"HTML", "<!DOCTYPE html><html><body>Not found</body></html>"},
        {"signature off by one byte", withByte(good, 1, 'Q')},
        {"first chunk is not IHDR", withByte(good, 12, 'X')},
        {"header checksum wrong", withByte(good, 32, char(good[32] ^ 1))},
        {"no pixels", support::PngHeaderOnly(0, 8)},
        {"4097 wide", support::PngHeaderOnly(4097, 8)},
        {"4097 high", support::PngHeaderOnly(8, 4097)},
        {"100000 x 100000", support::PngHeaderOnly(100000, 100000)},
        {"width with the top bit set", support::PngHeaderOnly(int(0x80000001u), 8)},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        PngHeader out;
        // Fresh for each case, so a reason left by an earlier refusal cannot satisfy the check
        // below.
        std::string why;
        EXPECT_FALSE(PngHeader::Read(bytes(data), PngHeader::kMaxSide, out, why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(ImageConversion, DecodesAPngTopRowFirstAndRefusesBadOnesBeforeDecoding) {
    const std::string png = support::MakePng(3, 2, 10, 20, 30);
    std::string why;
    auto t = ImageConversion::LoadPng(bytes(png), why);
    ASSERT_TRUE(t) << why;
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel32(2, 1), (Color32{10, 20, 30, 255}));

    EXPECT_FALSE(ImageConversion::LoadPng(bytes(support::PngHeaderOnly(3, 2)), why)) << "a header without pixel data";
    // This input also lacks pixel data, so the text of the reason is what shows that the size
    // check refused it.
    EXPECT_FALSE(ImageConversion::LoadPng(bytes(support::PngHeaderOnly(100000, 100000)), why));
    EXPECT_NE(why.find("over 4096"), std::string::npos) << why;
    // The same bytes decoded above, so a limit one byte below their size is the only cause for
    // refusal.
    EXPECT_FALSE(ImageConversion::LoadPng(bytes(png), why, png.size() - 1)) << "over the byte limit";
    EXPECT_NE(why.find("bytes"), std::string::npos) << why;
}
