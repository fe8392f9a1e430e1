// Checks a screenshot of the game: its size, that it shows a scene (many colours, not one
// flat fill) and that the HUD label of a named widget shows text where the layout puts it.
//
// usage: png_check FILE --size WxH [--widget NAME]
// The widget's rectangle comes from laying out the game's first scene headless at that size.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <stb_image.h>

#include "platform/core/Engine.h"
#include "content/Game.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace {

// An 8-bit RGB picture, top row first, three bytes a pixel and no padding, so rgb must hold w * h
// * 3 bytes.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // Packs a pixel as 0xRRGGBB so that it can be a set or map key: (255, 128, 0) gives 0xFF8000.
    // Nothing is bounds checked; callers keep x below w and y below h.
    unsigned px(int x, int y) const {
        const unsigned char* p = &rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
        return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
    }
};

// Brightness of a packed colour, from 0 for black to about 255 for white, as the three weights add
// up to 1.
float luma(unsigned c) { return 0.299f * float(c >> 16 & 255) + 0.587f * float(c >> 8 & 255) + 0.114f * float(c & 255); }

int fail(const std::string& why) {
    std::fprintf(stderr, "png_check: FAIL: %s\n", why.c_str());
    return 1;
}

// Counts over a half-open box, x1 and y1 excluded, so a caller can pass the full width and height.
std::size_t distinctColours(const Picture& p, int x0, int y0, int x1, int y1) {
    std::set<unsigned> seen;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) seen.insert(p.px(x, y));
    return seen.size();
}

// Runs the game without a window at the picture's size and asks its layout where the widget is.
// out is written only on success and why only on failure.
bool widgetRect(const std::string& name, int w, int h, eng::Rect& out, std::string& why) {
    eng::EngineConfig cfg;
    cfg.screenWidth = w;
    cfg.screenHeight = h;
    eng::Engine e(cfg);
    content::Game::start(e);
    if (e.sceneCount() == 0) {
        why = "the game registers no scene";
        return false;
    }
    e.LoadScene(content::Game::kStoreScene);
    // A few steps let the freshly loaded scene start up before its widgets are looked for.
    for (int i = 0; i < 3; ++i) e.Step();
    auto& ui = e.system<eng::UISystem>();
    eng::GameObject* go = ui.Find(name);
    if (!go) {
        why = "no widget named " + name;
        return false;
    }
    if (!ui.IsShown(*go)) {
        why = "widget " + name + " is not shown";
        return false;
    }
    out = go->GetComponent<eng::RectTransform>()->screenRect();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, widget;
    int w = 0, h = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            const std::string v = argv[++i];
            const auto x = v.find('x');
            if (x == std::string::npos) return fail("bad --size " + v);
            // from_chars leaves the number alone when it finds no digits, so "x720" keeps w at 0
            // and the check after the loop turns it down.
            std::from_chars(v.data(), v.data() + x, w);
            std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
        } else if (a == "--widget" && i + 1 < argc) {
            widget = argv[++i];
        } else if (file.empty()) {
            file = a;
        } else {
            return fail("unexpected argument " + a);
        }
    }
    if (file.empty() || w <= 0 || h <= 0) return fail("usage: png_check FILE --size WxH [--widget NAME]");

    Picture pic;
    int n = 0;
    // Asking for 3 channels makes stb convert whatever the file holds; n only receives the file's
    // own channel count.
    unsigned char* data = stbi_load(file.c_str(), &pic.w, &pic.h, &n, 3);
    if (!data) return fail("cannot read " + file);
    pic.rgb.assign(data, data + std::size_t(pic.w) * std::size_t(pic.h) * 3);
    stbi_image_free(data);
    // The loops below run to w and h, so the sizes must agree before a pixel is read.
    if (pic.w != w || pic.h != h)
        return fail("size " + std::to_string(pic.w) + "x" + std::to_string(pic.h) + ", expected " +
                    std::to_string(w) + "x" + std::to_string(h));

    const std::size_t all = distinctColours(pic, 0, 0, w, h);
    std::printf("png_check: %zu distinct colours\n", all);
    if (all < 2) return fail("the picture is a single colour");
    if (all < 200) return fail("only " + std::to_string(all) + " colours: no lit scene");
    // The middle of the screen is the 3D view: several shaded faces, no one of them filling it.
    const int mx0 = w / 4, my0 = h / 3, mx1 = 3 * w / 4, my1 = 2 * h / 3;
    // At 1280x720 the middle is x 320..959 and y 240..479, 153600 pixels; a single colour on more
    // than 115200 of them, three quarters, fails.
    const std::size_t middle = distinctColours(pic, mx0, my0, mx1, my1);
    std::map<unsigned, int> middleCounts;
    for (int y = my0; y < my1; ++y)
        for (int x = mx0; x < mx1; ++x) ++middleCounts[pic.px(x, y)];
    int commonest = 0;
    for (const auto& [_, n] : middleCounts) commonest = std::max(commonest, n);
    const int middleTotal = (mx1 - mx0) * (my1 - my0);
    std::printf("png_check: %zu colours in the middle of the view, the commonest on %d%%\n", middle,
                commonest * 100 / middleTotal);
    if (middle < 8) return fail("the middle of the view is nearly flat");
    if (commonest * 4 > middleTotal * 3) return fail("one colour fills the middle of the view");

    if (!widget.empty()) {
        eng::Rect r;
        std::string why;
        if (!widgetRect(widget, w, h, r, why)) return fail(why);
        // Clamping keeps the pixel reads inside the picture. A widget wholly outside shrinks to
        // nothing and fails the size check, which also guarantees that counts has an entry for
        // max_element.
        const int x0 = std::clamp(int(r.x), 0, w), y0 = std::clamp(int(r.y), 0, h);
        const int x1 = std::clamp(int(r.xMax()), 0, w), y1 = std::clamp(int(r.yMax()), 0, h);
        if (x1 - x0 < 4 || y1 - y0 < 4) return fail("widget " + widget + " lies off screen");
        // The background is the commonest colour of the rectangle; text is what stands out from it.
        std::map<unsigned, int> counts;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ++counts[pic.px(x, y)];
        const unsigned bg = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
        int differing = 0, bright = 0;
        const int total = (x1 - x0) * (y1 - y0);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float l = luma(pic.px(x, y));
                // On a background of luma 40 a text pixel of luma 200 is 160 away, so it stands
                // out, and it is over 170, so it is bright too.
                if (std::abs(l - luma(bg)) > 60) {
                    ++differing;
                    if (l > 170) ++bright;
                }
            }
        std::printf("png_check: widget %s at %d,%d %dx%d: %d of %d pixels stand out, %d bright\n", widget.c_str(),
                    x0, y0, x1 - x0, y1 - y0, differing, total, bright);
        // For a 200x60 widget, 12000 pixels, at least 120 must stand out, no more than 8400 may,
        // and at least 60 must be bright.
        if (differing < total / 100) return fail("no text in widget " + widget);
        if (differing > total * 7 / 10) return fail("widget " + widget + " is covered, not text on a background");
        if (bright < total / 200) return fail("the text of widget " + widget + " is not bright");
    }
    std::printf("png_check: OK\n");
    return 0;
}
