// Button listeners, slider values and notifications, and finding widgets by name and path.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/Button.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/WidgetTestUtil.h"

using namespace eng;
using namespace widgettest;

TEST(WidgetControl, RemoveAllListenersDropsOnlyCodeAddedOnes) {
    Engine e;
    auto& hud = makeCanvas(e, "hud");
    auto& b = box(e, "openBox", hud.transform(), {0, 0}, {50, 50}).gameObject().AddComponent<Button>();
    std::vector<std::string> calls;
    // Stands for a listener that came with the scene. RemoveAllListeners must leave it in place,
    // while the two added through AddListener go.
    b.onClick.AddPersistent(&b, [&] { calls.push_back("scene"); });
    b.onClick.AddListener([&] { calls.push_back("code1"); });
    b.onClick.AddListener([&] { calls.push_back("code2"); });
    EXPECT_TRUE(b.Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code1", "code2"}));

    calls.clear();
    b.onClick.RemoveAllListeners();
    // Goes through the UI system by name and not through Press, so the surviving listener is shown
    // to be reachable by a tap as well.
    e.system<UISystem>().TapWidget("openBox");
    EXPECT_EQ(calls, std::vector<std::string>{"scene"});

    // A listener bound to an object that is gone is dropped, not called.
    calls.clear();
    auto& owner = e.CreateGameObject("box");
    // The second argument ties the listener to the life of that object. Without it, nothing would
    // tell the button that the listener's owner has gone.
    b.onClick.AddListener([&] { calls.push_back("box"); }, &owner);
    Destroy(&owner);
    // The frame lets the destruction take effect before the button is pressed again.
    e.Step();
    b.Press();
    EXPECT_EQ(calls, std::vector<std::string>{"scene"});

    calls.clear();
    b.interactable = false;
    // Press returns false and runs nothing when the button is not interactable, so even the
    // persistent listener stays silent.
    EXPECT_FALSE(b.Press());
    EXPECT_TRUE(calls.empty());
}

TEST(WidgetControl, AKeyPressesItsButtonOnlyWhenATapWould) {
    Engine e;
    auto& hud = makeCanvas(e, "hud");
    auto& b = box(e, "back", hud.transform(), {0, 0}, {50, 50}).gameObject().AddComponent<Button>();
    int presses = 0;
    b.onClick.AddListener([&] { ++presses; });
    // The shortcut sits on the same object as the button, so hiding that object takes both out of
    // use together.
    b.gameObject().AddComponent<KeyShortcut>().key = "backspace";
    auto key = [](const char* name) {
        FrameInput in;
        in.keysDown.push_back(name);
        return in;
    };
    struct Case {
        const char* what;
        const char* key;
        bool interactable, shown;
        int presses;
    };
    // The first row is the working case, and each row after it changes one condition. A press that
    // gets through therefore points at the condition that was not honoured.
    const Case cases[] = {
        {"its key", "backspace", true, true, 1},
        {"another key", "return", true, true, 0},
        {"not interactable", "backspace", false, true, 0},
        {"hidden", "backspace", true, false, 0},
    };
    for (const Case& c : cases) {
        // All rows use the same button and counter, so the count, the interactable flag and the
        // active state are set anew each time.
        presses = 0;
        b.interactable = c.interactable;
        b.gameObject().SetActive(c.shown);
        e.Step(key(c.key));
        e.Step();  // held keys do not press again
        // The exact count matters: a key that fired again in the second frame would give 2 in the
        // first row, not 1.
        EXPECT_EQ(presses, c.presses) << c.what;
    }
}

TEST(WidgetControl, SliderClampsAndNotifiesOnlyRealChanges) {
    Engine e;
    auto& hud = makeCanvas(e, "hud");
    auto& s = box(e, "slider", hud.transform(), {0, 0}, {200, 20}).gameObject().AddComponent<Slider>();
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The steps run in order on one slider, and each begins with the value the previous one left.
    // Moving or removing a row changes what the later ones expect.
    struct Step {
        const char* what;
        std::function<void()> act;
        float value;
        std::vector<float> heard;  // notifications from this step
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A notification depends on the value after clamping, not on the number passed in: 9 lands on
    // 2.5 and is heard, then 7 also lands on 2.5 and is not. A silent set still moves the value,
    // so the lowered maximum finds 2, pulls it to 1.5 and reports that.
    const std::vector<Step> steps = {
        {"new maximum keeps a value inside", [&] { s.setMaxValue(2.5f); }, 0.f, {}},
        {"value within range", [&] { s.setValue(1.125f); }, 1.125f, {1.125f}},
        {"same value again", [&] { s.setValue(1.125f); }, 1.125f, {}},
        {"above the maximum", [&] { s.setValue(9.f); }, 2.5f, {2.5f}},
        {"above again: already there", [&] { s.setValue(7.f); }, 2.5f, {}},
        {"below the minimum", [&] { s.setValue(-1.f); }, 0.f, {0.f}},
        {"silent set", [&] { s.SetValueWithoutNotify(2.f); }, 2.f, {}},
        {"lower maximum pulls the value in, loudly", [&] { s.setMaxValue(1.5f); }, 1.5f, {1.5f}},
        {"minimum raised to the value: no change", [&] { s.setMinValue(1.5f); }, 1.5f, {}},
        {"not a number is ignored", [&] { s.setValue(nan); }, 1.5f, {}},
    };
    for (const auto& st : steps) {
        // Cleared before each step, so the list compared below holds only what this step caused,
        // and an unwanted second notification fails the comparison.
        heard.clear();
        st.act();
        EXPECT_FLOAT_EQ(s.value(), st.value) << st.what;
        EXPECT_EQ(heard, st.heard) << st.what;
    }
}

TEST(WidgetControl, SliderClampCases) {
    struct Case {
        float min, max;
        bool whole;
        float in, out;
    };
    // 2.5 becoming 2 is the telling case, as rounding halves up would give 3, while 3.5 becomes 4
    // either way. For the range 5 to 1, the input 3 is below 5 and ends there, where testing the
    // maximum first would have given 1.
    const std::vector<Case> cases = {
        {0, 10, false, 3.3f, 3.3f},   {0, 10, false, -0.5f, 0},   {0, 10, false, 10.5f, 10},
        {0, 10, true, 3.5f, 4},       {0, 10, true, 2.5f, 2},      // whole numbers round half to even
        {5, 1, false, 3, 5},          // an inverted range: the minimum is applied first
        {0, 31.25f, false, 32.5f, 31.25f},
    };
    Engine e;
    for (const auto& c : cases) {
        // A new slider for each case, so no value or range is carried over from the row before.
        auto& s = e.CreateGameObject("s").AddComponent<Slider>();
        s.setMinValue(c.min);
        s.setMaxValue(c.max);
        s.setWholeNumbers(c.whole);
        // The silent setter clamps and rounds too. It skips the notification, not the rules on the
        // value.
        s.SetValueWithoutNotify(c.in);
        EXPECT_FLOAT_EQ(s.value(), c.out) << c.min << ".." << c.max << " " << c.in;
    }
}

TEST(WidgetControl, SliderFollowsThePointerAndMovesItsFill) {
    Engine e;
    auto& hud = makeCanvas(e, "hud");
    auto& rt = box(e, "sliderPrice", hud.transform(), {100, 100}, {200, 20});
    auto& s = rt.gameObject().AddComponent<Slider>();
    // The anchors span the whole parent, so the fill starts out as wide as the slider. Once it is
    // the fillRect, its width follows the value.
    auto& fill = widget(e, "fill", rt.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    s.fillRect = &fill;
    s.setMaxValue(2.5f);
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    FrameInput in;
    // The slider starts at x 100 and is 200 wide, so 150 is (150 - 100) / 200 = 0.25 along, and
    // 0.25 * 2.5 = 0.625. The move to 400 would be 1.5 along and is held at the end, giving 2.5.
    in.pointer.push_back({PointerPhase::Down, 150, 110, 0, false});  // a quarter along
    in.pointer.push_back({PointerPhase::Move, 400, 110, 0, false});  // dragged past the end
    in.pointer.push_back({PointerPhase::Up, 400, 110, 0, false});
    e.Step(in);
    // All three pointer events arrive in one frame and are handled in order, so the value passes
    // through 0.625. Letting go at the same place changes nothing and adds no third entry.
    EXPECT_EQ(heard, (std::vector<float>{0.625f, 2.5f}));
    auto& ui = e.system<UISystem>();
    EXPECT_FLOAT_EQ(ui.Find("fill")->GetComponent<RectTransform>()->screenRect().width, 200.f);

    // The simulator's slide moves it as a drag would, with the notification.
    heard.clear();
    EXPECT_EQ(ui.Slide("sliderPrice", 1.125f).reach, UISystem::Reach::Reached);
    EXPECT_EQ(heard, std::vector<float>{1.125f});
    // 1.125 of 2.5 is 0.45, and 0.45 of 200 is 90.
    EXPECT_FLOAT_EQ(fill.screenRect().width, 90.f);

    heard.clear();
    s.interactable = false;
    EXPECT_EQ(ui.Slide("sliderPrice", 2.f).reach, UISystem::Reach::NotInteractable);
    EXPECT_EQ(ui.Slide("hud", 2.f).reach, UISystem::Reach::NotASlider);
    // The slider is still not interactable at this point, yet the answer becomes Hidden, so being
    // hidden takes precedence over being disabled.
    rt.gameObject().SetActive(false);
    EXPECT_EQ(ui.Slide("sliderPrice", 2.f).reach, UISystem::Reach::Hidden);
    EXPECT_TRUE(heard.empty());
}

TEST(WidgetControl, FindByNameAndPath) {
    Engine e;
    auto& hud = makeCanvas(e, "hud");
    auto& cart = widget(e, "cartList", hud.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    // Three lines share the names cartLine, row and priceText, so a name alone cannot tell them
    // apart and the paths below need an index. Their labels read 0.00$, 6.00$ and 12.00$.
    for (int i = 0; i < 3; ++i) {
        auto& line = widget(e, "cartLine", cart.transform(), {0, 0}, {0, 0}, {0, 0}, {0, float(i) * 30}, {100, 30});
        auto& row = widget(e, "row", line.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
        widget(e, "priceText", row.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0})
            .gameObject()
            .AddComponent<Text>()
            .text = std::to_string(i * 6) + ".00$";
    }
    auto& money = widget(e, "canvasTextMoney", hud.transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    money.gameObject().AddComponent<Text>().text = "12.50$";
    money.gameObject().SetActive(false);
    // A plain object that is not part of any canvas. The lookup covers widgets, so this name must
    // not be found.
    e.CreateGameObject("notAWidget");

    auto& ui = e.system<UISystem>();
    struct Case {
        const char* path;
        std::optional<std::string> text;  // nullopt: not found or no label
        bool found;
    };
    // A number in a path picks a child by position, counted from zero, so 2 is the third line and
    // 3 is past the end. Text that is neither a number nor the name of something below, such as x,
    // finds nothing.
    const std::vector<Case> cases = {
        {"canvasTextMoney", "12.50$", true},   // found while hidden
        {"cartList/2/priceText", "12.00$", true},  // a name below a line finds it deeper
        {"cartList/0/row/priceText", "0.00$", true},
        {"cartList/1", "6.00$", true},          // a line reads its first label
        {"cartList/3", std::nullopt, false},
        {"cartList/x", std::nullopt, false},
        {"notAWidget", std::nullopt, false},
    };
    for (const auto& c : cases) {
        GameObject* go = ui.FindByPath(c.path);
        EXPECT_EQ(go != nullptr, c.found) << c.path;
        // The label is read only when something was found, since GetText takes a reference and
        // there would be nothing to refer to.
        if (go) {
            EXPECT_EQ(UISystem::GetText(*go), c.text) << c.path;
        }
    }
    // Find returns hidden widgets too, so finding one says nothing about whether it can be seen.
    // IsShown answers that separately.
    EXPECT_FALSE(ui.IsShown(*ui.Find("canvasTextMoney")));
    EXPECT_EQ(ui.CountNamed("cartLine"), 3);
    // Each repeated name is listed once, in alphabetical order. Creation order would put row
    // before priceText.
    EXPECT_EQ(ui.DuplicateNames(), (std::vector<std::string>{"cartLine", "priceText", "row"}));
}
