// The texture cache keyed by full path: PNG (with alpha) and JPG through SDL2_image.
#pragma once
#include <map>
#include <string>

#include "Texture.h"

namespace eng {

// Loads each image file once and shares its texture.
class TextureCache {
public:
    // The process-wide cache.
    static TextureCache& instance();
    // The texture of a data path (resolved by FileUtils); loads it once; null when unreadable.
    Texture* addImage(const std::string& path);
    // Stores a texture under a key (retains it; replaces an older one).
    void addTexture(const std::string& key, Texture* tex);
    // The texture under a key (full path), or null.
    Texture* textureForKey(const std::string& key) const;
    // Removes one texture.
    void removeTextureForKey(const std::string& key);
    // Drops every texture (those still used by sprites live on until released).
    void removeAllTextures();
    // Drops the large textures (those not in atlas sheets) that nothing but the cache holds; the
    // next sprite of one loads it again. Returns the bytes of pixels freed.
    size_t removeUnusedTextures();
    // Runs removeUnusedTextures at the end of the current frame, once what the frame released is
    // gone (a new screen calls it: the last screen's pictures need not stay).
    void removeUnusedTexturesAfterFrame() { m_purgeAfterFrame = true; }
    // True while a purge waits for the end of the frame.
    bool isPurgeAfterFrameAsked() const { return m_purgeAfterFrame; }
    // Large textures that nothing but the cache holds are kept up to this many bytes of pixels
    // (a banner shown again soon needs no new load); past it the longest unused go first.
    static constexpr size_t kIdleBudget = 8u * 1024u * 1024u;
    // Runs a purge asked for during the frame and keeps the idle large textures within the
    // budget; the director calls it after each frame.
    void endOfFrame();
    // Number of cached textures.
    size_t count() const { return m_textures.size(); }
    // Prints one line per texture (key, pixel size, references) and a total to standard output.
    void dumpCachedTextureInfo() const;

private:
    struct Entry {
        Texture* texture;
        unsigned long lastUse;  // frame of the last addImage that returned it
    };
    std::map<std::string, Entry> m_textures;
    bool m_purgeAfterFrame = false;
    unsigned long m_frame = 0;
};

}  // namespace eng
