// Frame time of the platform layer with many tinted, rotated sprites (run under Xvfb).
// links: vorstal_engine
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Engine.h"

namespace {

constexpr int kWinW = 1024;
constexpr int kWinH = 768;
constexpr int kTextures = 8;  // several piece images, so the renderer switches textures

// The static initialiser runs once per process, so the runs for the other sprite counts share one
// window and one set of texture files. A failure is remembered as well: each later run then skips
// with the same error instead of trying again.
bool setUpOnce() {
    static bool ok = [] {
        eng::View& v = eng::View::instance();
        v.setFrameSize((float)kWinW, (float)kWinH);
        if (!v.open(false)) return false;
        std::printf("renderer: %s\n", v.rendererName().c_str());
        char tmpl[] = "/tmp/vorstal-bench-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) return false;
        std::string dir = made;
        eng::FileUtils::instance().setSearchRoot(dir);
        for (int t = 0; t < kTextures; ++t) {
            eng::Image img(48, 48);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x) {
                    // Four bytes per pixel, rows of 48 pixels: pixel x = 1, y = 2 starts at byte
                    // (2 * 48 + 1) * 4 = 388.
                    uint8_t* p = &img.data()[((size_t)y * 48 + x) * 4];
                    // A disc of radius 22 around (24, 24), opaque inside and fully transparent
                    // outside, so overlapping sprites show each other through their corners.
                    bool inside = (x - 24) * (x - 24) + (y - 24) * (y - 24) < 22 * 22;
                    p[0] = (uint8_t)(80 + 20 * t);
                    p[1] = (uint8_t)(x * 5);
                    p[2] = (uint8_t)(y * 5);
                    p[3] = inside ? 255 : 0;
                }
            // Loaded from files through the cache, as the game loads its pieces.
            img.savePng(dir + "/bench" + std::to_string(t) + ".png", true);
        }
        return true;
    }();
    return ok;
}

// Spins every sprite a little each frame, as the board's pieces move.
struct Spinner : eng::Node {
    std::vector<eng::Sprite*> sprites;
    void update(float dt) override {
        // The turn scales with the frame time: 90 per second is 1.5 per frame at 1/60 s.
        for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->setRotation(sprites[i]->getRotation() + 90.0f * dt);
    }
};

void BM_SpritesFrame(benchmark::State& state) {
    if (!setUpOnce()) {
        state.SkipWithError("no window");
        return;
    }
    const int count = (int)state.range(0);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::ColorLayer::create(eng::Rgba(20, 30, 40, 255)), -1);
    Spinner* spin = eng::createNode<Spinner>();
    scene->addChild(spin);
    uint32_t seed = 12345;
    // A linear congruential generator that wraps at 32 bits. Its seed is fixed on every call, so
    // runs with the same count lay out the same scene and their times can be compared.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < count; ++i) {
        // Neighbouring sprites take different images: sprite 7 uses bench7.png and sprite 8 starts
        // again at bench0.png. The names are relative to the search root set in setUpOnce.
        eng::Texture* tex = eng::TextureCache::instance().addImage("bench" + std::to_string(i % kTextures) + ".png");
        eng::Sprite* s = eng::Sprite::createWithTexture(tex);
        s->setPosition((float)(next() % kWinW), (float)(next() % kWinH));
        s->setRotation((float)(next() % 360));
        s->setColor(eng::Rgb((uint8_t)(128 + next() % 128), (uint8_t)(128 + next() % 128), (uint8_t)(128 + next() % 128)));
        // 160 to 255, the top of the byte range, so nearly all sprites are partly transparent.
        s->setOpacity((uint8_t)(160 + next() % 96));
        // Scales run from 0.75 to 1.24, in steps of 0.01.
        s->setScale(0.75f + (float)(next() % 50) / 100.0f);
        spin->sprites.push_back(s);
        scene->addChild(s, (int)(next() % 4));
    }
    spin->scheduleUpdate();
    eng::Director& d = eng::Director::instance();
    d.runWithScene(scene);
    d.runFrame(1.0f / 60.0f);  // first frame uploads and warms caches
    for (auto _ : state) d.runFrame(1.0f / 60.0f);
    state.counters["sprites"] = count;
    d.runWithScene(eng::Scene::create());  // releases this scene, keeps the textures
    eng::ReleasePool::instance().drain();
}

}  // namespace

BENCHMARK(BM_SpritesFrame)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
