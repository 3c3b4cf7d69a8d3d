// The text entry: editing through the text-input device, the initial text, the length limit,
// the text label and the blinking caret.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GuiControlTestSupport.h"
#include "KaGuiAnimTextEntry.h"
#include "KaInputVirtualKeyboard.h"
#include "KaLabelBmFont.h"
#include "TextInput.h"

using namespace guitest;

namespace {

const eng::Vec2 kAt(100, 75);
const eng::Vec2 kInside(120, 80);
const eng::Vec2 kOutside(10, 10);
constexpr float kW = 150, kH = 40;

struct EntryTest : ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        KaInputVirtualKeyboard::CreateInstance();
    }
    void TearDown() override {
        host.reset();
        KaInputVirtualKeyboard::DeleteInstance();
        ControlTest::TearDown();
    }
    // As the game-name window builds its entry: set up, added, sized by its owner.
    KaGuiAnimTextEntry* Make(const char* initial = "Initial") {
        KaGuiAnimTextEntry* e = new KaGuiAnimTextEntry;
        e->Setup(initial, boardtest::kFont);
        host->Add(e, parent);
        e->SetSize(kW, kH);
        e->SetLocalPosition(kAt.x, kAt.y);
        return e;
    }
    KaGuiAnimTextEntry* Editing(const char* initial = "Initial") {
        KaGuiAnimTextEntry* e = Make(initial);
        ShowNow(e);
        Touches in{kInside};
        EXPECT_TRUE(e->OnTouchesUp(in.List()));
        return e;
    }
    static void Type(const char* text) { g_pKaInputVirtualKeyboard->insertText(text, std::strlen(text)); }
    static void Back() { g_pKaInputVirtualKeyboard->deleteBackward(); }
};

}  // namespace

// A tap inside while shown attaches the device; the first character replaces the initial text;
// "\n" ends editing and lets the device go.
TEST_F(EntryTest, TapEditsAndReturnEnds) {
    KaGuiAnimTextEntry* e = Make();
    EXPECT_EQ(e->GetText(), "Initial");
    EXPECT_EQ(e->GetMaxLength(), 128u);
    Touches in{kInside}, out{kOutside};
    e->Update(0.01f);
    EXPECT_FALSE(e->OnTouchesUp(in.List()));  // hidden
    ShowNow(e);
    EXPECT_FALSE(e->OnTouchesUp(out.List()));
    EXPECT_FALSE(e->IsEditing());
    EXPECT_TRUE(e->OnTouchesUp(in.List()));
    EXPECT_TRUE(e->IsEditing());
    EXPECT_EQ(eng::TextInput::attached(), g_pKaInputVirtualKeyboard);
    Type("ab");
    EXPECT_EQ(e->GetText(), "ab");
    EXPECT_FALSE(e->IsShowingInitialText());
    EXPECT_EQ(e->GetTextLabel()->getString(), "ab");
    // A tap elsewhere keeps editing.
    EXPECT_FALSE(e->OnTouchesUp(out.List()));
    EXPECT_TRUE(e->IsEditing());
    Type("\n");
    EXPECT_FALSE(e->IsEditing());
    EXPECT_EQ(eng::TextInput::attached(), nullptr);
    EXPECT_EQ(e->GetText(), "ab");
}

// Every text listener hears the device: an entry that is not being edited types nothing.
TEST_F(EntryTest, OnlyTheEditedEntryTakesText) {
    KaGuiAnimTextEntry* idle = Make("Other");
    KaGuiAnimTextEntry* e = Editing();
    Type("x");
    Back();
    EXPECT_EQ(e->GetText(), "");
    EXPECT_EQ(idle->GetText(), "Other");
    EXPECT_TRUE(idle->IsShowingInitialText());
}

TEST_F(EntryTest, MaximumLengthDropsExtraCharacters) {
    KaGuiAnimTextEntry* e = Make();
    e->SetMaxLength(20);
    ShowNow(e);
    Touches in{kInside};
    ASSERT_TRUE(e->OnTouchesUp(in.List()));
    Type("abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(e->GetText(), "abcdefghijklmnopqrst");
    Type("z");
    EXPECT_EQ(e->GetText().size(), 20u);
    Back();
    Type("z");
    EXPECT_EQ(e->GetText(), "abcdefghijklmnopqrsz");
}

// Delete-backward on the initial text empties it at once; "\n" on an empty entry brings the
// initial text back; without clear on first edit, typing appends to the initial text.
TEST_F(EntryTest, InitialTextComesAndGoes) {
    KaGuiAnimTextEntry* e = Editing();
    Back();
    EXPECT_EQ(e->GetText(), "");
    EXPECT_FALSE(e->IsShowingInitialText());
    Back();  // nothing left to delete
    EXPECT_EQ(e->GetText(), "");
    Type("\n");
    EXPECT_EQ(e->GetText(), "Initial");
    EXPECT_TRUE(e->IsShowingInitialText());

    KaGuiAnimTextEntry* keep = Make("Name");
    keep->SetClearOnFirstEdit(false);
    e->Deinit();  // leaves the device to the next entry
    ShowNow(keep);
    Touches in{kInside};
    ASSERT_TRUE(keep->OnTouchesUp(in.List()));
    Type("s");
    EXPECT_EQ(keep->GetText(), "Names");
    Back();
    Back();
    EXPECT_EQ(keep->GetText(), "Nam");
    keep->Clear();
    EXPECT_EQ(keep->GetText(), "");
}

// Only printable ASCII is typed: the bytes of other characters, tabs and controls are dropped,
// so the length limit counts characters the fonts can draw.
TEST_F(EntryTest, TypesOnlyPrintableAscii) {
    KaGuiAnimTextEntry* e = Editing();
    Type("a\xC3\xA9\tb\x7F~ ");  // "a", e acute, tab, "b", delete, "~", space
    EXPECT_EQ(e->GetText(), "ab~ ");
    e->SetMaxLength(5);
    Type("\xE2\x82\xAC" "cd");  // euro sign, then "c", "d": only "c" still fits
    EXPECT_EQ(e->GetText(), "ab~ c");
}

// A new initial text replaces what was typed and is shown until the next edit.
TEST_F(EntryTest, ResetTextShowsTheNewInitialText) {
    KaGuiAnimTextEntry* e = Editing();
    Type("typed");
    e->ResetText("fresh");
    EXPECT_EQ(e->GetText(), "fresh");
    EXPECT_TRUE(e->IsShowingInitialText());
    Type("x");
    EXPECT_EQ(e->GetText(), "x");
}

// A hide ends editing and lets the device go; the entry hears nothing once deinitialised.
TEST_F(EntryTest, HideAndDeinitLetTheDeviceGo) {
    KaGuiAnimTextEntry* e = Editing();
    e->HandleMessage(KaGuiMessage::Hide());
    EXPECT_FALSE(e->IsEditing());
    EXPECT_EQ(e->GetVisibility(), KaGuiAnim::kDisappearing);
    EXPECT_EQ(eng::TextInput::attached(), nullptr);
    Type("q");
    EXPECT_EQ(e->GetText(), "Initial");
    host->MarkForDeletion(e);
    host->Flush();
    Type("q");  // no listener left behind
    Back();
}

// The text label: made by the first update at z 229000, left (anchor 0, 0.5 at the left edge) or
// centred; opaque only while shown. The caret follows the text and blinks every 0.5 s.
TEST_F(EntryTest, TextLabelAndCaret) {
    const std::uint32_t alignments[] = {KaGuiAnimTextEntry::kAlignLeft, KaGuiAnimTextEntry::kAlignCentre};
    for (std::uint32_t align : alignments) {
        KaGuiAnimTextEntry* e = Make();
        e->SetAlignment(align);
        EXPECT_EQ(e->GetTextLabel(), nullptr);
        e->Update(0.01f);
        KaLabelBmFont* text = e->GetTextLabel();
        KaLabelBmFont* caret = e->GetCaretLabel();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(caret, nullptr);
        EXPECT_EQ(text->getZOrder(), KaGuiAnimTextEntry::kZTextEntry);
        EXPECT_EQ(text->getOpacity(), 0);
        EXPECT_FALSE(caret->isVisible());
        const bool centre = align == KaGuiAnimTextEntry::kAlignCentre;
        EXPECT_FLOAT_EQ(text->getAnchorPoint().x, centre ? 0.5f : 0.0f);
        EXPECT_FLOAT_EQ(text->getAnchorPoint().y, 0.5f);
        EXPECT_FLOAT_EQ(text->getPosition().x, centre ? kAt.x : kAt.x - kW / 2);
        EXPECT_FLOAT_EQ(text->getPosition().y, kAt.y);

        ShowNow(e);
        Touches in{kInside};
        ASSERT_TRUE(e->OnTouchesUp(in.List()));
        Type("abc");
        e->Update(0.3f);
        EXPECT_EQ(text->getOpacity(), 255);
        EXPECT_TRUE(caret->isVisible());
        EXPECT_EQ(caret->getOpacity(), 255);
        EXPECT_EQ(caret->getString(), " ");
        const float textW = text->getContentSize().width;
        ASSERT_GT(textW, 0.0f);
        EXPECT_FLOAT_EQ(caret->getPosition().x, centre ? kAt.x + textW / 2 : kAt.x - kW / 2 + textW);
        e->Update(0.3f);
        EXPECT_EQ(caret->getString(), "_");
        e->Update(0.3f);
        EXPECT_EQ(caret->getString(), "_");
        e->Update(0.3f);
        EXPECT_EQ(caret->getString(), " ");
        Type("\n");
        e->Update(0.01f);
        EXPECT_FALSE(caret->isVisible());
        e->Deinit();
    }
}
