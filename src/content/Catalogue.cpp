#include "content/Catalogue.h"

#include "content/CatalogueData.h"
#include "content/ContentStore.h"
#include "content/IconArt.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Highlight.h"
#include "platform/render/MeshRenderer.h"
#include "world/Product.h"

#include <map>

namespace content {

using namespace eng;

namespace {

PrimitiveType primitiveOf(PrimitiveShape s) {
    switch (s) {
        case PrimitiveShape::box: return PrimitiveType::Box;
        case PrimitiveShape::cylinder: return PrimitiveType::Cylinder;
        case PrimitiveShape::sphere: return PrimitiveType::Sphere;
        case PrimitiveShape::capsule: return PrimitiveType::Capsule;
    }
    return PrimitiveType::Box;
}

// Engine primitives: box and sphere 1 across, cylinder and capsule 1 across and 2 tall.
Vector3 scaleFor(const ProductSpec& p) {
    const float h = (p.shape == PrimitiveShape::cylinder || p.shape == PrimitiveShape::capsule) ? p.size.y / 2 : p.size.y;
    const float z = p.shape == PrimitiveShape::box ? p.size.z : p.size.x;
    return {p.size.x, h, z};
}

// Icons depend only on the authored row, so one drawing serves every engine of the process
// (tests and the simulator's restarts build the store many times).
const PixelImage& iconOf(const ProductSpec& p) {
    static std::map<std::string, PixelImage> cache;
    auto it = cache.find(p.templateName);
    if (it == cache.end()) it = cache.emplace(p.templateName, MakeProductIcon(p)).first;
    return it->second;
}

}  // namespace

int BoxIndexForUnits(const ContentStore& store, int units) {
    for (std::size_t i = 0; i < store.boxSlots.size(); ++i)
        if (store.boxSlots[i] >= units) return int(i);
    return int(store.boxSlots.size()) - 1;
}

void BuildCatalogue(Engine& e, ContentStore& store) {
    // Cardboard boxes by size; a product's boxSize picks one.
    const struct {
        const char* name;
        int slots;
        Vector3 size;
    } boxes[] = {{"CardboardBoxSmall", 8, {0.45f, 0.3f, 0.35f}},
                 {"CardboardBoxMedium", 12, {0.55f, 0.35f, 0.4f}},
                 {"CardboardBoxLarge", 16, {0.6f, 0.4f, 0.45f}},
                 {"CardboardBoxWide", 24, {0.7f, 0.4f, 0.5f}}};
    for (const auto& b : boxes) {
        const Vector3 size = b.size;
        store.boxes.push_back(&e.RegisterTemplate(b.name, [size](GameObject& root) {
            root.tag = "Box";
            auto& mr = root.AddComponent<MeshRenderer>();
            mr.primitive = PrimitiveType::Box;
            mr.color = {0.72f, 0.55f, 0.34f, 1};
            root.transform().setLocalScale(size);
            root.AddComponent<BoxCollider>();
            root.AddComponent<Highlight>();
        }));
        store.boxSlots.push_back(b.slots);
    }

    for (const ProductSpec& p : CatalogueProducts()) {
        const std::string name = p.templateName;
        Texture2D* iconTex = store.keepPicture(name + "Icon", iconOf(p));
        store.sprites.push_back(Sprite::Create(*iconTex));
        const Sprite* icon = store.sprites.back().get();
        const int boxIndex = BoxIndexForUnits(store, p.boxSize);
        const ProductSpec spec = p;
        const Prefab& prefab = e.RegisterTemplate(name, [spec, boxIndex](GameObject& root) {
            auto& mr = root.AddComponent<MeshRenderer>();
            mr.primitive = primitiveOf(spec.shape);
            mr.color = {spec.color.r, spec.color.g, spec.color.b, 1};
            root.transform().setLocalScale(scaleFor(spec));
            // Lying on a shelf or in a box the product is not tappable; the desk turns this on.
            auto& col = root.AddComponent<BoxCollider>();
            col.setEnabled(false);
            auto& hl = root.AddComponent<Highlight>();
            hl.outlineColor = {1.f, 0.85f, 0.2f, 1};
            auto& prod = root.AddComponent<Product>();
            prod.highlightEffect = &hl;
            prod.boxSize = boxIndex;
            prod.type = spec.shelf;
        });
        store.products.push_back(&prefab);
        ItemList entry;
        entry.productShortName = p.title;
        entry.productTemplate = &prefab;
        entry.productSprite = icon;
        entry.productOriginalPrice = p.unitCost;
        entry.productMarketPrice = p.marketPrice;
        entry.productPickedPrice = p.salePrice;
        store.catalogue.products.push_back(entry);
    }
}

}  // namespace content
