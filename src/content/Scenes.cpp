/*
 * Holds the fixed table of start-up and store scenes, and registers each with its id block and a
 * wrapper that passes the content store to its builder.
 */
#include "content/Scenes.h"

#include "content/StartScenes.h"
#include "content/StoreScene.h"
#include "platform/core/Engine.h"

namespace content {

const std::vector<SceneEntry>& Scenes() {
    static const std::vector<SceneEntry> scenes = {
        {"Startup", 2, BuildStartupScene},
        {"Splash", 3, BuildSplashScene},
        {"Menu", 4, BuildMenuScene},
        {"Store", 1, BuildStoreScene},
    };
    return scenes;
}

void RegisterScenes(eng::Engine& e, ContentStore& store) {
    // The wrapper holds store by reference, so the store must outlive every later scene build.
    for (const SceneEntry& s : Scenes())
        e.RegisterScene(s.name, [&store, build = s.build](eng::Engine& en) { build(en, store); }, s.idBlock);
}

}  // namespace content
