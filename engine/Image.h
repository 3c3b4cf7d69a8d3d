// An RGBA image in memory: load, resample, save as PNG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// RGBA8 pixels, rows from the top.
class Image {
public:
    Image() = default;
    // A blank (transparent black) image.
    Image(int width, int height);

    // Decodes a PNG or JPG file (any path); false when it cannot be read.
    bool loadFile(const std::string& path);
    // Decodes an image held in memory; false on bad data.
    bool loadMemory(const void* data, size_t size);
    // Writes a PNG; withAlpha false writes RGB. False on failure.
    bool savePng(const std::string& path, bool withAlpha = false) const;
    // A copy resampled by nearest neighbour to w x h.
    Image scaledNearest(int w, int h) const;

    // Width in pixels.
    int width() const { return m_width; }
    // Height in pixels.
    int height() const { return m_height; }
    // True when the image holds no pixels.
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    // The pixel bytes, 4 per pixel, rows from the top.
    std::vector<uint8_t>& data() { return m_data; }
    // The pixel bytes, 4 per pixel, rows from the top.
    const std::vector<uint8_t>& data() const { return m_data; }
    // One pixel as 0xRRGGBBAA (x from the left, y from the top).
    uint32_t pixel(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_data;
};

}  // namespace eng
