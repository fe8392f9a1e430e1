#pragma once
// GL textures of the engine's pictures, uploaded on first use and again whenever a picture's
// version moves; textures of destroyed pictures are released.

#include <map>

#include "app/DrawList.h"
#include "app/Gl.h"
#include "platform/render/Texture2D.h"

namespace app {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL texture showing t (0 for nullptr), current with its pixels.
    TextureId get(const eng::Texture2D* t);
    /// Releases the textures of pictures that no longer exist.
    void collect();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        eng::Ref<const eng::Texture2D> texture;
        GLuint id = 0;
        unsigned version = 0;
        int width = 0, height = 0;
    };
    std::map<const eng::Texture2D*, Entry> entries_;
};

}  // namespace app
