/*
 * A tap starts one coroutine that switches off the outline and collider, has the hub drop and bill
 * the product, plays the scan cue and destroys the object after the wait.
 */
#include "world/Product.h"

#include "core/GameManager.h"
#include "core/ProductLIst.h"
#include "hud/SoundSystem.h"
#include "platform/animation/Tween.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Highlight.h"

using namespace eng;

void Product::OnMouseDown() { StartCoroutine(Scan()); }

Routine Product::Scan() {
    if (highlightEffect) highlightEffect->SetHighlighted(false);
    // Off at once: a second tap, even in the same frame, finds nothing to tap.
    if (auto* col = gameObject().GetComponent<Collider>()) col->setEnabled(false);
    if (GameManager* gm = GameManager::instance.get()) {
        gm->RemoveProduct(gameObject());
        // The price is looked up by object name; without a product list it is 0.
        const float price = gm->productList ? gm->productList->GetProductPickedPrice(gameObject().name) : 0.f;
        gm->SetTotal(price);
        // The 0.7 s flight fits inside the 1 s wait below.
        DOMove(transform(), gm->CheckOutPos(), 0.7f);
    }
    SoundSystem::PlayCue(&SoundSystem::ItemScan);
    co_await WaitForSeconds{1};
    Destroy(&gameObject());
}

void Product::Reflect(MethodTable& m) {
    m.field("highlightEffect", &Product::highlightEffect);
    m.field("boxSize", &Product::boxSize);
    m.field("type", &Product::type);
}
