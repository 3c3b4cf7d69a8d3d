// The title screen's build text, half opaque, ending near the bottom-right corner.
#pragma once

#include "KaWatermark.h"

class KaWatermarkBuildNumber : public KaWatermark
{
public:
    static constexpr const char* kBuildText = "Build: c1081/e130";
    // Design x of the text's right end, times the width factor.
    static constexpr float kDesignRightX = 1015.0f;
    // Below the in-game fader, so a fade covers it.
    static constexpr int kBuildZOrder = 240000;

    void Init(eng::Node* parent) override;
};
