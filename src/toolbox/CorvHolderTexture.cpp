/*
 * Creates the scratch mask, fits the object that shows it to the camera's view and controls how
 * long the pictures behind them live. Keep moves a picture into kept_, which owns it, while the
 * static references and the mask object's components merely point to it. DropUnused frees what
 * none of them uses, so a new picture must be assigned to its user before that call, and an old
 * reference cleared before it.
 */
#include "toolbox/CorvHolderTexture.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"
#include "toolbox/CorvBackend.h"
#include "toolbox/CorvVectorHolder.h"

using namespace eng;

CorvHolderTexture::CorvHolderTexture() {
    Engine& e = Engine::current();
    const int w = e.screenWidth(), h = e.screenHeight();
    const Camera* cam = Camera::main();
    // Nothing is assigned on this path, which is why ShouldDraw tests mask2D again after
    // construction.
    if (w <= 0 || h <= 0 || !cam || !cam->orthographic) return;
    auto mask = std::make_unique<Texture2D>(w, h, Color32{0, 0, 0, 0});
    mask->name = "mask2D";
    mask->bottomUp = true;  // stamps land where Input::mousePosition says, y up
    mask->Apply();
    mask2D = &Keep(std::move(mask));
    // Has to follow the assignment of mask2D, from which the object's sprites are built.
    InsilizePointSprite();
}

void CorvHolderTexture::InsilizePointSprite() {
    Engine& e = Engine::current();
    GameObject* go = e.Find("CorvBrushed");
    if (!go) go = &e.CreateGameObject("CorvBrushed");
    go->name = "CorvBrushed";
    const Camera* cam = Camera::main();
    if (cam) {
        const Vector3 c = cam->transform().position();
        go->transform().setPosition({c.x, c.y, 0});
    }
    auto* renderer = go->GetComponent<SpriteRenderer>();
    if (!renderer) renderer = &go->AddComponent<SpriteRenderer>();
    auto* mask = go->GetComponent<SpriteMask>();
    if (!mask) mask = &go->AddComponent<SpriteMask>();
    renderer->color = {0, 0, 0, 0};
    if (Texture2D* tex = mask2D.get()) {
        renderer->sprite = &Keep(CorvBackend::TextureToSprite(*tex));
        mask->sprite = &Keep(CorvBackend::TextureToSprite(*tex));
    }
    RenderMask = renderer;
    if (const Sprite* s = renderer->sprite.get(); s && cam) {
        // The sprite covers the camera's view exactly.
        const Bounds b = s->bounds();
        const float w = float(e.screenWidth()), h = float(e.screenHeight());
        // With orthographicSize 5 on a 1920 by 1080 screen the view is about 17.78 by 10 units, so
        // a sprite of 19.2 by 10.8 is scaled by about 0.926 on both axes.
        const float x = (cam->orthographicSize * 2.f / h * w) / (b.extents.x * 2.f);
        const float y = (cam->orthographicSize * 2.f) / (b.extents.y * 2.f);
        go->transform().setLocalScale({x, y, 1});
    }
    // Runs once the new sprites are in place, so the ones they replaced can be freed.
    DropUnused();
}

void CorvHolderTexture::RestoreAll() {
    CorvVectorHolder::MousePositionStored.clear();
    CorvVectorHolder::CheckedAreas.clear();
    mask2D = nullptr;
    BrushSprite = nullptr;
    if (SpriteRenderer* r = RenderMask.get()) r->gameObject().engine().Destroy(&r->gameObject());
    DropUnused();
}

// The stored stamps, BrushSprite and the mask object stay. The next DrawShape takes the brush
// afresh from its shape.
void CorvHolderTexture::ClearMask() {
    ShapBrush = nullptr;
    mask2D = nullptr;
    DropUnused();
}

void CorvHolderTexture::DropUnused() {
    // What is still in use: the mask and the brush, and the sprites a mask object that stays
    // shows, with their textures (a forgotten mask shows until a new one replaces it).
    std::vector<const Object*> used = {mask2D.get(), ShapBrush.get()};
    auto useSprite = [&used](const Sprite* s) {
        if (!s) return;
        used.push_back(s);
        used.push_back(s->texture());
    };
    // An object being destroyed no longer counts as a user, so its sprites can go.
    if (SpriteRenderer* r = RenderMask.get(); r && !r->gameObject().destroying()) {
        useSprite(r->sprite.get());
        if (auto* m = r->gameObject().GetComponent<SpriteMask>()) useSprite(m->sprite.get());
    }
    std::erase_if(kept_, [&used](const std::unique_ptr<Object>& p) {
        return std::find(used.begin(), used.end(), p.get()) == used.end();
    });
}
