// Texture utilities: rescaled images and textures, and emptying the caches.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "FileUtils.h"
#include "Image.h"
#include "KaTextureUtils.h"
#include "Texture.h"
#include "TextureCache.h"

namespace {

class TextureUtils : public boardtest::BoardTest {};

// A 4 x 2 PNG: left half red, right half blue.
std::string WriteHalvesPng() {
    eng::Image img(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Four bytes per pixel, rows one after another: pixel (1, 1) starts at byte (1 x 4 +
            // 1) x 4 = 20.
            uint8_t* p = &img.data()[((size_t)y * 4 + x) * 4];
            // Green is not written, so the exact colours checked later rely on a new image
            // starting with zero there.
            p[0] = x < 2 ? 255 : 0;
            p[2] = x < 2 ? 0 : 255;
            p[3] = 255;
        }
    std::string path = boardtest::scratchRoot() + "/halves.png";
    img.savePng(path, true);
    return path;
}

TEST_F(TextureUtils, ScaleImageResamplesByTheFactorAndRefusesWhatItCannotMake) {
    const std::string path = WriteHalvesPng();

    // The caller owns the returned image, so each result goes straight into a unique_ptr.
    std::unique_ptr<eng::Image> same(KaTextureUtils::ScaleImage(path, 1.0f));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->width(), 4);
    EXPECT_EQ(same->height(), 2);

    // 4 x 2 becomes 2 x 1. Each new pixel covers source pixels of one colour only, so the result
    // must be pure red and pure blue with no blend at the seam.
    std::unique_ptr<eng::Image> half(KaTextureUtils::ScaleImage(path, 0.5f));
    ASSERT_NE(half, nullptr);
    ASSERT_EQ(half->width(), 2);
    ASSERT_EQ(half->height(), 1);
    EXPECT_EQ(half->pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(half->pixel(1, 0), 0x0000FFFFu);

    // floor(4 x 0.74) = 2, floor(2 x 0.74) = 1; the sizes are floored, not rounded.
    std::unique_ptr<eng::Image> floored(KaTextureUtils::ScaleImage(path, 0.74f));
    ASSERT_NE(floored, nullptr);
    EXPECT_EQ(floored->width(), 2);
    EXPECT_EQ(floored->height(), 1);

    std::string text = boardtest::scratchRoot() + "/not-an-image.png";
    std::ofstream(text) << "not an image";
    struct Refused { const char* what; std::string path; float factor; };
    // A factor of 0.3 still leaves a column, floor(4 x 0.3) = 1, but no row, floor(2 x 0.3) = 0;
    // one empty side is enough for a refusal.
    const Refused refused[] = {
        {"missing file", boardtest::scratchRoot() + "/missing.png", 1.0f},
        {"not an image", text, 1.0f},
        {"scaled to no rows", path, 0.3f},
        {"negative factor", path, -1.0f},
    };
    for (const Refused& r : refused) EXPECT_EQ(KaTextureUtils::ScaleImage(r.path, r.factor), nullptr) << r.what;
}

// Counts at file scope because the destroyer is registered as a plain function, which can carry no
// state of its own.
int s_iDestroyerCalls = 0;
void CountDestroyerCall() { ++s_iDestroyerCalls; }

TEST_F(TextureUtils, ScaledTextureIsCachedUnderTheFilesFullPathUntilTheCachesArePurged) {
    const std::string full = eng::FileUtils::instance().fullPathForFilename(boardtest::kTexture);
    eng::TextureCache& cache = eng::TextureCache::instance();
    // The cache is shared and keyed by path alone, so an entry left from earlier would be returned
    // at its old size instead of a half-size one.
    cache.removeAllTextures();

    eng::Texture* scaled = KaTextureUtils::AddUiImageScaled(boardtest::kTexture, 0.5f);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->getPixelsWide(), boardtest::kTextureSide / 2);
    EXPECT_EQ(scaled->getPixelsHigh(), boardtest::kTextureSide / 2);
    EXPECT_EQ(cache.textureForKey(full), scaled);
    // The cached texture answers whatever the factor.
    EXPECT_EQ(KaTextureUtils::AddUiImageScaled(boardtest::kTexture, 0.25f), scaled);
    EXPECT_EQ(KaTextureUtils::AddUiImageScaled("Textures/NoSuchTexture.png", 0.5f), nullptr);

    s_iDestroyerCalls = 0;
    // Stays registered until replaced, which is why the end of the test sets it back to null.
    KaTextureUtils::SetActorSpriteDestroyer(&CountDestroyerCall);
    KaTextureUtils::PurgeCachesAndDestroyActorSprites();
    // The purge may free the texture, so the pointer in scaled is not used from here on.
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(s_iDestroyerCalls, 1);

    // Rebuilt after the purge at the new factor.
    eng::Texture* rebuilt = KaTextureUtils::AddUiImageScaled(boardtest::kTexture, 0.25f);
    ASSERT_NE(rebuilt, nullptr);
    // A quarter of the side shows the texture was made anew: before the purge the same call
    // returned the half-size one.
    EXPECT_EQ(rebuilt->getPixelsWide(), boardtest::kTextureSide / 4);

    // Without an actor manager bound the purge still empties the cache.
    KaTextureUtils::SetActorSpriteDestroyer(nullptr);
    KaTextureUtils::PurgeCachesAndDestroyActorSprites();
    EXPECT_EQ(cache.count(), 0u);
    // Still 1 from the first purge, so the unbound destroyer was not called again.
    EXPECT_EQ(s_iDestroyerCalls, 1);
}

}  // namespace
