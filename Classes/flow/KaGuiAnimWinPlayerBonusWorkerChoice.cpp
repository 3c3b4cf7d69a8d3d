// The bonus worker choice window.
#include "KaGuiAnimWinPlayerBonusWorkerChoice.h"

#include <string>

#include "KaPlayerColours.h"
#include "KaPlayerWindows.h"
#include "KaUtils.h"

namespace
{
// The worker button of the kind in the seat's colour word; empty for a seat without a colour.
std::string WorkerButtonPath(const char* kind, int seat)
{
    // The seat gives a colour index and the index a word, which becomes part of the file name:
    // kind Engineer with the word Red would give GuiButtonWorkerEngineerRedUp.png.
    const char* word = KaPlayerColours::GetColourWord(KaPlayerColours::GetSeatColourIndex(seat));
    // Must precede the concatenation, since adding a null character pointer to a std::string is
    // undefined behaviour.
    if (!word)
        return std::string();
    const std::string name = std::string("GuiButtonWorker") + kind + word + "Up.png";
    return KaUtils::MakeTexturePath(name.c_str());
}
} // namespace

// The seat must be set beforehand: it picks both toggle images and appears in the title, and
// neither is rebuilt later.
void KaGuiAnimWinPlayerBonusWorkerChoice::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.85f, 0.0f, 0.0f);
    m_uEngineerId = AddToggle(WorkerButtonPath("Engineer", m_iSeat), FromDesign(-150.0f), 0.0f);
    m_uScientistId = AddToggle(WorkerButtonPath("Scientist", m_iSeat), FromDesign(150.0f), 0.0f);
    m_uOkId = AddButton("GuiButtonOkUp.png", FromDesign(320.0f), FromDesign(-200.0f));
    m_pTitle = AddTitle(KaPlayerWindows::FormatText("Player %i, select a bonus worker.", m_iSeat).c_str(), "old_sans_black_40.fnt");
}

void KaGuiAnimWinPlayerBonusWorkerChoice::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    PlaceTitle(m_pTitle, -350.0f, 200.0f);
    // Read from the toggles each frame, so Ok follows a choice or its withdrawal without any
    // message handling.
    SetButtonEnabled(m_uOkId, IsToggleOn(m_uEngineerId) || IsToggleOn(m_uScientistId));
}

void KaGuiAnimWinPlayerBonusWorkerChoice::HandleMessage(const KaGuiMessage& message)
{
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        // The choice lies in which event is raised, so the payload is empty. The two tests below
        // are independent; that only one event goes out depends on TurnOffOtherToggle having kept
        // the pair exclusive.
        if (message.GetSender() == m_uOkId && m_uOkId != 0)
        {
            if (IsToggleOn(m_uEngineerId))
                RaiseEvent(kEventEngineer, {}, kToListeners);
            if (IsToggleOn(m_uScientistId))
                RaiseEvent(kEventScientist, {}, kToListeners);
        }
        return;
    case KaGuiMessage::kToggleOn:
        TurnOffOtherToggle(message.GetSender());
        return;
    // Unlike in the card windows, kToggleOff has no case of its own here and goes to the base
    // class.
    default:
        KaGuiAnimWin::HandleMessage(message);
    }
}

void KaGuiAnimWinPlayerBonusWorkerChoice::TurnOffOtherToggle(std::uint32_t id)
{
    // The ids live in separate members, so they are gathered for the shared helper. The count
    // passed with them must equal the length of this array.
    const std::uint32_t pair[] = {m_uEngineerId, m_uScientistId};
    TurnOffOtherToggles(pair, 2, id);
}
