// The setup windows: new or continue, create or join, and the seat page with its five combos.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "KaGuiAnimButton.h"
#include "KaGuiAnimComboButton.h"
#include "KaGuiAnimWinCreateOrJoinGame.h"
#include "KaGuiAnimWinNewOrLoadGame.h"
#include "KaGuiAnimWinSetupPlayers.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"
#include "Texture.h"

using namespace guitest;

namespace {

// Windows are added at top level of m_Manager and share one recorder, which keeps the hashes of
// the named events in the order they arrive. A test that checks a single action therefore clears
// the recorder first, or it would also see events from earlier steps and other windows.
struct SetupWindowTest : ManagerTest {
    template <class W> W* Add() {
        // The manager gives the window its id inside AddGui; 0 would mean the element was refused,
        // and then no lookup could find it. The listener is attached afterwards, so only events
        // raised after that point are recorded.
        W* w = new W;
        EXPECT_NE(m_Manager.AddGui(w, nullptr), 0u);
        w->AddListener(&recorder);
        return w;
    }
    KaGuiAnimButton* Button(std::uint32_t id) {
        KaGui* g = m_Manager.FindGui(id);
        return g ? g->AsAnimButton() : nullptr;
    }
    // Seats count from 1. The window only hands out the combo's id, and the manager turns that id
    // into the element, so a null result can also mean the window gave an id that resolves to
    // nothing.
    KaGuiAnimComboButton* Combo(KaGuiAnimWinSetupPlayers* w, int seat) {
        KaGui* g = m_Manager.FindGui(w->GetSeatComboId(seat));
        return g ? g->AsAnimComboButton() : nullptr;
    }
    // Sends the report a clicked button would send, with the button's id as sender, straight to
    // the window. No touch, press animation or visibility is involved, so this tests only how the
    // window maps a sender to an event.
    void Click(KaGui* w, std::uint32_t id) { w->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonClicked, id)); }
    // The design place and image of a button: its local offset and its up image's file.
    void ExpectButton(std::uint32_t id, float x, float y, const std::string& image) {
        KaGuiAnimButton* b = Button(id);
        // An ASSERT in a helper leaves only the helper: the calling test goes on with its next
        // step after a missing button.
        ASSERT_NE(b, nullptr) << image;
        EXPECT_FLOAT_EQ(b->GetLocalPosition().x, x) << image;
        EXPECT_FLOAT_EQ(b->GetLocalPosition().y, y) << image;
        ASSERT_NE(b->GetUpSprite(), nullptr) << image;
        // The key is searched for "Textures/" plus the file name rather than compared whole, so
        // whatever stands before that folder does not matter.
        const std::string key = b->GetUpSprite()->getTexture()->key();
        EXPECT_NE(key.find("Textures/" + image), std::string::npos) << key;
        EXPECT_EQ(b->GetClickSound(), KaGuiAnimButton::kClickSound);
        EXPECT_EQ(b->GetPressStyle(), KaGuiAnimButton::kPressShrink);
    }
    EventRecorder recorder;
};

struct Row {
    const char* image;
    float x, y;
    u32 event;
};

}  // namespace

// Each button at its design place raises its own event to the listeners.
TEST_F(SetupWindowTest, ChoiceWindowsRaiseTheEventOfEachButton) {
    // The rows stand in the order of GetButtonId(0) to GetButtonId(2); reordering either side
    // breaks the pairing of place, image and event.
    const Row newOrLoadRows[] = {{"GuiButtonNewGameUp.png", 0, 150, RyHashString("NewGameButtonPressed")},
                                 {"GuiButtonContinueUp.png", 0, 75, RyHashString("LoadGameButtonPressed")},
                                 {"GuiButtonBackUp.png", 0, -150, RyHashString("BackButtonPressed")}};
    const Row createOrJoinRows[] = {{"GuiButtonCreateGameUp.png", 0, 150, RyHashString("CreateGameButtonPressed")},
                                    {"GuiButtonJoinGameUp.png", 0, 75, RyHashString("JoinGameButtonPressed")},
                                    {"GuiButtonBackUp.png", 0, -150, RyHashString("BackButtonPressed")}};
    KaGuiAnimWinNewOrLoadGame* newOrLoad = Add<KaGuiAnimWinNewOrLoadGame>();
    KaGuiAnimWinCreateOrJoinGame* createOrJoin = Add<KaGuiAnimWinCreateOrJoinGame>();
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < 2; ++c) {
            // One cast is enough here: two unrelated derived pointers have no common type, but
            // once one arm is the base pointer the other converts to it.
            KaGuiAnimWin* w = c == 0 ? static_cast<KaGuiAnimWin*>(newOrLoad) : createOrJoin;
            const Row& row = c == 0 ? newOrLoadRows[i] : createOrJoinRows[i];
            const std::uint32_t id = c == 0 ? newOrLoad->GetButtonId(i) : createOrJoin->GetButtonId(i);
            ExpectButton(id, row.x, row.y, row.image);
            recorder.events.clear();
            Click(w, id);
            // Comparing the whole list, not just its first entry, also fails when a click raises
            // its event twice or raises a second one.
            EXPECT_EQ(recorder.events, std::vector<u32>{row.event}) << row.image;
        }
    }
    for (KaGuiAnimWin* w : {static_cast<KaGuiAnimWin*>(newOrLoad), static_cast<KaGuiAnimWin*>(createOrJoin)}) {
        EXPECT_FLOAT_EQ(w->GetImagesAlpha(), 0.5f);
        EXPECT_EQ(w->GetShowSound(), KaGuiAnimWin::kShowSound);
        EXPECT_EQ(w->GetStyle(), KaGuiAnim::kStylePop);
    }
}

// The back key raises "BackButtonPressed" only while the window is shown, and is taken always.
TEST_F(SetupWindowTest, BackKeyOnlyWhileShown) {
    KaGuiAnimWin* windows[] = {Add<KaGuiAnimWinNewOrLoadGame>(), Add<KaGuiAnimWinCreateOrJoinGame>(),
                               Add<KaGuiAnimWinSetupPlayers>()};
    for (KaGuiAnimWin* w : windows) {
        recorder.events.clear();
        // The window has not been shown yet, so the key must be swallowed without an event.
        EXPECT_TRUE(w->OnKeyBack());
        EXPECT_TRUE(recorder.events.empty());
        w->HandleMessage(KaGuiMessage::Show());
        // Steps at most 60 * 0.02 = 1.2 seconds and stops as soon as the window is shown. A window
        // that never gets there ends the loop too and then fails on the missing back event.
        for (int i = 0; i < 60 && w->GetVisibility() != KaGuiAnim::kShown; ++i) m_Manager.UpdateGui(w, 0.02f);
        EXPECT_TRUE(w->OnKeyBack());
        EXPECT_EQ(recorder.events, std::vector<u32>{KaGuiAnimWin::kEventBack});
    }
}

// Five seats on "Human" at x 0, y 200 down to -80; each steps Human, AiMedium, AiMediumLevel2,
// None and back; Start and Back at the bottom raise their events whatever the seats hold.
TEST_F(SetupWindowTest, SeatPageCyclesPlayerTypesAndCounts) {
    KaGuiAnimWinSetupPlayers* w = Add<KaGuiAnimWinSetupPlayers>();
    EXPECT_FLOAT_EQ(w->GetImagesAlpha(), 0.85f);
    // Rows are 70 units apart, so a seat's y is 200 - 70 * (seat - 1); seat 3 gives 60.
    const float rows[] = {200, 130, 60, -10, -80};
    for (int seat = 1; seat <= 5; ++seat) {
        KaGuiAnimComboButton* c = Combo(w, seat);
        ASSERT_NE(c, nullptr);
        EXPECT_FLOAT_EQ(c->GetLocalPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(c->GetLocalPosition().y, rows[seat - 1]);
        EXPECT_EQ(c->GetValues().GetCount(), 4);
        EXPECT_EQ(c->GetClickSound(), KaGuiAnimButton::kClickSound);
        EXPECT_EQ(c->GetDisabledStyle(), KaGuiAnimButton::kDisabledHalfAlpha);
        EXPECT_EQ(w->GetSeatChoice(seat), RyHashString("Human"));
    }
    EXPECT_EQ(w->CountSeatsInPlay(), 5);
    // Valid seats are 1 to 5; the numbers just outside give 0 instead of a value's hash.
    EXPECT_EQ(w->GetSeatChoice(0), 0u);
    EXPECT_EQ(w->GetSeatChoice(6), 0u);

    KaGuiAnimComboButton* seat3 = Combo(w, 3);
    const char* cycle[] = {"AiMedium", "AiMediumLevel2", "None", "Human"};
    const char* images[] = {"GuiButtonAiMediumUp.png", "GuiButtonAiMediumLevel2Up.png", "GuiButtonNoneUp.png",
                            "GuiButtonHumanUp.png"};
    // Starting from "Human", the first step gives "AiMedium" and the fourth wraps round to
    // "Human", so seat 3 is back at its starting value for the count below.
    for (int i = 0; i < 4; ++i) {
        seat3->NextValue();
        EXPECT_EQ(w->GetSeatChoice(3), RyHashString(cycle[i]));
        const std::string key = seat3->GetCurrent()->pUpSprite->getTexture()->key();
        EXPECT_NE(key.find(images[i]), std::string::npos) << key;
        EXPECT_EQ(seat3->GetCurrent()->pDownSprite, nullptr);
    }
    // Each of these seats stands on "Human" and needs three steps to reach "None". Seat 1 is left
    // alone, which leaves one seat in play.
    for (int seat = 2; seat <= 5; ++seat)
        while (w->GetSeatChoice(seat) != RyHashString("None")) Combo(w, seat)->NextValue();
    EXPECT_EQ(w->CountSeatsInPlay(), 1);

    ExpectButton(w->GetButtonId(0), 200, -170, "GuiButtonStartUp.png");
    ExpectButton(w->GetButtonId(1), -200, -170, "GuiButtonBackUp.png");
    Click(w, w->GetButtonId(0));
    Click(w, w->GetButtonId(1));
    // A combo's own reports raise nothing.
    w->HandleMessage(KaGuiMessage(KaGuiMessage::kComboChanged, w->GetSeatComboId(1)));
    // The recorder is never cleared in this test, so the list also proves that all the combo steps
    // above raised nothing.
    EXPECT_EQ(recorder.events, (std::vector<u32>{RyHashString("StartButtonPressed"), KaGuiAnimWin::kEventBack}));
}

// The labels "Player 1:" to "Player 5:" stand 225 design units left of their seat's combo.
TEST_F(SetupWindowTest, SeatLabelsStayLevelWithTheirCombos) {
    KaUtils::SetScaleFactors(1024, 1536);  // s = 2
    // An offset root shows that the labels follow the absolute position of their window. The
    // single update below has to carry it down to them, and the window is never shown.
    m_Manager.GetRootGui()->SetAbsolutePosition(300, 400);
    KaGuiAnimWinSetupPlayers* w = Add<KaGuiAnimWinSetupPlayers>();
    m_Manager.UpdateGui(m_Manager.GetRootGui(), 0.01f);
    std::vector<std::string> texts;
    // The labels are visited in seat order and n counts from 1. With scale 2, label 1 stands at x
    // 300 - 450 = -150 and y 400 + 400 = 800, label 5 at y 400 - 160 = 240.
    w->GetLabels().ForEach<KaLabelBmFont>([&](KaLabelBmFont* l) {
        texts.push_back(l->getString());
        const int n = (int)texts.size();
        EXPECT_FLOAT_EQ(l->getPositionX(), 300 - 225 * 2);
        EXPECT_FLOAT_EQ(l->getPositionY(), 400 + (200 - 70 * (n - 1)) * 2);
        EXPECT_FLOAT_EQ(l->getAnchorPoint().x, 0.5f);
    });
    // The checks inside the callback run only for labels that exist; this comparison is what
    // catches a missing or extra one.
    EXPECT_EQ(texts, (std::vector<std::string>{"Player 1:", "Player 2:", "Player 3:", "Player 4:", "Player 5:"}));
}
