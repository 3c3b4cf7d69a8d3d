// Start-up settings read by the process entry and the root scene, and the texture scaler.
#pragma once

#include <cstdint>

#include "BoConfig.h"

namespace KaStartup
{
// The window when no setting asks for more; also the smallest window a setting can ask for.
constexpr int kDefaultWidth = 480;
constexpr int kDefaultHeight = 320;

struct WindowSize
{
    int width;
    int height;
};

// The window size from an "iResolution" line (null when no layer has the key): word 1 is the
// width, word 2 the height (a missing or non-numeric word reads 0). Each side is raised to the
// default or else limited to the largest size, then lowered to a multiple of 4.
WindowSize WindowSizeFromSettings(const BoConfig::Line* resolution, int largestWidth, int largestHeight);

// The texture scaler from an "fTextureScaler" line: word 1 as a float, or the current value when
// there is no line. A value of 0 or below (or not a number) keeps the current value, since
// sprite scales are divided by it.
float TextureScalerFromSettings(const BoConfig::Line* line, float current);

// The name hash of the start state asked for by a "SkipToState" line (0 when none).
std::uint32_t StartStateFromSettings(const BoConfig::Line* line);
} // namespace KaStartup

// Divides the scale of every freshly built board sprite; 1.0 unless the settings say otherwise.
extern float g_fKaTextureScaler;
