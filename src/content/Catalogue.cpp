/*
 * Turns the authored product rows into engine templates and store assets, with BuildCatalogue
 * driving the work. It first widens each carton size to fit the rows assigned to it, then makes
 * the shared lid clips and registers the cartons, and last registers one template per product with
 * its icon, sprite and catalogue entry. The order matters: a product's box index is looked up in
 * store.boxSlots, which registering the cartons fills. Templates are lambdas that build an object
 * on the root they are given, so they hold copies of sizes and rows, and raw pointers to clips and
 * meshes that the store owns.
 */
#include "content/Catalogue.h"

#include <algorithm>
#include <map>

#include "content/ContentStore.h"
#include "content/IconArt.h"
#include "content/ProductMeshes.h"
#include "content/SceneKit.h"
#include "platform/animation/Animation.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Highlight.h"
#include "platform/render/MeshRenderer.h"
#include "world/BoxScript.h"
#include "world/InteractableObjects.h"
#include "world/Product.h"

namespace content {

using namespace eng;

namespace {

// Maps the catalogue's shape to the engine's. The return after the switch is reached only by a
// value outside the four enumerators, for example one cast from an int, and such a row is drawn as
// a box.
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
    // The y scale is halved for shapes that are 2 tall at scale 1. A cola can 0.122 high gets a y
    // scale of 0.061, while a cereal box 0.27 high keeps 0.27.
    const Vector3 e = ProductExtent(p);
    const bool tall = p.shape == PrimitiveShape::cylinder || p.shape == PrimitiveShape::capsule;
    return {e.x, tall ? e.y / 2 : e.y, e.z};
}

Color colorOf(const Rgb& c) { return {c.r, c.g, c.b, 1}; }

// Icons depend only on the authored row, so one drawing serves every engine of the process
// (tests and the simulator's restarts build the store many times).
const PixelImage& iconOf(const ProductSpec& p) {
    // Keyed by template name, so two rows sharing a name would share the first one's drawing.
    // References handed out stay valid as the cache grows, because std::map does not move its
    // elements.
    static std::map<std::string, PixelImage> cache;
    auto it = cache.find(p.templateName);
    if (it == cache.end()) it = cache.emplace(p.templateName, MakeProductIcon(p)).first;
    return it->second;
}

/// The body on its base, and a band, cap or stem in the accent colour.
void buildProductLook(GameObject& root, const ProductSpec& p, const Mesh* round) {
    SceneKit k(root.engine());
    const Vector3 e = ProductExtent(p);
    const PrimitiveType prim = primitiveOf(p.shape);
    Transform* t = &root.transform();
    // The body's centre is raised by half its height so that its bottom face lies at the root's
    // origin. Slots can then place a product by its base without knowing its height.
    GameObject& body = k.shape("Body", t, {0, e.y / 2, 0}, scaleFor(p), colorOf(p.color), prim);
    if (round) body.GetComponent<MeshRenderer>()->mesh = round;
    // Accent parts are a little larger than the body, so they stand proud of its surface instead
    // of sharing a plane with it.
    switch (p.shape) {
        case PrimitiveShape::box:
            k.shape("Label", t, {0, e.y * 0.5f, 0}, {e.x * 1.02f, e.y * 0.34f, e.z * 1.04f}, colorOf(p.accent));
            break;
        case PrimitiveShape::cylinder:
            // The y scale of 0.2 gives a band 0.4 of the body's height, because a cylinder is 2
            // tall at scale 1. On a cola can 0.122 high the scale is 0.0244 and the band is about
            // 0.049 tall.
            k.shape("Label", t, {0, e.y * 0.5f, 0}, {e.x * 1.03f, e.y * 0.2f, e.z * 1.03f}, colorOf(p.accent), prim)
                .GetComponent<MeshRenderer>()
                ->mesh = round;
            break;
        case PrimitiveShape::sphere:
            // Centred at 0.98 of the height and 0.16 of it tall, the stem runs from 0.90 to 1.06,
            // so its lower part is sunk in the sphere and its tip shows above. Depth uses e.x as
            // well, which keeps the stem square.
            k.shape("Stem", t, {0, e.y * 0.98f, 0}, {e.x * 0.16f, e.y * 0.16f, e.x * 0.16f}, colorOf(p.accent));
            break;
        case PrimitiveShape::capsule:
            break;
    }
}

// One carton size. Here units must equal across times deep, such as 6 x 4 = 24: registerBox
// creates across times deep slots but records units as the capacity. Entries must also stay in
// ascending order of units, since both index searches take the first one that is large enough.
struct BoxSpec {
    const char* name;
    int units;
    int across, deep;  // slots along x and z
};
// One carton per box size the catalogue delivers in, so a box holds exactly its units.
constexpr BoxSpec kBoxes[] = {{"CardboardBoxTiny", 6, 3, 2},
                              {"CardboardBoxSmall", 8, 4, 2},
                              {"CardboardBoxMedium", 12, 4, 3},
                              {"CardboardBoxLarge", 16, 4, 4},
                              {"CardboardBoxWide", 24, 6, 4}};
// Thickness of the walls and of the floor, and therefore also the height at which the slots sit.
constexpr float kCartonWall = 0.01f;
constexpr Color kCardboard{0.72f, 0.55f, 0.34f, 1}, kCardboardLid{0.68f, 0.51f, 0.31f, 1};

/// The lid clips: both flaps swing up, over and down the box's sides (out of the carrier's view),
/// or back flat over the opening.
void makeLidClips(ContentStore& store, const AnimationClip*& open, const AnimationClip*& close) {
    // Builds a 0.4 second clip that turns the two flaps by opposite angles about z, so they mirror
    // each other. The curves address the children by name, so "LidL" and "LidR" must match the
    // markers made in registerBox.
    auto clip = [&store](const char* name, float from, float to) {
        auto c = std::make_unique<AnimationClip>(name, 0.4f);
        c->curves.push_back({"LidL", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, from}}, {0.4f, {0, 0, to}}}});
        c->curves.push_back({"LidR", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, -from}}, {0.4f, {0, 0, -to}}}});
        return store.keepMotion(std::move(c));
    };
    // The left flap points towards +x when closed. At 90 degrees it stands upright, and at 200 it
    // points outwards and 20 degrees below level, clear of the opening. Close plays the same
    // angles backwards.
    open = clip("Open", 0, kLidOpenDegrees);
    close = clip("Close", kLidOpenDegrees, 0);
}

// Inside measurements of a carton. The defaults act as minimums, because BuildCatalogue only ever
// raises them.
struct CartonSize {
    float pitch = 0.1f;   // slot spacing
    float height = 0.1f;  // inside height
};

// Registers one carton template and records its capacity. The size must be final by now, because
// it is passed by value and fixed into the template.
void registerBox(Engine& e, ContentStore& store, const BoxSpec& spec, CartonSize size, const AnimationClip* open,
                 const AnimationClip* close) {
    // For the 6-unit carton the largest product is 0.25 across and 0.3 high, giving a pitch of
    // 0.262 and an inside height of 0.32. The inside is then 0.786 by 0.524, and the outside 0.806
    // wide, 0.544 deep and 0.33 high.
    const float innerW = float(spec.across) * size.pitch, innerD = float(spec.deep) * size.pitch;
    const float w = innerW + 2 * kCartonWall, d = innerD + 2 * kCartonWall, h = size.height + kCartonWall;
    // Capturing by value is required, since the lambda is kept for building boxes after this call
    // has returned. It also copies the BoxSpec behind the reference.
    store.boxes.push_back(&e.RegisterTemplate(spec.name, [=](GameObject& root) {
        root.tag = "Box";
        root.layer = LayerMask::NameToLayer("Interactable");
        root.AddComponent<BoxCollider>(Vector3(0, h / 2, 0), Vector3(w, h, d));
        root.AddComponent<Rigidbody>().mass = 2;
        auto& outline = root.AddComponent<Highlight>();
        outline.outlineColor = Color{1.f, 0.85f, 0.2f, 1};
        outline.outlineWidth = 2.5f;
        SceneKit k(root.engine());
        Transform* t = &root.transform();
        k.shape("Bottom", t, {0, kCartonWall / 2, 0}, {w, kCartonWall, d}, kCardboard);
        k.shape("WallFront", t, {0, h / 2, -d / 2 + kCartonWall / 2}, {w, h, kCartonWall}, kCardboard);
        k.shape("WallBack", t, {0, h / 2, d / 2 - kCartonWall / 2}, {w, h, kCartonWall}, kCardboard);
        // The side walls are shortened by two wall thicknesses so that they fit between the front
        // and back walls and do not overlap them at the corners.
        k.shape("WallLeft", t, {-w / 2 + kCartonWall / 2, h / 2, 0}, {kCartonWall, h, d - 2 * kCartonWall}, kCardboard);
        k.shape("WallRight", t, {w / 2 - kCartonWall / 2, h / 2, 0}, {kCartonWall, h, d - 2 * kCartonWall}, kCardboard);
        // Each flap turns about its hinge on a long edge of the opening.
        GameObject& lidL = k.marker("LidL", t, {-w / 2, h, 0});
        // The panel is offset by half its own width, which puts its outer edge on the hinge
        // marker. Each panel covers w / 2, so the two meet in the middle when closed.
        k.shape("LidLPanel", &lidL.transform(), {w / 4, 0.004f, 0}, {w / 2, 0.008f, d}, kCardboardLid);
        GameObject& lidR = k.marker("LidR", t, {w / 2, h, 0});
        k.shape("LidRPanel", &lidR.transform(), {-w / 4, 0.004f, 0}, {w / 2, 0.008f, d}, kCardboardLid);
        std::vector<Ref<GameObject>> slots;
        // Slots are numbered along x first, then z, and each sits at the centre of its cell on top
        // of the floor. In the 6-unit carton x takes -0.262, 0 and 0.262, and z takes -0.131 and
        // 0.131.
        for (int iz = 0; iz < spec.deep; ++iz)
            for (int ix = 0; ix < spec.across; ++ix)
                slots.emplace_back(k.marker("Slot" + std::to_string(slots.size()), t,
                                            {-innerW / 2 + size.pitch * (float(ix) + 0.5f), kCartonWall,
                                             -innerD / 2 + size.pitch * (float(iz) + 0.5f)}));
        auto& anim = root.AddComponent<Animation>();
        // The lid must not move when a box is created; it stays closed until a clip is played.
        anim.playAutomatically = false;
        anim.clips = {open, close};
        auto& box = root.AddComponent<InteractableObjects>();
        box.type = Interactable::Type::box;
        box.productsPlaceHolderBox = std::move(slots);
        box.anim = &anim;
        box.highlightEffect = &outline;
        root.AddComponent<BoxScript>();
    }));
    // Pushed once per carton, in step with store.boxes, so one index finds both the template and
    // its capacity.
    store.boxSlots.push_back(spec.units);
}

}  // namespace

// Round shapes take their depth from the diameter in x, so the z authored for them is ignored.
Vector3 ProductExtent(const ProductSpec& p) {
    const bool round = p.shape != PrimitiveShape::box;
    return {p.size.x, p.size.y, round ? p.size.x : p.size.z};
}

// Takes the larger of width and depth over the rows of this kind, so either orientation fits. For
// the fridge this is 0.3, from the egg pack. A kind with no rows gives 0.
float LargestFootprint(ShelfType kind) {
    float most = 0;
    for (const ProductSpec& p : CatalogueProducts())
        if (p.shelf == kind) most = std::max({most, ProductExtent(p).x, ProductExtent(p).z});
    return most;
}

// Only height counts here; for the fridge the result is 0.22, from the orange juice. A kind with
// no rows gives 0.
float TallestProduct(ShelfType kind) {
    float most = 0;
    for (const ProductSpec& p : CatalogueProducts())
        if (p.shelf == kind) most = std::max(most, ProductExtent(p).y);
    return most;
}

// Returns the first carton that is large enough, which is the smallest one because capacities
// ascend: 7 units give index 1, the carton of 8. More than 24 units fall back to the last carton,
// and a store with no cartons registered gives -1.
int BoxIndexForUnits(const ContentStore& store, int units) {
    for (std::size_t i = 0; i < store.boxSlots.size(); ++i)
        if (store.boxSlots[i] >= units) return int(i);
    return int(store.boxSlots.size()) - 1;
}

void BuildCatalogue(Engine& e, ContentStore& store) {
    // Each carton is sized for the largest product delivered in it.
    std::vector<CartonSize> sizes(std::size(kBoxes));
    // Makes the same choice as BoxIndexForUnits but reads kBoxes, because store.boxSlots is still
    // empty when sizes are worked out. The two must agree, or a product could be put in a carton
    // that was not sized for it.
    auto indexFor = [](int units) {
        for (std::size_t i = 0; i < std::size(kBoxes); ++i)
            if (kBoxes[i].units >= units) return int(i);
        return int(std::size(kBoxes)) - 1;
    };
    for (const ProductSpec& p : CatalogueProducts()) {
        CartonSize& s = sizes[std::size_t(indexFor(p.boxSize))];
        const Vector3 ext = ProductExtent(p);
        // The pitch covers the longer horizontal side plus 0.012, which leaves 0.006 on each side
        // of a product in its cell. Slots are square, so one long product widens the whole carton:
        // the 0.16 wide chocolate sets the 24-unit pitch to 0.172.
        s.pitch = std::max(s.pitch, std::max(ext.x, ext.z) + 0.012f);
        s.height = std::max(s.height, ext.y + 0.02f);
    }
    const AnimationClip *open = nullptr, *close = nullptr;
    makeLidClips(store, open, close);
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) registerBox(e, store, kBoxes[i], sizes[i], open, close);

    // Meshes are pushed in the order of the PrimitiveShape values, because the product loop uses
    // the shape's number as the index. A new shape must be added here at its matching position.
    if (store.productMeshes.empty())
        for (PrimitiveShape shape : {PrimitiveShape::box, PrimitiveShape::cylinder, PrimitiveShape::sphere,
                                     PrimitiveShape::capsule})
            store.productMeshes.push_back(MakeProductMesh(shape));
    const int productLayer = LayerMask::NameToLayer("Product");
    for (const ProductSpec& p : CatalogueProducts()) {
        const std::string name = p.templateName;
        Texture2D* iconTex = store.keepPicture(name + "Icon", iconOf(p));
        store.sprites.push_back(Sprite::Create(*iconTex));
        // The raw pointer stays valid while the vector grows, since the vector moves the
        // unique_ptr and not the sprite it owns.
        const Sprite* icon = store.sprites.back().get();
        const int boxIndex = BoxIndexForUnits(store, p.boxSize);
        const ProductSpec spec = p;
        const Mesh* round = store.productMeshes[std::size_t(p.shape)].get();
        // The template keeps its own copy of the row but only a pointer to the mesh, so the store
        // has to outlive any use of the template.
        const Prefab& prefab = e.RegisterTemplate(name, [spec, boxIndex, productLayer, round](GameObject& root) {
            root.layer = productLayer;
            buildProductLook(root, spec, round);
            const Vector3 ext = ProductExtent(spec);
            // Lying on a shelf or in a box the product is not tappable; the desk turns this on.
            auto& col = root.AddComponent<BoxCollider>(Vector3(0, ext.y / 2, 0), ext);
            col.setEnabled(false);
            auto& hl = root.AddComponent<Highlight>();
            hl.outlineColor = {1.f, 0.85f, 0.2f, 1};
            hl.outlineWidth = 2.f;
            auto& prod = root.AddComponent<Product>();
            prod.highlightEffect = &hl;
            prod.boxSize = boxIndex;
            prod.type = spec.shelf;
        });
        // The template list and the catalogue list each gain one entry per row in the same pass,
        // so they share the row order. The entry points to the template, icon and prices that
        // belong to the same row.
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
