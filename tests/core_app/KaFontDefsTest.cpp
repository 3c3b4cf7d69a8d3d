// The font table: every font the interface names is built and loads as a label.
#include <gtest/gtest.h>

#include "FileUtils.h"
#include "KaFontDefs.h"
#include "KaUtils.h"
#include "Label.h"
#include "View.h"

TEST(KaFontDefs, EveryFontOfTheTableLoads)
{
    ASSERT_TRUE(eng::View::instance().open(true));
    eng::FileUtils::instance().setSearchRoot(VORSTAL_RESOURCES_DIR);
    // The font name goes into the failure message, because the loop would otherwise not tell which
    // entry failed.
    for (const char* font : KaFontDefs::kAllFonts)
    {
        eng::Label* label = eng::Label::create("Vorstal 1984", KaUtils::MakeFontPath(font));
        ASSERT_NE(label, nullptr) << font;
        EXPECT_GT(label->getContentSize().width, 0.0f) << font;
        EXPECT_GT(label->getContentSize().height, 0.0f) << font;
    }
}

TEST(KaFontDefs, DestroyPreloadedFontsEmptiesTheList)
{
    // Static because a member function of a local class cannot use an automatic variable of the
    // enclosing function.
    static int deleted = 0;
    struct Counted : KaFontDefs::PreloadedFont
    {
        ~Counted() override { ++deleted; }
    };
    KaFontDefs::GetPreloadedFonts().Insert(new Counted());
    KaFontDefs::GetPreloadedFonts().Insert(new Counted());
    // The list owns its entries: they are deleted through the base class, so its virtual
    // destructor must reach Counted, once for each of the two.
    KaFontDefs::DestroyPreloadedFonts();
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(KaFontDefs::GetPreloadedFonts().IsEmpty());
    KaFontDefs::DestroyPreloadedFonts(); // an empty list stays empty
    EXPECT_EQ(deleted, 2);
}
