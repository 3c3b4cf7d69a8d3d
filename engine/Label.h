// A bitmap-font label: AngelCode text .fnt with PNG pages, alignment, word wrap, line height.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Node.h"
#include "Texture.h"

namespace eng {

// Horizontal alignment of the lines of a label within its widest line.
enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class BitmapFont;

// Draws text from a bitmap font. Content size = the text's extent (widest line x lines).
class Label : public Node {
public:
    // A label of the text in the font (data path of the .fnt); width > 0 wraps words at that
    // width; null when the font cannot be loaded.
    static Label* create(const std::string& text, const std::string& fontPath, float width = 0.0f,
                         TextAlign align = TextAlign::Left, Vec2 imageOffset = Vec2());
    Label();
    ~Label() override;

    // Initialises as create does.
    virtual bool initWithString(const std::string& text, const std::string& fontPath, float width = 0.0f,
                                TextAlign align = TextAlign::Left, Vec2 imageOffset = Vec2());

    // Replaces the text (UTF-8; "\n" breaks lines).
    void setString(const std::string& text);
    // The text.
    const std::string& getString() const { return m_text; }
    // The wrap width (0: no wrapping).
    void setWidth(float width);
    // The wrap width.
    float getWidth() const { return m_width; }
    // Alignment of the lines.
    void setAlignment(TextAlign align);
    // Alignment of the lines.
    TextAlign getAlignment() const { return m_align; }
    // Distance between baselines in points (default: the font's line height).
    void setLineHeight(float h);
    // Distance between baselines in points.
    float getLineHeight() const;
    // Number of laid-out lines.
    int getLineCount() const { return m_lines; }
    // The font's file path (full path).
    const std::string& getFontPath() const;

    void draw() override;

private:
    void layout();

    std::shared_ptr<BitmapFont> m_font;
    std::string m_text;
    float m_width = 0.0f;
    TextAlign m_align = TextAlign::Left;
    Vec2 m_imageOffset;
    float m_lineHeight = -1.0f;
    int m_lines = 0;
    // Glyph quads by page: source rectangles (page pixels, y down) and label-space rectangles.
    std::vector<std::vector<Rect>> m_src;
    std::vector<std::vector<Rect>> m_dest;
};

}  // namespace eng
