#pragma once
// Small helpers that author widgets in a few lines each: a named widget with its rectangle,
// panels, labels, buttons and sliders in the HUD's colours.

#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

/// Where a widget sits: anchor (0..1 of the parent, x right, y down), offset and size in
/// reference pixels (1280 x 720). The pivot is the anchor, so a widget anchored to a corner
/// grows away from it.
struct Place {
    eng::Vector2 anchor{0.5f, 0.5f};
    eng::Vector2 offset{0, 0};
    eng::Vector2 size{100, 40};
};

inline constexpr eng::Color kPanelColor{0.08f, 0.1f, 0.14f, 0.86f};
inline constexpr eng::Color kButtonColor{0.16f, 0.45f, 0.85f, 1.f};
inline constexpr eng::Color kWhite{1, 1, 1, 1};

class WidgetKit {
public:
    explicit WidgetKit(eng::Engine& e) : e_(e) {}

    /// A bare widget (no graphic), e.g. a group of others.
    eng::GameObject& group(const std::string& name, eng::Transform* parent, const Place& p);
    /// A bare widget spanning its parent: a layer, drawn over the layers made before it.
    eng::Transform* layer(const std::string& name, eng::Transform* parent);
    /// A coloured rectangle that takes taps (a panel blocks what lies beneath it).
    eng::Image& panel(const std::string& name, eng::Transform* parent, const Place& p,
                      eng::Color color = kPanelColor);
    /// A label that lets taps through; a text too big for its rectangle wraps and shrinks.
    eng::Text& label(const std::string& name, eng::Transform* parent, const Place& p, const std::string& text,
                     int fontSize = 24, eng::TextAnchor align = eng::TextAnchor::MiddleCenter,
                     eng::Color color = kWhite);
    /// A button with a caption child named name + "Label", shrunk rather than wrapped to fit.
    eng::Button& button(const std::string& name, eng::Transform* parent, const Place& p,
                        const std::string& caption, const eng::Object* owner, std::function<void()> onClick,
                        eng::Color color = kButtonColor, int fontSize = 22);
    /// Spans the widget across its parent, inset by these widget units from each edge, so it
    /// grows and shrinks with the screen.
    static eng::RectTransform& inset(eng::RectTransform& rt, float left, float top, float right, float bottom);
    static eng::RectTransform& inset(eng::GameObject& go, float left, float top, float right, float bottom);
    /// A horizontal slider with a fill bar.
    eng::Slider& slider(const std::string& name, eng::Transform* parent, const Place& p, eng::Color fill);

private:
    eng::RectTransform& widget(const std::string& name, eng::Transform* parent, const Place& p);
    eng::Engine& e_;
};

}  // namespace content
