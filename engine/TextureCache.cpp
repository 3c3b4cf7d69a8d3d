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

Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string full = FileUtils::instance().fullPathForFilename(path);
    if (Texture* t = textureForKey(full)) return t;
    SDL_Surface* s = IMG_Load(full.c_str());
    if (!s) return nullptr;
    // Small images share atlas sheets, so a board of many pieces draws without texture switches.
    Texture* t = Texture::createInAtlas(s);
    if (!t) t = Texture::createWithSurface(s, true);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    addTexture(full, t);
    return t;
}

void TextureCache::addTexture(const std::string& key, Texture* tex) {
    if (!tex) return;
    tex->retain();
    tex->setKey(key);
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second->release();
        it->second = tex;
    } else {
        m_textures.emplace(key, tex);
    }
}

Texture* TextureCache::textureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end()) return;
    it->second->release();
    m_textures.erase(it);
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture*> old;
    old.swap(m_textures);
    for (auto& kv : old) kv.second->release();
}

size_t TextureCache::removeUnusedTextures() {
    size_t freed = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        Texture* t = it->second;
        // Atlas images stay: their sheet space is not handed out again.
        if (t->referenceCount() == 1 && !t->isInAtlas()) {
            freed += (size_t)t->getPixelsWide() * (size_t)t->getPixelsHigh() * 4;
            t->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    return freed;
}

void TextureCache::endOfFrame() {
    if (!m_purgeAfterFrame) return;
    m_purgeAfterFrame = false;
    removeUnusedTextures();
}

void TextureCache::dumpCachedTextureInfo() const {
    unsigned long long bytes = 0;
    for (const auto& kv : m_textures) {
        const Texture* t = kv.second;
        unsigned long long b = (unsigned long long)t->getPixelsWide() * (unsigned long long)t->getPixelsHigh() * 4;
        bytes += b;
        std::printf("\"%s\" rc=%u %i x %i => %llu KB\n", kv.first.c_str(), t->referenceCount(), t->getPixelsWide(),
                    t->getPixelsHigh(), b / 1024);
    }
    std::printf("TextureCache: %zu textures, %.2f MB\n", m_textures.size(), (double)bytes / (1024.0 * 1024.0));
}

}  // namespace eng
