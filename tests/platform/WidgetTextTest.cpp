// Labels measured without drawing: widths of the desktop's face, wrapping at spaces, and the
// best fit that shrinks a label into its rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "support/WidgetTestUtil.h"

using namespace eng;
using namespace widgettest;
using Lines = std::vector<std::string>;

namespace {
// At this size a width reads in the face's own units.
constexpr float kUnits = 2384;
}  // namespace

TEST(WidgetText, WidthsAreTheFacesAdvances) {
    struct Case {
        const char* text;
        bool bold;
        float want;
    };
    // The sums show that letters simply add up, with no kerning between them. The bold face has
    // its own widths, so HELLO is 6728 units regular and 7464 bold.
    const Case cases[] = {
        {"", false, 0},
        {"A", false, 1401},
        {"HELLO", false, 1540 + 1294 + 1141 + 1141 + 1612},
        {"HELLO", true, 1714 + 1399 + 1305 + 1305 + 1741},
        {"0.00$", false, 1303 * 3 + 651 + 1303},
        {"a b", false, 1255 + 651 + 1300},
        {"\xC3\xA9", false, 1767},  // beyond ASCII: as wide as an M, one letter per UTF-8 sequence
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(TextMetrics::Width(c.text, kUnits, c.bold), c.want) << c.text;
    EXPECT_FLOAT_EQ(TextMetrics::Width("HELLO", 24, false), 6728.f * 24 / kUnits) << "widths scale with the size";
    // A line takes 1.15 times the font size: 23 at size 20, so three take 69.
    EXPECT_FLOAT_EQ(TextMetrics::Height(3, 20), 69);
    EXPECT_EQ(TextMetrics::StripMarkup("<b>SALE</b> <color=#ff0000>-5%</color> <size=30>NOW</size> <x>"),
              "SALE -5% NOW <x>");
}

TEST(WidgetText, WrapsAtTheLastSpaceThatFits) {
    const float a = 1401, sp = 651;  // widths of "A" and " "
    struct Case {
        const char* name;
        const char* text;
        float width;
        bool wrap;
        Lines want;
    };
    // The limit is inclusive: "AA AA" measures 4 * 1401 + 651 = 6255 and stays whole at that
    // width, but breaks at 6254. A single word is not cut, so six A's, 8406 wide, overflow a box
    // of 4203 rather than being split.
    const std::vector<Case> cases = {
        {"fits on one line", "AA AA", 5 * a, true, {"AA AA"}},
        {"exactly as wide as the box", "AA AA", 4 * a + sp, true, {"AA AA"}},
        {"breaks at the space", "AA AA", 4 * a + sp - 1, true, {"AA", "AA"}},
        {"greedy: as many words as fit", "A A A A A", 3 * a + 2 * sp, true, {"A A A", "A A"}},
        {"a word wider than the box stands alone", "A AAAAAA A", 3 * a, true, {"A", "AAAAAA", "A"}},
        {"line breaks always break", "AA\nAA AA", 100 * a, true, {"AA", "AA AA"}},
        {"spaces at a break are dropped, inner ones kept", "A  A   AAAA ", 3 * a + 2 * sp, true, {"A  A", "AAAA"}},
        {"without wrapping only line breaks break", "AA AA AA\nA", a, false, {"AA AA AA", "A"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextMetrics::Wrap(c.text, kUnits, false, c.width, c.wrap), c.want) << c.name;
}

TEST(WidgetText, BestFitShrinksUntilTheLinesFitTheBox) {
    // "OPEN STORE" at size 20 is 110.8 wide, at 18 99.7; its words 47.6 and 57.7; a line is 23 high.
    struct Case {
        const char* name;
        Vector2 box;
        float max, min;
        bool shrink;
        float wantSize;
        Lines wantLines;
        bool wantFits;
    };
    // The size is kept as long as wrapping alone helps: at 20 two lines need 46, which fits in 50
    // but not in 24. Otherwise the answer is a whole size: 19 gives 105.3, still over 100, and 18
    // gives 99.7. At the minimum of 15 STORE is still 43.3 wide in a box of 40, so the lines come
    // back with fits false.
    const std::vector<Case> cases = {
        {"room enough: the authored size", {200, 30}, 20, 10, true, 20, {"OPEN STORE"}, true},
        {"too narrow: wraps when two lines fit", {80, 50}, 20, 10, true, 20, {"OPEN", "STORE"}, true},
        {"too narrow and low: shrinks to one line", {100, 24}, 20, 10, true, 18, {"OPEN STORE"}, true},
        {"no smaller than the minimum", {40, 24}, 20, 15, true, 15, {"OPEN", "STORE"}, false},
        {"without best fit the size stays", {100, 24}, 20, 10, false, 20, {"OPEN", "STORE"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextFit fit = TextMetrics::Fit("<b>OPEN</b> STORE", c.box, c.max, c.min, false, true, c.shrink);
        EXPECT_EQ(fit.size, c.wantSize);
        EXPECT_EQ(fit.lines, c.wantLines);
        EXPECT_EQ(fit.fits, c.wantFits);
        // The verdict is worked out again from the returned lines and size, so the two functions
        // have to agree on what fits.
        EXPECT_EQ(TextMetrics::FitsBox(fit.lines, fit.size, false, c.box), c.wantFits);
    }
    EXPECT_TRUE(TextMetrics::Fit("", {1, 1}, 20, 10, false, true, true).lines.empty()) << "nothing to fit";
}

TEST(WidgetText, TheLayoutFitsALabelToItsRectangleInCanvasUnits) {
    Engine e;
    auto& canvas = makeCanvas(e, "hud");
    auto& panel = box(e, "panel", canvas.transform(), {10, 10}, {100, 24});
    auto& rt = widget(e, "label", panel.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = "OPEN STORE";
    t.fontSize = 20;
    t.resizeTextForBestFit = true;
    auto& ui = e.system<UISystem>();
    for (const int w : {1280, 1920}) {
        SCOPED_TRACE(w);
        // At 1920 the panel is 150 x 36 pixels, yet the fit works on 100 x 24 canvas units, so the
        // lines break alike on both screens.
        e.setScreenSize(w, w * 9 / 16);
        ui.Layout();
        EXPECT_EQ(t.layoutBox(), Vector2(100, 24)) << "the stretched label spans its panel";
        EXPECT_EQ(t.fitted().size, 18) << "the same fit on every screen";
    }
    // A new text is fitted again at once, before the next layout.
    t.text = "OPEN";
    // The box is still the 100 x 24 of the last layout. OPEN is 47.6 wide at size 20, so the text
    // returns to its authored size instead of keeping 18.
    EXPECT_EQ(t.fitted().size, 20);
    EXPECT_EQ(t.fitted().lines, Lines{"OPEN"});
    panel.sizeDelta = {20, 24};
    // The label's box follows the panel only through a layout. At size 10 OPEN is still 23.8 wide,
    // over the 20 allowed.
    ui.Layout();
    EXPECT_EQ(t.fitted().size, 10) << "the smallest size allowed";
    EXPECT_FALSE(t.fitted().fits);
}
