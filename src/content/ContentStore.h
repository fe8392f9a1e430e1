#pragma once
// Owns the game's assets for as long as its engine runs (the engine keeps it): the catalogue,
// textures and sprites, sound clips and materials. Scenes come and go; these stay, as a shipped
// game's assets do.

#include <memory>
#include <string>
#include <vector>

#include "content/PixelImage.h"
#include "content/RemoteOptions.h"
#include "core/ProductLIst.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace content {

class ContentStore {
public:
    ProductLIst catalogue;
    std::vector<std::unique_ptr<eng::Texture2D>> textures;
    std::vector<std::unique_ptr<eng::Sprite>> sprites;
    std::vector<std::unique_ptr<eng::AudioClip>> clips;  // cue order
    std::vector<std::unique_ptr<eng::Material>> materials;
    /// Motion clips (box lids, the bin's lid) and animator controllers.
    std::vector<std::unique_ptr<eng::AnimationClip>> motions;
    std::vector<std::unique_ptr<eng::AnimatorController>> controllers;
    eng::AnimatorController* binController = nullptr;
    /// Where the remote configuration comes from (the host's), for the first scene's manager.
    RemoteOptions remote;
    /// The customers' animator controller and reaction bubbles (smile, two happy faces, angry).
    eng::AnimatorController* customerController = nullptr;
    eng::Sprite* bubbles[4] = {nullptr, nullptr, nullptr, nullptr};
    /// The lighter meshes of round products, by PrimitiveShape (none for boxes).
    std::vector<std::unique_ptr<eng::Mesh>> productMeshes;
    /// The product templates in catalogue order.
    std::vector<const eng::Prefab*> products;
    /// Box templates by a product's box-size index.
    std::vector<const eng::Prefab*> boxes;
    /// Units a box of each index holds.
    std::vector<int> boxSlots;
    eng::Texture2D* sky[4] = {nullptr, nullptr, nullptr, nullptr};  // sunrise, day, sunset, night
    eng::Material* skyMaterial = nullptr;
    eng::Texture2D* floorTiles = nullptr;
    /// The toolbox demos' pictures, made the first time a demo scene is built.
    struct DemoPictures {
        eng::Sprite* prize = nullptr;
        eng::Sprite* foil = nullptr;
        eng::Sprite* brush = nullptr;
    } demo;

    eng::AnimationClip* keepMotion(std::unique_ptr<eng::AnimationClip> c) {
        motions.push_back(std::move(c));
        return motions.back().get();
    }
    eng::Texture2D* keepTexture(std::unique_ptr<eng::Texture2D> t) {
        textures.push_back(std::move(t));
        return textures.back().get();
    }
    /// Keeps a generated picture as a named texture.
    eng::Texture2D* keepPicture(const std::string& name, const PixelImage& img) {
        std::vector<eng::Color32> px(std::size_t(img.width) * std::size_t(img.height));
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] = {img.rgba[i * 4], img.rgba[i * 4 + 1], img.rgba[i * 4 + 2], img.rgba[i * 4 + 3]};
        auto t = std::make_unique<eng::Texture2D>(img.width, img.height, std::move(px));
        t->name = name;
        return keepTexture(std::move(t));
    }
};

}  // namespace content
