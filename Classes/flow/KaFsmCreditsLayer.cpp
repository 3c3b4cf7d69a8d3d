// The credits screen.
#include "KaFsmCreditsLayer.h"

#include "Director.h"
#include "KaClipNode.h"
#include "KaGuiScrollText.h"
#include "KaSprite.h"
#include "KaUtils.h"

namespace
{
// One block of the roll: a role and the names under it.
struct Block
{
    const char* role;
    // An initializer_list does not own its elements: the arrays behind the braces in AddRoll end
    // with the AddBlocks call, so a Block must not be stored for later use.
    std::initializer_list<const char*> names;
};

// Writes the role as a type A line and the names under it as type B lines, with a one-space type A
// line between blocks. Two blocks of one name each give five lines: role, name, space, role, name.
void AddBlocks(KaGuiScrollText* roll, std::initializer_list<Block> blocks)
{
    // Keeps the spacer out of the top of a section, where AddHeading has already left its own gap.
    bool first = true;
    for (const Block& block : blocks)
    {
        if (!first)
            roll->AddLineTypeA(" ");
        first = false;
        roll->AddLineTypeA(block.role);
        for (const char* name : block.names)
            roll->AddLineTypeB(name);
    }
}

// A section: its heading, the rule under it and the gap before its blocks.
void AddHeading(KaGuiScrollText* roll, const char* heading, float s)
{
    roll->AddLineTypeA(heading);
    roll->AddLineTypeA("-----");
    roll->AddLineBlankCustomY(50.0f * s);
}
} // namespace

KaFsmCreditsLayer* KaFsmCreditsLayer::create()
{
    return eng::createNode<KaFsmCreditsLayer>();
}

bool KaFsmCreditsLayer::init()
{
    if (!initWithColor(eng::Rgba(255, 255, 255, 255)))
        return false;
    m_bTap = false;
    const eng::Size win = eng::Director::instance().getWinSize();
    const float s = KaUtils::GetScaleY();
    m_pBackground = KaSprite::create(KaUtils::MakeTexturePath("ImgCredits.jpg"));
    // The picture is optional: when it cannot be made, the roll runs over the plain white layer.
    if (m_pBackground)
    {
        m_pBackground->setScale(s);
        m_pBackground->setPosition(win.width * 0.5f, win.height * 0.5f);
        m_pBackground->ScaleToCoverScreen();
        addChild(m_pBackground, 0);
    }
    scheduleUpdate();
    setTouchEnabled(true);
    m_fTimer = 0.0f;
    m_iState = 0;

    m_GuiManager.SetParentNode(this);
    m_GuiManager.SetRegistered(1);
    m_GuiManager.RegisterInputListeners();
    // The root sits at the middle of the window, so the local position given to the roll below
    // counts from the centre.
    m_GuiManager.GetRootGui()->SetAbsolutePosition(win.width * 0.5f, win.height * 0.5f);

    KaGuiScrollText* roll = new KaGuiScrollText;
    m_uScrollTextId = m_GuiManager.AddGui(roll, nullptr);
    // Id 0 means the manager did not take the roll, so it still belongs to this function and is
    // deleted here. The layer counts as initialised all the same: it shows the picture without a
    // roll, and a tap still leaves.
    if (m_uScrollTextId == 0)
    {
        delete roll;
        return true;
    }
    // The offset and the clip rectangle belong together. Before scaling, the box starts 250 below
    // the centre and is 500 high, so it spans -250 to 250; its width of 1024 from -512 centres it
    // the same way. Change one and the other must follow.
    roll->SetLocalPosition(0.0f, -250.0f * s);
    roll->SetClipRect(-512.0f * s, 0.0f, 1024.0f * s, 500.0f * s);
    if (roll->GetClipNode())
        roll->GetClipNode()->SetClippingEnabled(true);
    roll->SetScrollSpeed(50.0f * s);
    roll->SetLineAnchor(0.5f, 0.0f);
    roll->SetFontA("old_sans_black_20.fnt");
    roll->SetFontB("old_sans_black_30.fnt");
    roll->SetFontC("old_sans_black_40.fnt");
    AddRoll(roll);
    return true;
}

// Fills the roll from top to bottom, so the order of the calls is the order of the credits. Type C
// carries the large names and the closing line, type A the roles and plain lines, type B the names
// inside blocks. Gaps are multiplied by the vertical scale: at a scale of 1.5 the 130 between
// sections becomes 195.
void KaFsmCreditsLayer::AddRoll(KaGuiScrollText* roll)
{
    const float s = KaUtils::GetScaleY();
    roll->AddLineTypeA("A game developed by");
    roll->AddLineTypeC("Tuv");
    roll->AddLineTypeA(" ");
    roll->AddLineTypeA("The Vorstal Project");
    roll->AddLineTypeC("Quorvel Games");
    roll->AddLineBlankCustomY(130.0f * s);

    AddHeading(roll, "Tuv", s);
    AddBlocks(roll, {
                        {"Game Design and Programming", {"The Vorstal Project developers"}},
                        {"Board Game Engine", {"The Vorstal Project developers"}},
                        {"Art and Sound", {"Drawn and played by code at build time"}},
                        {"Rules Pages", {"Set from the printed rules"}},
                        {"Thanks To", {"Every play-tester", "Every reader of the rules", "Every reporter of a bug",
                                       "Every translator", "Every reviewer", "Every packager",
                                       "Family and friends", "You"}},
                    });

    roll->AddLineBlankCustomY(130.0f * s);
    AddHeading(roll, "Quorvel Games", s);
    AddBlocks(roll, {
                        {"Original Board Game Design", {"The authors of the board game"}},
                        {"Producer", {"Quorvel Games"}},
                        {"Board Game Art", {"The board game's artists"}},
                        {"Graphic Design", {"The board game's designers"}},
                        {"Rules Editing", {"The rules' editors"}},
                        {"Quality Assurance", {"The test team"}},
                        {"Community", {"The players' forum"}},
                        {"Play-testers", {"Play-tester One", "Play-tester Two", "Play-tester Three",
                                          "Play-tester Four", "Play-tester Five", "Play-tester Six"}},
                    });

    roll->AddLineBlankCustomY(130.0f * s);
    AddHeading(roll, "Technology and Licensing", s);
    // These entries have no names under them, so they are added as single type A lines with the
    // spacers written by hand instead of going through AddBlocks.
    roll->AddLineTypeA("Game engine: the game's own layer over SDL2");
    roll->AddLineTypeA(" ");
    roll->AddLineTypeA("Board-game engine: Tuv's lockstep rules engine");
    roll->AddLineTypeA(" ");
    roll->AddLineTypeA("Input: OIS, the Object Oriented Input System");
    roll->AddLineTypeA(" ");
    roll->AddLineTypeA("Audio: SDL2_mixer");
    roll->AddLineTypeA(" ");
    roll->AddLineTypeA("Background pictures: drawn by the game's art tools");

    roll->AddLineBlankCustomY(270.0f * s);
    roll->AddLineTypeC("Thank you for playing!");
    roll->AddLineBlankCustomY(225.0f * s);
}

KaGuiScrollText* KaFsmCreditsLayer::GetScrollText()
{
    // The roll is looked up by id at each call instead of being kept as a pointer. The unchecked
    // cast holds because init stores this id for a KaGuiScrollText and for nothing else.
    return static_cast<KaGuiScrollText*>(m_GuiManager.FindGui(m_uScrollTextId));
}

void KaFsmCreditsLayer::update(float dt)
{
    m_GuiManager.UpdateGui(m_GuiManager.GetRootGui(), dt);
    // Deletion comes after the update, so an element queued while the GUI was being updated is not
    // destroyed in the middle of that pass.
    m_GuiManager.DeleteAllGuisInPendingDeletionList();
    m_fTimer += dt;
    // The state is tested first, so once the layer has asked to leave, no further tap is taken and
    // the state stays at kStateLeave for the owner to read.
    if (m_iState == 0 && TakeTap())
        m_iState = kStateLeave;
}
