// The texture cache keyed by full path.
#include "TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "FileUtils.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

// Looks up by the resolved path, so two names that resolve to the same file share one entry. A
// failed load stores nothing, and the next call tries the disk again. The returned pointer is
// borrowed: the cache holds its own reference, and a caller that keeps the texture must retain it.
Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string full = FileUtils::instance().fullPathForFilename(path);
    auto hit = m_textures.find(full);
    if (hit != m_textures.end()) {
        hit->second.lastUse = m_frame;
        return hit->second.texture;
    }
    SDL_Surface* s = IMG_Load(full.c_str());
    if (!s) return nullptr;
    // Small images share atlas sheets, so a board of many pieces draws without texture switches.
    Texture* t = Texture::createInAtlas(s);
    // An image over 512 pixels on either side gets no place in a sheet and becomes a texture of
    // its own.
    if (!t) t = Texture::createWithSurface(s, true);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    addTexture(full, t);
    return t;
}

void TextureCache::addTexture(const std::string& key, Texture* tex) {
    if (!tex) return;
    // Retained before the old entry is released, so storing the same texture again under its key
    // cannot destroy it.
    tex->retain();
    tex->setKey(key);
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second.texture->release();
        it->second = Entry{tex, m_frame};
    } else {
        m_textures.emplace(key, Entry{tex, m_frame});
    }
}

// Does not resolve the key or refresh lastUse, so a lookup here does not delay eviction.
Texture* TextureCache::textureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second.texture;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end()) return;
    it->second.texture->release();
    m_textures.erase(it);
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Entry> old;
    // The map is already empty while the releases run destructors.
    old.swap(m_textures);
    for (auto& kv : old) kv.second.texture->release();
}

namespace {
// A large texture (not in an atlas sheet, whose space is not handed out again) that only the
// cache holds.
bool isIdle(const Texture* t) { return t->referenceCount() == 1 && !t->isInAtlas(); }
size_t bytesOf(const Texture* t) { return (size_t)t->getPixelsWide() * (size_t)t->getPixelsHigh() * 4; }
}  // namespace

size_t TextureCache::removeUnusedTextures() {
    size_t freed = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        Texture* t = it->second.texture;
        if (isIdle(t)) {
            // Counted before the release, which destroys the texture.
            freed += bytesOf(t);
            t->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    return freed;
}

void TextureCache::endOfFrame() {
    // Images requested from here on carry a higher stamp than those of the frame just ended.
    ++m_frame;
    if (m_purgeAfterFrame) {
        m_purgeAfterFrame = false;
        removeUnusedTextures();
        return;
    }
    size_t idle = 0;
    for (const auto& kv : m_textures)
        if (isIdle(kv.second.texture)) idle += bytesOf(kv.second.texture);
    // Evicts the lowest lastUse first. With three idle 1024 x 1024 textures, idle is 12 MB;
    // dropping one leaves 8 MB, which is within the budget, so the loop stops.
    while (idle > kIdleBudget) {
        auto oldest = m_textures.end();
        for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
            if (isIdle(it->second.texture) && (oldest == m_textures.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == m_textures.end()) break;
        idle -= bytesOf(oldest->second.texture);
        oldest->second.texture->release();
        m_textures.erase(oldest);
    }
}

void TextureCache::dumpCachedTextureInfo() const {
    unsigned long long bytes = 0;
    for (const auto& kv : m_textures) {
        const Texture* t = kv.second.texture;
        // Counts an atlas image by its own size, so sheet padding and free space are not in the
        // total.
        unsigned long long b = (unsigned long long)t->getPixelsWide() * (unsigned long long)t->getPixelsHigh() * 4;
        bytes += b;
        std::printf("\"%s\" rc=%u %i x %i => %llu KB\n", kv.first.c_str(), t->referenceCount(), t->getPixelsWide(),
                    t->getPixelsHigh(), b / 1024);
    }
    std::printf("TextureCache: %zu textures, %.2f MB\n", m_textures.size(), (double)bytes / (1024.0 * 1024.0));
    Texture::dumpAtlasSheets();
}

}  // namespace eng
