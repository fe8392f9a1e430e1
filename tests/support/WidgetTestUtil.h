#pragma once
// Small builders shared by the widget tests.

#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace widgettest {

inline eng::Canvas& makeCanvas(eng::Engine& e, const char* name, int sortingOrder = 0) {
    auto& go = e.CreateGameObject(name);
    auto& c = go.AddComponent<eng::Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

inline eng::RectTransform& widget(eng::Engine& e, const char* name, eng::Transform& parent, eng::Vector2 anchorMin,
                                  eng::Vector2 anchorMax, eng::Vector2 pivot, eng::Vector2 pos, eng::Vector2 size) {
    auto& rt = eng::CreateWidget(e, name, &parent);
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

/// A fixed-size widget whose top-left corner sits at pos within its parent, with an image.
inline eng::RectTransform& box(eng::Engine& e, const char* name, eng::Transform& parent, eng::Vector2 pos,
                               eng::Vector2 size) {
    auto& rt = widget(e, name, parent, {0, 0}, {0, 0}, {0, 0}, pos, size);
    rt.gameObject().AddComponent<eng::Image>();
    return rt;
}

}  // namespace widgettest
