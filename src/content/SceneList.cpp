#include "content/SceneList.h"

#include "content/CarouselDemo.h"
#include "content/ScratchDemo.h"
#include "content/StartScenes.h"
#include "content/StoreScene.h"

namespace content {

const std::vector<NamedScene>& SceneList() {
    // The phone's start-up order; the store's block never moves, so shelf ids and saves keep.
    static const std::vector<NamedScene> scenes = {
        {"Startup", 2, BuildStartupScene},
        {"Splash", 3, BuildSplashScene},
        {"Menu", 4, BuildMenuScene},
        {"Store", 1, BuildStoreScene},
        {"ScratchDemo", 5, BuildScratchDemo},
        {"CarouselDemo", 6, BuildCarouselDemo},
    };
    return scenes;
}

}  // namespace content
