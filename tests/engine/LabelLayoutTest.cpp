// Label layout: extent, line breaks, word wrap and alignment, and the generated fonts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "BitmapFont.h"
#include "Label.h"
#include "EngineTestSupport.h"

namespace {

// Monospaced test font: every glyph 6 wide advancing 8, line height 12.
void writeMonoFont() {
    // All glyphs may share one solid patch of the page, since these tests measure the layout and
    // never look at pixels.
    enginetest::writePng("Fonts/mono_0.png", enginetest::solidImage(64, 8, 255, 255, 255));
    std::ofstream f(enginetest::scratchRoot() + "/Fonts/mono.fnt");
    f << "info face=\"mono\" size=8\ncommon lineHeight=12 base=9 scaleW=64 scaleH=8 pages=1\n"
         "page id=0 file=\"mono_0.png\"\nchars count=4\n";
    // The loop variable is an int so that the stream writes the code, 97 for 'a', as the format
    // needs; a char would be written as the letter.
    for (int id : {'a', 'b', 'c', ' '})
        f << "char id=" << id << " x=0 y=0 width=" << (id == ' ' ? 0 : 6)
          << " height=8 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n";
    // Pulls b two units closer after a, so "ab" is 8 + 8 - 2 = 14 wide.
    f << "kernings count=1\nkerning first=97 second=98 amount=-2\n";
}

// A width of 0 sets no wrap limit. The expected width is that of the widest line, and the height
// is the line count times 12.
struct LayoutCase {
    const char* name;
    std::string text;
    float width;
    float expectW, expectH;
    int lines;
};

class LabelLayout : public enginetest::EngineTest,
                    public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LabelLayout, ContentSizeIsTheTextExtent) {
    writeMonoFont();
    const LayoutCase& c = GetParam();
    eng::Label* l = eng::Label::create(c.text, "Fonts/mono.fnt", c.width, eng::TextAlign::Left);
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->getContentSize().width, c.expectW);
    EXPECT_FLOAT_EQ(l->getContentSize().height, c.expectH);
    EXPECT_EQ(l->getLineCount(), c.lines);
}

// "ccc ccc" needs 7 * 8 = 56: at limit 40 it breaks and the space takes no room, at exactly 56 it
// still fits. At limit 20 two glyphs (16) fit and a third (24) does not, so six make three lines.
// The last literal is split because the hex escape would otherwise swallow the following c.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelLayout,
    ::testing::Values(LayoutCase{"Empty", "", 0, 0, 0, 0},
                      LayoutCase{"OneLine", "ccc", 0, 24, 12, 1},
                      LayoutCase{"KerningNarrowsAPair", "ab", 0, 14, 12, 1},
                      LayoutCase{"NewlineBreaks", "cc\nccc", 0, 24, 24, 2},
                      LayoutCase{"WrapsAtASpace", "ccc ccc", 40, 24, 24, 2},
                      LayoutCase{"WideEnoughNoWrap", "ccc ccc", 56, 56, 12, 1},
                      LayoutCase{"LongWordBreaksInside", "cccccc", 20, 16, 36, 3},
                      LayoutCase{"UnknownGlyphsTakeNoRoom", "c\xE2\x82\xAC" "c", 0, 16, 12, 1}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

class LabelFonts : public enginetest::EngineTest {};

TEST_F(LabelFonts, AlignmentKeepsTheWidestLineAndLineHeightSpacesLines) {
    writeMonoFont();
    eng::Label* l = eng::Label::create("c\nccc", "Fonts/mono.fnt", 0, eng::TextAlign::Right);
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->getContentSize().width, 24);
    // Setting a line height spaces the lines by it.
    l->setLineHeight(20);
    // Two lines at 20 give 40, where the font's own height of 12 would give 24; the label must lay
    // itself out again after the change.
    EXPECT_FLOAT_EQ(l->getContentSize().height, 40);
    EXPECT_EQ(eng::Label::create("c", "Fonts/missing.fnt"), nullptr);
}

// Parsing works on text alone, so this needs neither window nor files. Each entry breaks one rule,
// and the font is built afresh per case so nothing carries over.
TEST(BitmapFontParse, RejectsMalformedFiles) {
    struct Bad {
        const char* why;
        const char* text;
    } cases[] = {
        {"no common line", "page id=0 file=\"a.png\"\n"},
        {"no page", "common lineHeight=10 base=8\n"},
        {"page outside the folder", "common lineHeight=10 base=8\npage id=0 file=\"../x.png\"\n"},
        {"glyph on a missing page", "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\nchar id=65 page=3\n"},
    };
    for (const Bad& b : cases) {
        eng::BitmapFont f;
        EXPECT_FALSE(f.parse(b.text)) << b.why;
    }
    eng::BitmapFont ok;
    // The good text uses CRLF line ends, which must not spoil the last value of a line. The
    // glyph's numbers all differ, so a mixed-up field would show.
    EXPECT_TRUE(ok.parse("common lineHeight=10 base=8\r\npage id=0 file=\"a.png\"\r\nchar id=65 x=1 y=2 width=3 height=4 "
                         "xoffset=5 yoffset=6 xadvance=7 page=0\r\n"));
    ASSERT_NE(ok.glyph('A'), nullptr);
    EXPECT_EQ(ok.glyph('A')->xadvance, 7);
    EXPECT_EQ(ok.glyph('A')->yoffset, 6);
}

// Every font of the interface's table is generated into the build tree and loads.
TEST_F(LabelFonts, GeneratedFontsLoadAndHaveGlyphs) {
    const char* fonts[] = {
        "StringLiteral_Str437_32pt.fnt", "StringLiteral_Str437_12pt.fnt", "NeutraText-Demi_30_thick_drop_shadow.fnt",
        "old_sans_black_20.fnt",         "NeutraDisplay-Titling_20_thick_drop_shadow.fnt",
        "NeutraDisplay-Titling_30_thick_drop_shadow.fnt", "old_sans_black_30.fnt", "old_sans_black_40.fnt",
        "old_sans_black_48.fnt"};
    // The build supplies this folder as a macro. The full path is passed because the search root
    // points at the scratch folder.
    std::string root = VORSTAL_RESOURCES_DIR;
    for (const char* name : fonts) {
        std::string path = root + "/Fonts/" + name;
        eng::Label* l = eng::Label::create("Player 1: $25", path);
        ASSERT_NE(l, nullptr) << path;
        // Characters without a glyph take no room, so a font lacking them would stay narrow. The
        // limit is loose: 13 characters need to average just over 3 units.
        EXPECT_GT(l->getContentSize().width, 40.0f) << name;
        EXPECT_GT(l->getContentSize().height, 8.0f) << name;
    }
}

}  // namespace
