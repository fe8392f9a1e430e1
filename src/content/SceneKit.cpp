/*
 * Creates engine objects with their transform and components already set, under the given parent.
 * Solid blocks get a collider, and those without a parent also join the navigation surface. A
 * board is a world-space canvas scaled down to millimetres; the text and picture helpers hang
 * widgets beneath it, so they need a board's object as their parent for offsets and sizes to count
 * in that unit.
 */
#include "content/SceneKit.h"

#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace eng;

GameObject& SceneKit::block(const std::string& name, Transform* parent, Vector3 pos, Vector3 size, Color color,
                            bool collide, PrimitiveType primitive) {
    GameObject& go = e.CreateGameObject(name, parent);
    go.transform().setLocalPosition(pos);
    // The size is applied as scale, so children inherit it: under a block 2 wide, a child's local
    // x counts double.
    go.transform().setLocalScale(size);
    auto& mr = go.AddComponent<MeshRenderer>();
    mr.primitive = primitive;
    mr.color = color;
    if (collide) {
        // The collider is a box whatever primitive is drawn, so a solid cylinder still collides as
        // a box.
        go.AddComponent<BoxCollider>();
        // Racks and boxes move, so they carve or ride instead.
        if (!parent) go.AddComponent<NavMeshSurface>();
    }
    return go;
}

GameObject& SceneKit::marker(const std::string& name, Transform* parent, Vector3 pos) {
    GameObject& go = e.CreateGameObject(name, parent);
    go.transform().setLocalPosition(pos);
    return go;
}

GameObject& SceneKit::board(const std::string& name, Transform* parent, Vector3 pos, Vector2 size, Color background) {
    GameObject& go = e.CreateGameObject(name, parent);
    go.transform().setLocalPosition(pos);
    go.transform().setLocalScale({0.001f, 0.001f, 0.001f});  // one canvas unit is a millimetre
    go.AddComponent<RectTransform>().sizeDelta = size;
    go.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    auto& img = go.AddComponent<Image>();
    img.color = background;
    img.raycastTarget = false;
    return go;
}

Text& SceneKit::boardText(const std::string& name, GameObject& board, Vector2 offset, Vector2 size,
                          const std::string& text, int fontSize, Color color, TextAnchor align) {
    RectTransform& rt = CreateWidget(e, name, &board.transform());
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    auto& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.fontStyle = Text::FontStyle::Bold;
    t.alignment = align;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

Image& SceneKit::boardImage(const std::string& name, GameObject& board, Vector2 offset, Vector2 size) {
    RectTransform& rt = CreateWidget(e, name, &board.transform());
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    auto& img = rt.gameObject().AddComponent<Image>();
    img.raycastTarget = false;
    // Keeps the picture's proportions within size: a square one in a 200 by 100 area is drawn 100
    // by 100.
    img.preserveAspect = true;
    return img;
}

}  // namespace content
