/*
 * Keeps one GL texture for each picture asked for, in a map keyed by the picture's address. get()
 * makes the entry on first use, uploads pixels when the stored version differs from the picture's,
 * and returns the GL name. Entries of destroyed pictures go when collect() sweeps them or when
 * get() meets their address again. All of it, the destructor included, needs the GL context
 * current.
 */
#include "app/TextureCache.h"

namespace app {

TextureCache::~TextureCache() {
    for (auto& [_, e] : entries_) glDeleteTextures(1, &e.id);
}

TextureId TextureCache::get(const eng::Texture2D* t) {
    if (!t) return 0;
    auto it = entries_.find(t);
    if (it != entries_.end() && !it->second.texture) {
        // Same address, a new picture: the old one died and its memory was reused.
        glDeleteTextures(1, &it->second.id);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.texture = eng::Ref<const eng::Texture2D>(t);
        glGenTextures(1, &e.id);
        it = entries_.emplace(t, e).first;
    }
    Entry& e = it->second;
    if (e.version != t->version()) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        const GLint filter = t->filterMode == eng::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = t->wrapMode == eng::TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps, so without
        // this the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // What was last uploaded, top row first, so texture coordinate t = 0 is the top.
        if (e.width == t->width() && e.height == t->height()) {
            // Same size: the storage is reused. A new entry starts at 0 x 0, so a picture's first
            // upload allocates below.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width(), t->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            t->uploadedPixels().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t->uploadedPixels().data());
        }
        e.width = t->width();
        e.height = t->height();
        e.version = t->version();
    }
    return e.id;
}

void TextureCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.texture) {
            glDeleteTextures(1, &it->second.id);
            // erase() hands back the next entry, so the iterator advances only in the other
            // branch.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
