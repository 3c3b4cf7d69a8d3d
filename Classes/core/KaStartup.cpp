// Start-up settings read by the process entry and the root scene, and the texture scaler.
#include "KaStartup.h"

#include "RyString.h"

float g_fKaTextureScaler = 1.0f;

namespace
{
// Raises a side to its smallest value, or else limits it to the largest; then a multiple of 4.
int ClampSide(int value, int smallest, int largest)
{
    if (value < smallest)
        value = smallest;
    else if (value > largest)
        value = largest;
    while (value % 4 != 0)
        --value;
    return value;
}
} // namespace

namespace KaStartup
{
WindowSize WindowSizeFromSettings(const BoConfig::Line* resolution, int largestWidth, int largestHeight)
{
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    if (resolution != nullptr)
    {
        width = BoConfig::ParseIntWord(resolution, 1);
        height = BoConfig::ParseIntWord(resolution, 2);
    }
    return WindowSize{ClampSide(width, kDefaultWidth, largestWidth), ClampSide(height, kDefaultHeight, largestHeight)};
}

float TextureScalerFromSettings(const BoConfig::Line* line, float current)
{
    if (line == nullptr)
        return current;
    const float value = BoConfig::ParseFloat(line);
    return value > 0.0f ? value : current;
}

std::uint32_t StartStateFromSettings(const BoConfig::Line* line)
{
    const char* word = line != nullptr ? line->GetWord(1) : nullptr;
    return RyHashString(word != nullptr ? word : "");
}
} // namespace KaStartup
