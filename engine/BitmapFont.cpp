// AngelCode text .fnt parsing and the shared font cache.
#include "BitmapFont.h"

#include <sstream>

#include "FileUtils.h"
#include "TextureCache.h"

namespace eng {

namespace {
// Parses AngelCode text .fnt files into fonts that answer glyph, kerning and page lookups, and
// shares them through this map. On a miss, load reads the text, parses it, then fetches the page
// textures, so a font enters the map only once complete. The key is the resolved full path, and
// the map holds shared pointers, so a font still in use outlives a purge.
std::map<std::string, std::shared_ptr<BitmapFont>>& cache() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> c;
    return c;
}

// The value of key=value in a .fnt line ("" when absent); quoted values lose their quotes.
std::string field(const std::string& line, const char* key) {
    // The space before the key stops "x" from matching inside a longer key that ends in x. For
    // "char id=65" and key "id", " id=" is found at 5 in the padded text, and 5 + 4 - 1 = 8 is the
    // index of "65" in line.
    std::string k = std::string(" ") + key + "=";
    size_t p = (" " + line).find(k);
    if (p == std::string::npos) return "";
    p += k.size() - 1;  // index into line (the leading space was added)
    if (p >= line.size()) return "";
    if (line[p] == '"') {
        size_t e = line.find('"', p + 1);
        return line.substr(p + 1, e == std::string::npos ? std::string::npos : e - p - 1);
    }
    size_t e = line.find_first_of(" \t\r", p);
    return line.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

int intField(const std::string& line, const char* key, int fallback = 0) {
    std::string v = field(line, key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // When strtol consumes nothing, end stays at the start and the fallback is used; "12abc" gives
    // 12.
    return end == v.c_str() ? fallback : (int)n;
}

bool startsWith(const std::string& s, const char* word) {
    size_t n = std::char_traits<char>::length(word);
    // The separator check keeps "chars count=95" from being read as a "char" line.
    return s.compare(0, n, word) == 0 && (s.size() == n || s[n] == ' ' || s[n] == '\t');
}
}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& path) {
    std::string full = FileUtils::instance().fullPathForFilename(path);
    auto it = cache().find(full);
    if (it != cache().end()) return it->second;
    std::string text;
    if (!FileUtils::instance().getFileText(full, text)) return nullptr;
    auto font = std::make_shared<BitmapFont>();
    font->m_path = full;
    if (!font->parse(text)) return nullptr;
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so dir is empty.
    std::string dir = full.substr(0, full.find_last_of('/') + 1);
    for (const std::string& f : font->m_pageFiles) {
        Texture* t = TextureCache::instance().addImage(dir + f);
        // Returning here destroys the font, whose destructor releases the pages retained so far.
        // Failures are not cached, so a later load tries again.
        if (!t) return nullptr;
        t->retain();
        font->m_pages.push_back(t);
    }
    cache()[full] = font;
    return font;
}

void BitmapFont::purgeCache() { cache().clear(); }

BitmapFont::~BitmapFont() {
    for (Texture* t : m_pages) t->release();
}

bool BitmapFont::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    bool sawCommon = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (startsWith(line, "common")) {
            m_lineHeight = intField(line, "lineHeight");
            m_base = intField(line, "base");
            sawCommon = true;
        } else if (startsWith(line, "page")) {
            int id = intField(line, "id", -1);
            std::string file = field(line, "file");
            // Page files sit beside the .fnt; a name that climbs out of the folder is refused.
            if (id < 0 || id > 255 || file.empty() || file.find("..") != std::string::npos || file[0] == '/') return false;
            // Ids may arrive in any order; the vector grows to fit, at most 256 entries, and gaps
            // stay empty until the check after the loop rejects them.
            if ((int)m_pageFiles.size() <= id) m_pageFiles.resize((size_t)id + 1);
            m_pageFiles[(size_t)id] = file;
        } else if (startsWith(line, "char")) {
            FontGlyph g;
            int id = intField(line, "id", -1);
            if (id < 0) continue;
            g.x = intField(line, "x");
            g.y = intField(line, "y");
            g.width = intField(line, "width");
            g.height = intField(line, "height");
            g.xoffset = intField(line, "xoffset");
            g.yoffset = intField(line, "yoffset");
            g.xadvance = intField(line, "xadvance");
            g.page = intField(line, "page");
            m_glyphs[(uint32_t)id] = g;
        } else if (startsWith(line, "kerning")) {
            uint32_t a = (uint32_t)intField(line, "first"), b = (uint32_t)intField(line, "second");
            // Packs the ordered pair into one key, first in the high 32 bits, so (65, 86) and (86,
            // 65) are separate entries. A repeated pair keeps the last amount.
            m_kerning[((uint64_t)a << 32) | b] = intField(line, "amount");
        }
    }
    if (!sawCommon || m_lineHeight <= 0 || m_pageFiles.empty()) return false;
    for (const std::string& f : m_pageFiles)
        if (f.empty()) return false;
    // Checked after the loop because a char line may come before its page line.
    for (const auto& kv : m_glyphs)
        if (kv.second.page < 0 || kv.second.page >= (int)m_pageFiles.size()) return false;
    return true;
}

const FontGlyph* BitmapFont::glyph(uint32_t cp) const {
    auto it = m_glyphs.find(cp);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(uint32_t first, uint32_t second) const {
    auto it = m_kerning.find(((uint64_t)first << 32) | second);
    return it == m_kerning.end() ? 0 : it->second;
}

Texture* BitmapFont::page(int i) const { return i >= 0 && i < (int)m_pages.size() ? m_pages[(size_t)i] : nullptr; }

}  // namespace eng
