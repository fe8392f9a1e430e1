#include "app/SceneGather.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/player/FirstPersonController.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/Highlight.h"
#include "platform/ui/Image.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Skybox.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "app/CustomerFigures.h"
#include "app/TextureCache.h"
#include "platform/ui/UISystem.h"

namespace app {

namespace {

glm::vec4 toVec(const eng::Color& c) { return {c.r, c.g, c.b, c.a}; }

const eng::Mesh& quadMesh() { return eng::Mesh::Primitive(eng::PrimitiveType::Quad); }

/// Texture offset and scale of a sprite's pixels within its texture (row 0 at the top).
glm::vec4 spriteUv(const eng::Sprite& s) {
    const eng::Texture2D* t = s.texture();
    if (!t || t->width() <= 0 || t->height() <= 0) return {0, 0, 1, 1};
    const float w = float(t->width()), h = float(t->height());
    const eng::Rect& r = s.rect();
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

/// The unit quad placed over a sprite drawn by the object at t: pivot, pixels per unit, flips.
glm::mat4 spriteQuad(const eng::Sprite& s, const eng::Transform& t, bool flipX, bool flipY) {
    const eng::Vector2 size = s.worldSize();
    const eng::Vector2 p = s.pivot();  // from the top left; world y points up
    const glm::vec3 centre((0.5f - p.x) * size.x, (p.y - 0.5f) * size.y, 0);
    return glm::scale(glm::translate(t.localToWorld(), centre),
                      glm::vec3(size.x * (flipX ? -1.f : 1.f), size.y * (flipY ? -1.f : 1.f), 1));
}

/// The unit quad stretched onto a rectangle of a world-space canvas.
glm::mat4 boardQuad(const eng::Canvas& canvas, const eng::Rect& r) {
    const glm::vec3 tl = canvas.CanvasToWorld({r.x, r.y});
    const glm::vec3 tr = canvas.CanvasToWorld({r.xMax(), r.y});
    const glm::vec3 bl = canvas.CanvasToWorld({r.x, r.yMax()});
    const glm::vec3 br = canvas.CanvasToWorld({r.xMax(), r.yMax()});
    // The quad's picture runs along its local +x and up its +y: map them to the board's right and up.
    const glm::vec3 x = tr - tl, y = tl - bl;
    glm::mat4 m(1);
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(y, 0);
    const glm::vec3 n = glm::cross(x, y);
    m[2] = glm::vec4(glm::length(n) > 0 ? glm::normalize(n) * 0.001f : glm::vec3(0), 0);
    m[3] = glm::vec4((tl + br) * 0.5f, 1);
    return m;
}

void gatherBoards(eng::Engine& engine, TextureCache& textures, DrawList& list) {
    auto* ui = engine.findSystem<eng::UISystem>();
    if (!ui) return;
    for (const auto& item : ui->worldItems()) {
        eng::RectTransform* rt = item.widget.get();
        if (!rt || !item.canvas) continue;
        auto* img = rt->gameObject().GetComponent<eng::Image>();
        if (!img || !img->isActiveAndEnabled() || img->color.a <= 0 || item.rect.empty()) continue;
        const eng::Rect r = img->FilledRect(item.rect);
        if (r.empty()) continue;
        DrawItem d;
        d.mesh = &quadMesh();
        d.model = boardQuad(*item.canvas, r);
        d.color = toVec(img->color);
        d.unlit = true;
        d.sortingOrder = item.depth;
        if (const eng::Sprite* s = img->sprite.get(); s && s->texture()) {
            d.texture = textures.get(s->texture());
            d.uvRect = spriteUv(*s);
        }
        list.items.push_back(d);
    }
}

void addMesh(const eng::MeshRenderer& r, TextureCache& textures, DrawList& list) {
    if (r.color.a <= 0) return;
    DrawItem d;
    d.mesh = &r.drawnMesh();
    d.model = r.transform().localToWorld();
    d.color = toVec(r.color);
    if (const eng::Texture2D* t = r.texture.get()) d.texture = textures.get(t);
    // A shape is part of what it hangs from: a product's body and label, say.
    const eng::Transform* parent = r.transform().parent();
    d.group = std::uint64_t((parent ? parent->gameObject() : r.gameObject()).id()) + 1;
    list.items.push_back(d);
}

void addOutline(const eng::Highlight& hl, DrawList& list) {
    if (!hl.drawn()) return;
    for (auto* r : hl.gameObject().GetComponentsInChildren<eng::MeshRenderer>()) {
        if (!r->enabled()) continue;
        list.outlines.push_back(
            {&r->drawnMesh(), r->transform().localToWorld(), toVec(hl.outlineColor), std::max(hl.outlineWidth, 0.5f)});
    }
}

float flipSign(bool flip) { return flip ? -1.f : 1.f; }

void addSprite(const eng::SpriteRenderer& s, TextureCache& textures, DrawList& list) {
    const eng::Sprite* sp = s.sprite.get();
    if (!sp || s.color.a <= 0) return;
    DrawItem d;
    d.mesh = &quadMesh();
    d.model = spriteQuad(*sp, s.transform(), s.flipX, s.flipY);
    if (s.faceCamera) {
        // Turned as the camera is, so its face looks back at the eye.
        glm::mat4 turned = glm::inverse(list.view);
        turned[3] = glm::vec4(0, 0, 0, 1);
        const glm::vec3 at(d.model[3]);
        glm::mat4 own = d.model;
        own[3] = glm::vec4(0, 0, 0, 1);
        const glm::vec3 scale(glm::length(glm::vec3(own[0])), glm::length(glm::vec3(own[1])), glm::length(glm::vec3(own[2])));
        d.model = glm::scale(glm::translate(glm::mat4(1), at) * turned, scale * glm::vec3(flipSign(s.flipX), flipSign(s.flipY), 1));
    }
    d.color = toVec(s.color);
    d.texture = textures.get(sp->texture());
    d.uvRect = spriteUv(*sp);
    d.unlit = true;
    d.sortingOrder = s.sortingOrder;
    d.mask = s.maskInteraction == eng::SpriteMaskInteraction::VisibleInsideMask    ? MaskMode::Inside
             : s.maskInteraction == eng::SpriteMaskInteraction::VisibleOutsideMask ? MaskMode::Outside
                                                                                    : MaskMode::None;
    list.items.push_back(d);
}

void addMask(const eng::SpriteMask& m, TextureCache& textures, DrawList& list) {
    const eng::Sprite* sp = m.sprite.get();
    if (!sp) return;
    list.masks.push_back(
        {spriteQuad(*sp, m.transform(), false, false), textures.get(sp->texture()), spriteUv(*sp), m.alphaCutoff});
}

}  // namespace

float SceneGather::nearPlaneInside(float radius, float fovDegrees, float aspect, float wanted) {
    // The near plane's corners are its farthest points from the eye; keep them within half the
    // body's radius, so pressed against a wall the view never reaches past it.
    const float t = std::tan(glm::radians(fovDegrees) * 0.5f);
    const float cornerPerDepth = std::sqrt(1.f + t * t * (1.f + aspect * aspect));
    const float inside = 0.5f * std::max(radius, 0.f) / cornerPerDepth;
    return std::max(1e-3f, std::min(wanted, inside));
}

bool SceneGather::gather(eng::Engine& engine, TextureCache& textures, int w, int h, DrawList& list) {
    list.clear();
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    list.view = cam->viewMatrix();
    const float aspect = float(w) / float(std::max(1, h));
    list.projection = cam->projectionMatrix(aspect);
    if (!cam->orthographic) {
        if (auto* body = cam->gameObject().GetComponentInParent<eng::FirstPersonController>()) {
            const float nearPlane = nearPlaneInside(body->radius, cam->fieldOfView, aspect, cam->nearClipPlane);
            list.projection = glm::perspective(glm::radians(cam->fieldOfView), aspect, nearPlane, cam->farClipPlane);
        }
    }
    list.cameraPosition = cam->transform().position();
    list.clearColor = toVec(cam->backgroundColor);

    // One pass over the scene: a store has thousands of components, and asking for each kind
    // separately would walk them all once per kind. Kinds are told apart by the address of
    // their type_info, one object per class in the program: comparing type_info itself compares
    // the names' text whenever the classes differ.
    const eng::Skybox* sky = nullptr;
    const eng::Light* light = nullptr;
    for (const auto& obj : engine.objects()) {
        if (!obj->alive() || !obj->activeInHierarchy()) continue;
        for (const auto& comp : obj->components()) {
            eng::Component* c = comp.get();
            if (!c->alive() || !c->enabled()) continue;
            const std::type_info* type = &typeid(*c);
            if (type == &typeid(eng::MeshRenderer)) {
                addMesh(static_cast<eng::MeshRenderer&>(*c), textures, list);
            } else if (type == &typeid(eng::SpriteRenderer)) {
                addSprite(static_cast<eng::SpriteRenderer&>(*c), textures, list);
            } else if (type == &typeid(eng::Highlight)) {
                addOutline(static_cast<eng::Highlight&>(*c), list);
            } else if (type == &typeid(eng::SpriteMask)) {
                addMask(static_cast<eng::SpriteMask&>(*c), textures, list);
            } else if (type == &typeid(eng::FigureRenderer)) {
                CustomerFigures::add(static_cast<eng::FigureRenderer&>(*c), engine.clock().time, list);
            } else if (type == &typeid(eng::Light)) {
                // The first directional light, as Light::main finds it.
                const auto* l = static_cast<const eng::Light*>(c);
                if (!light && l->type == eng::Light::Type::Directional) light = l;
            } else if (type == &typeid(eng::Skybox)) {
                if (!sky || obj.get() == &cam->gameObject()) sky = static_cast<const eng::Skybox*>(c);
            }
        }
    }

    // The camera's own sky first, else the first one in the scene.
    list.sky = 0;
    if (sky && !cam->orthographic) {
        if (const eng::Texture2D* t = sky->skyTexture()) {
            list.sky = textures.get(t);
            list.skyTint = toVec(sky->material->GetColor("_Tint"));
        }
    }
    if (light) {
        list.lightDirection = light->direction();
        const float k = light->intensity * 0.65f;
        list.lightColor = glm::vec3(light->color.r, light->color.g, light->color.b) * k;
        list.ambient = glm::vec3(0.62f);
    } else {
        list.lightDirection = glm::vec3(0.3f, -1, 0.4f);
        list.lightColor = glm::vec3(0.6f);
        list.ambient = glm::vec3(0.62f);
    }
    gatherBoards(engine, textures, list);
    return true;
}

}  // namespace app
