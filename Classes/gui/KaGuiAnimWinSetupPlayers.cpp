// The seat page of the offline and online setup.
#include "KaGuiAnimWinSetupPlayers.h"

#include <string>

#include "KaGuiManager.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"

namespace
{
using Win = KaGuiAnimWinSetupPlayers;

// Builds a setup page of five seat rows, a combo button and a text label in each, with Start and
// Back buttons below. Init creates the window, then the rows, then the two buttons. The button
// table goes to AddEventButtons and again to HandleEventButtonClick along with m_auButtonIds, so a
// table row and its id share one index. The seat choices are not copied here: they stay in the
// combo buttons and are looked up by id when asked for.
constexpr KaGuiAnimWin::EventButton kRows[Win::kButtonCount] = {
    {"GuiButtonStartUp.png", 200.0f, -170.0f, Win::kEventStart},
    {"GuiButtonBackUp.png", -200.0f, -170.0f, KaGuiAnimWin::kEventBack},
};

// The player types in cycling order with their button images.
const struct
{
    u32 type;
    const char* upImage;
} kTypes[] = {
    {Win::kTypeHuman, "GuiButtonHumanUp.png"},
    {Win::kTypeAiMedium, "GuiButtonAiMediumUp.png"},
    {Win::kTypeAiMediumLevel2, "GuiButtonAiMediumLevel2Up.png"},
    {Win::kTypeNone, "GuiButtonNoneUp.png"},
};

float RowY(int iSeat)
{
    // Seats count from 1 and rows run downwards: seat 1 lies at 200, seat 5 at 200 - 70 * 4 = -80,
    // still above the buttons at -170.
    return Win::kFirstRowY - Win::kRowPitch * static_cast<float>(iSeat - 1);
}
} // namespace

void KaGuiAnimWinSetupPlayers::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.85f, 0.0f, 0.0f);
    for (int seat = 1; seat <= kSeatCount; ++seat)
        AddSeatRow(seat);
    AddEventButtons(kRows, kButtonCount, m_auButtonIds);
}

void KaGuiAnimWinSetupPlayers::AddSeatRow(int iSeat)
{
    // Only KaGuiManager can create combo buttons, so under another host the seat keeps id 0 and
    // reports no choice, while its label is still made.
    if (KaGuiManager* guiManager = dynamic_cast<KaGuiManager*>(m_pManager))
    {
        KaGuiAnimComboButton::SetupParams params;
        params.fX = FromDesign(kComboX);
        params.fY = FromDesign(RowY(iSeat));
        params.uClickSound = KaGuiAnimButton::kClickSound;
        params.uPressSound = 0;
        params.uPressStyle = KaGuiAnimButton::kPressShrink;
        params.uDisabledStyle = KaGuiAnimButton::kDisabledHalfAlpha;
        const std::uint32_t id = guiManager->CreateAndAddAnimComboButton(params, this);
        m_auSeatComboIds[iSeat - 1] = id;
        KaGui* gui = id != 0 ? guiManager->FindGui(id) : nullptr;
        if (KaGuiAnimComboButton* combo = gui != nullptr ? gui->AsAnimComboButton() : nullptr)
            for (const auto& entry : kTypes)
                combo->SetupAndAddComboButtonValue(static_cast<std::int32_t>(entry.type),
                                                   KaUtils::MakeTexturePath(entry.upImage), nullptr, nullptr);
    }
    KaLabelBmFont* label = AddLabel("", kLabelFont, false);
    m_apSeatLabels[iSeat - 1] = label;
    if (label != nullptr)
    {
        label->setString("Player " + std::to_string(iSeat) + ":");
        label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    }
}

void KaGuiAnimWinSetupPlayers::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    // Labels are placed from the window's absolute position on each update, which is why
    // AddSeatRow gives them no position.
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (KaLabelBmFont* label = m_apSeatLabels[seat - 1])
            label->setPosition(m_fAbsX + FromDesign(kLabelOffsetX), m_fAbsY + FromDesign(RowY(seat)));
}

void KaGuiAnimWinSetupPlayers::HandleMessage(const KaGuiMessage& message)
{
    if (!HandleEventButtonClick(message, kRows, kButtonCount, m_auButtonIds))
        KaGuiAnimWin::HandleMessage(message);
}

std::uint32_t KaGuiAnimWinSetupPlayers::GetSeatComboId(int iSeat) const
{
    return iSeat >= 1 && iSeat <= kSeatCount ? m_auSeatComboIds[iSeat - 1] : 0;
}

std::uint32_t KaGuiAnimWinSetupPlayers::GetSeatChoice(int iSeat)
{
    const std::uint32_t id = GetSeatComboId(iSeat);
    KaGui* gui = (id != 0 && m_pManager != nullptr) ? m_pManager->FindGui(id) : nullptr;
    KaGuiAnimComboButton* combo = gui != nullptr ? gui->AsAnimComboButton() : nullptr;
    // A missing combo button and one without a current value both give 0, which differs from the
    // explicit kTypeNone choice.
    if (combo == nullptr || combo->GetCurrent() == nullptr)
        return 0;
    return static_cast<std::uint32_t>(combo->GetValue());
}

int KaGuiAnimWinSetupPlayers::CountSeatsInPlay()
{
    int count = 0;
    for (int seat = 1; seat <= kSeatCount; ++seat)
    {
        const std::uint32_t choice = GetSeatChoice(seat);
        // Both kinds of empty seat are left out: Human, AiMedium, None, None and a seat without a
        // value count as 2.
        if (choice != 0 && choice != kTypeNone)
            ++count;
    }
    return count;
}

std::uint32_t KaGuiAnimWinSetupPlayers::GetButtonId(int index) const
{
    return index >= 0 && index < kButtonCount ? m_auButtonIds[index] : 0;
}
