// Bitmap-font labels: UTF-8 text laid out in lines with word wrap and alignment.
#include "Label.h"

#include <cmath>

#include "BitmapFont.h"
#include "Draw.h"

namespace eng {

namespace {

// Decodes UTF-8; a malformed byte becomes U+FFFD so a bad string still lays out.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = (unsigned char)s[i];
        uint32_t cp;
        int extra;
        // The high bits of the first byte tell how many continuation bytes follow; its low bits
        // start the code point.
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The text ends inside a sequence: one U+FFFD stands for the whole cut-off tail.
        if (i + (size_t)extra >= n) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = (unsigned char)s[i + (size_t)k];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the first byte is skipped, so the byte that broke the sequence is decoded again
            // by itself: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += (size_t)extra + 1;
    }
    return out;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontPath, float width, TextAlign align,
                     Vec2 imageOffset) {
    Label* l = new Label();
    if (l->initWithString(text, fontPath, width, align, imageOffset)) {
        l->autorelease();
        return l;
    }
    // The label has not been autoreleased yet, so a failed one is deleted directly.
    delete l;
    return nullptr;
}

// With a centred anchor the label's position is the middle of its text, and stays so when the text
// changes size.
Label::Label() { m_anchor = Vec2(0.5f, 0.5f); }

Label::~Label() = default;

bool Label::initWithString(const std::string& text, const std::string& fontPath, float width, TextAlign align,
                           Vec2 imageOffset) {
    if (!init()) return false;
    m_font = BitmapFont::load(fontPath);
    if (!m_font) return false;
    m_text = text;
    m_width = width;
    m_align = align;
    m_imageOffset = imageOffset;
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    layout();
}

void Label::setWidth(float width) {
    m_width = width;
    layout();
}

void Label::setAlignment(TextAlign align) {
    m_align = align;
    layout();
}

void Label::setLineHeight(float h) {
    m_lineHeight = h;
    layout();
}

float Label::getLineHeight() const {
    // Zero or a negative height, such as the initial -1, selects the font's own line height.
    if (m_lineHeight > 0.0f) return m_lineHeight;
    return m_font ? (float)m_font->lineHeight() : 0.0f;
}

const std::string& Label::getFontPath() const {
    // Static, so the returned reference stays valid for a label without a font.
    static const std::string none;
    return m_font ? m_font->path() : none;
}

// Rebuilds everything from the text: decodes it, splits it into lines, measures them, then places
// one quad per visible glyph, grouped by font page. Each setter that changes the result must call
// it, since draw only replays the stored quads.
void Label::layout() {
    m_src.clear();
    m_dest.clear();
    m_lines = 0;
    if (!m_font) return;
    const BitmapFont& f = *m_font;
    std::vector<uint32_t> cps = decodeUtf8(m_text);

    // The pen movement for cp after prev. A prev of 0 marks a line start, where no kerning
    // applies; a character without a glyph has no width.
    auto advance = [&](uint32_t prev, uint32_t cp) -> float {
        const FontGlyph* g = f.glyph(cp);
        return (float)((g ? g->xadvance : 0) + (prev ? f.kerning(prev, cp) : 0));
    };
    // Lines as ranges of code points; wrapping breaks at spaces, or inside a word wider than the line.
    std::vector<std::vector<uint32_t>> lines;
    std::vector<uint32_t> cur;
    float curW = 0.0f;
    size_t i = 0;
    // Closes the current line. An empty one is stored too, so blank lines keep their height.
    auto flush = [&] {
        while (!cur.empty() && cur.back() == ' ') cur.pop_back();
        lines.push_back(cur);
        cur.clear();
        curW = 0.0f;
    };
    while (i < cps.size()) {
        uint32_t cp = cps[i];
        if (cp == '\n') {
            flush();
            ++i;
            continue;
        }
        // Without a wrap width, only newlines end a line.
        if (m_width <= 0.0f) {
            curW += advance(cur.empty() ? 0 : cur.back(), cp);
            cur.push_back(cp);
            ++i;
            continue;
        }
        // The next word (with the spaces before it).
        size_t j = i;
        while (j < cps.size() && cps[j] == ' ') ++j;
        while (j < cps.size() && cps[j] != ' ' && cps[j] != '\n') ++j;
        // Measured as a continuation of the current line, so the spaces before the word and the
        // kerning with the last character count.
        float w = 0.0f;
        uint32_t prev = cur.empty() ? 0 : cur.back();
        for (size_t k = i; k < j; ++k) {
            w += advance(prev, cps[k]);
            prev = cps[k];
        }
        // An empty line accepts the word even when it is too wide; otherwise the loop would make
        // no progress.
        if (curW + w <= m_width || cur.empty()) {
            if (cur.empty() && w > m_width) {
                // A word wider than the line: as many characters as fit, at least one.
                size_t k = i;
                while (k < j && cps[k] == ' ') ++k;  // leading spaces vanish at a line start
                float lw = 0.0f;
                uint32_t p = 0;
                size_t start = k;
                // The first character is taken whatever its width. With unkerned glyphs 10 wide
                // and a wrap width of 25, "abcdef" becomes "ab", "cd" and "ef".
                while (k < j && (k == start || lw + advance(p, cps[k]) <= m_width)) {
                    lw += advance(p, cps[k]);
                    p = cps[k];
                    cur.push_back(cps[k]);
                    ++k;
                }
                curW = lw;
                i = k;
                // The line is closed only if part of the word remains; otherwise it stays open for
                // the next word.
                if (i < j) flush();
                continue;
            }
            for (size_t k = i; k < j; ++k) {
                if (cur.empty() && cps[k] == ' ') continue;
                curW += advance(cur.empty() ? 0 : cur.back(), cps[k]);
                cur.push_back(cps[k]);
            }
            i = j;
        } else {
            // The word does not fit, so i is left on its first letter and the loop tries it again
            // on an empty line. With glyphs 10 wide and a limit of 50, "aaa bbb" needs 70 and
            // breaks at the space.
            flush();
            while (i < cps.size() && cps[i] == ' ') ++i;
        }
    }
    // A final newline adds an empty last line, so "a\n" has two lines. Empty text has none and
    // gets a height of 0.
    if (!cur.empty() || cps.empty() || cps.back() == '\n') {
        if (!cps.empty() || !cur.empty()) flush();
    }

    // Widths without trailing spaces; the widest line is the content width.
    std::vector<float> widths;
    float maxW = 0.0f;
    for (const auto& line : lines) {
        // Measured again because flush dropped trailing spaces that curW had counted.
        float w = 0.0f;
        uint32_t prev = 0;
        for (uint32_t cp : line) {
            w += advance(prev, cp);
            prev = cp;
        }
        widths.push_back(w);
        if (w > maxW) maxW = w;
    }
    float lh = getLineHeight();
    m_lines = (int)lines.size();
    float height = lh * (float)m_lines;
    setContentSize(Size(maxW, height));

    for (size_t li = 0; li < lines.size(); ++li) {
        float shift = 0.0f;
        if (m_align == TextAlign::Center) shift = std::floor((maxW - widths[li]) / 2.0f);
        if (m_align == TextAlign::Right) shift = maxW - widths[li];
        float pen = shift;
        // Label space has y up, so the first line starts at the full height: three lines of 20
        // have their tops at 60, 40 and 20.
        float lineTop = height - lh * (float)li;
        uint32_t prev = 0;
        for (uint32_t cp : lines[li]) {
            const FontGlyph* g = f.glyph(cp);
            if (!g) {
                // The pen stays put, but the character still counts as the kerning partner of the
                // next one, as in the measuring pass.
                prev = cp;
                continue;
            }
            if (prev) pen += (float)f.kerning(prev, cp);
            // Glyphs without pixels, such as a usual space, get no quad but still move the pen
            // below.
            if (g->width > 0 && g->height > 0) {
                // Both lists grow together and stay parallel: entry n of a page in m_src belongs
                // to entry n in m_dest. Pages passed over stay empty.
                if ((int)m_src.size() <= g->page) {
                    m_src.resize((size_t)g->page + 1);
                    m_dest.resize((size_t)g->page + 1);
                }
                m_src[(size_t)g->page].push_back(Rect((float)g->x + m_imageOffset.x, (float)g->y + m_imageOffset.y,
                                                      (float)g->width, (float)g->height));
                // yoffset counts down from the line top, while the rectangle starts at its lower
                // edge: line top 60, yoffset 4 and height 12 give y = 44.
                float top = lineTop - (float)g->yoffset;
                m_dest[(size_t)g->page].push_back(
                    Rect(pen + (float)g->xoffset, top - (float)g->height, (float)g->width, (float)g->height));
            }
            pen += (float)g->xadvance;
            prev = cp;
        }
    }
}

void Label::draw() {
    if (!m_font) return;
    Rgba c(m_color.r, m_color.g, m_color.b, m_opacity);
    // One call per font page, because the quads of a call share one texture.
    for (size_t p = 0; p < m_src.size(); ++p)
        draw::texturedRects(m_font->page((int)p), m_src[p].data(), m_dest[p].data(), (int)m_src[p].size(), m_worldCache,
                            c);
}

}  // namespace eng
