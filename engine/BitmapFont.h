// AngelCode text .fnt bitmap fonts: glyph metrics, kerning and PNG pages.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Texture.h"

namespace eng {

// One glyph of a bitmap font, in page pixels (y down).
struct FontGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

// A parsed .fnt file with its page textures.
class BitmapFont {
public:
    // The font of a data path (resolved by FileUtils), loaded once and shared; null when the
    // file or one of its pages cannot be read, or it is not a text .fnt.
    static std::shared_ptr<BitmapFont> load(const std::string& path);
    // Drops the shared fonts (labels keep theirs alive).
    static void purgeCache();
    // Parses .fnt text; false on malformed text. Pages are not loaded.
    bool parse(const std::string& text);

    // The glyph of a code point, or null.
    const FontGlyph* glyph(uint32_t codepoint) const;
    // The kerning between two code points (0 when none).
    int kerning(uint32_t first, uint32_t second) const;
    // Distance between baselines in pixels.
    int lineHeight() const { return m_lineHeight; }
    // Distance from the top of a line to the baseline.
    int base() const { return m_base; }
    // Page file names as the .fnt gives them.
    const std::vector<std::string>& pageFiles() const { return m_pageFiles; }
    // The texture of a page, or null.
    Texture* page(int i) const;
    // The full path of the .fnt file.
    const std::string& path() const { return m_path; }
    ~BitmapFont();

private:
    std::string m_path;
    int m_lineHeight = 0;
    int m_base = 0;
    std::map<uint32_t, FontGlyph> m_glyphs;
    std::map<uint64_t, int> m_kerning;
    std::vector<std::string> m_pageFiles;
    std::vector<Texture*> m_pages;
};

}  // namespace eng
