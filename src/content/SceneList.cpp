#include "content/SceneList.h"

#include "content/CarouselDemo.h"
#include "content/ScratchDemo.h"
#include "content/StoreScene.h"

namespace content {

const std::vector<NamedScene>& SceneList() {
    // The store stays scene 0: hosts and saves start there unless told otherwise.
    static const std::vector<NamedScene> scenes = {
        {"Store", BuildStoreScene},
        {"ScratchDemo", BuildScratchDemo},
        {"CarouselDemo", BuildCarouselDemo},
    };
    return scenes;
}

}  // namespace content
