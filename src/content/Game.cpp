#include "content/Game.h"

#include "content/Catalogue.h"
#include "content/ContentStore.h"
#include "content/SkyArt.h"
#include "content/SoundArt.h"
#include "content/StoreScene.h"

#include <map>
#include <memory>

namespace content {

using namespace eng;

namespace {

Texture2D* skyTexture(ContentStore& store, SkyKind kind, const char* name) {
    static std::map<int, PixelImage> cache;  // the same pictures for every engine of the process
    auto it = cache.find(int(kind));
    if (it == cache.end()) it = cache.emplace(int(kind), MakeSky(kind)).first;
    return store.keepPicture(name, it->second);
}

}  // namespace

void registerGame(Engine& engine) {
    ContentStore& store = engine.keep(std::make_unique<ContentStore>());
    BuildCatalogue(engine, store);
    engine.RegisterAsset("ProductLIst", &store.catalogue);

    store.sky[0] = skyTexture(store, SkyKind::sunrise, "sunRise");
    store.sky[1] = skyTexture(store, SkyKind::day, "day");
    store.sky[2] = skyTexture(store, SkyKind::sunset, "sunSet");
    store.sky[3] = skyTexture(store, SkyKind::night, "night");
    store.materials.push_back(std::make_unique<Material>("SkyMaterial", "Skybox"));
    store.skyMaterial = store.materials.back().get();
    store.skyMaterial->SetTexture("_Tex", store.sky[0]);

    // The clips are synthesized once per process and shared by every engine's copy.
    static const std::vector<SoundClip> clips = [] {
        std::vector<SoundClip> all;
        for (int i = 0; i < kSoundCueCount; ++i) all.push_back(MakeCueClip(i));
        return all;
    }();
    for (const SoundClip& c : clips)
        store.clips.push_back(std::make_unique<AudioClip>(c.name, kSoundSampleRate, 1, c.samples));

    engine.RegisterScene("Store", [&store](Engine& e) { BuildStoreScene(e, store); });
}

}  // namespace content
