// Shared set-up of the engine tests: one hidden window, a scratch data folder, test images.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Director.h"
#include "FileUtils.h"
#include "Image.h"
#include "RefCounted.h"
#include "View.h"
#include "../support/NeededTool.h"

namespace enginetest {

constexpr int kWinW = 200;
constexpr int kWinH = 150;

// Opens the hidden test window once per process; false when no video driver works.
inline bool openView() {
    eng::View& v = eng::View::instance();
    if (v.isOpen()) return true;
    v.setFrameSize((float)kWinW, (float)kWinH);
    return v.open(true);
}

// A scratch folder for the run, made once, used as the data root.
inline const std::string& scratchRoot() {
    static std::string root = [] {
        char tmpl[] = "/tmp/vorstal-engine-test-XXXXXX";
        const char* d = mkdtemp(tmpl);
        std::string r = d ? d : "/tmp";
        std::system(("mkdir -p '" + r + "/Textures' '" + r + "/Fonts'").c_str());
        return r;
    }();
    return root;
}

// A w x h image of one colour.
inline eng::Image solidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    eng::Image img(w, h);
    for (size_t i = 0; i < img.data().size(); i += 4) {
        img.data()[i] = r;
        img.data()[i + 1] = g;
        img.data()[i + 2] = b;
        img.data()[i + 3] = a;
    }
    return img;
}

// Writes an image as a PNG (with alpha) under the scratch root; returns the data path.
inline std::string writePng(const std::string& dataPath, const eng::Image& img) {
    img.savePng(scratchRoot() + "/" + dataPath, true);
    return dataPath;
}

// Opens the window, points the data root at the scratch folder; afterwards releases the scene,
// the textures and the fonts.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!openView()) VORSTAL_NEEDS("a video driver");
        eng::FileUtils::instance().setSearchRoot(scratchRoot());
    }
    void TearDown() override { eng::Director::instance().shutdown(); }
};

}  // namespace enginetest
