// The game screen's side of a game client.
#include "KaGameClientViewGame.h"

#include <cstdio>

#include "KaGameClient.h"
#include "KaGameClientScene.h"
#include "KaGuiAnimWinMessageBox.h"
#include "KaGuiManager.h"
#include "KaGuiMessage.h"
#include "KaHud.h"
#include "KaHudLog.h"
#include "KaLabelBmFont.h"

namespace
{
// Links a game client to the GUI manager, the in-game log and the board scene, checking each
// global for null before using it. The status box is known to callers only by its id:
// CreateStatusBox returns it, and showing or hiding looks the box up afresh and returns false if
// it is gone. This helper is the callback through which the scene build adds HUD guides.
void AddPlayerGuide(KaGameBitPlayer* player)
{
    if (g_pKaHud != nullptr)
        g_pKaHud->AddPlayerGuide(player);
}
} // namespace

unsigned KaGameClientViewGame::CreateStatusBox(KaGameClient& client)
{
    if (g_pKaGuiManager == nullptr)
        return 0;
    auto* box = new KaGuiAnimWinMessageBox();
    box->SetGameState(client.GetGameState());
    const std::uint32_t id = g_pKaGuiManager->AddGui(box, nullptr);
    // A refused box is still owned here; the caller then receives 0.
    if (id == 0)
        delete box;
    return id;
}

bool KaGameClientViewGame::ShowStatusBox(unsigned elementId, const char* pText)
{
    KaGui* gui = g_pKaGuiManager ? g_pKaGuiManager->FindGui(elementId) : nullptr;
    if (gui == nullptr)
        return false;
    gui->HandleMessage(KaGuiMessage::Show());
    // The cast is unchecked, so elementId must come from CreateStatusBox. Null text empties the
    // label.
    if (KaLabelBmFont* label = static_cast<KaGuiAnimWinMessageBox*>(gui)->GetLabel())
        label->setString(pText ? pText : "");
    return true;
}

bool KaGameClientViewGame::HideStatusBox(unsigned elementId)
{
    KaGui* gui = g_pKaGuiManager ? g_pKaGuiManager->FindGui(elementId) : nullptr;
    if (gui == nullptr)
        return false;
    gui->HandleMessage(KaGuiMessage::Hide());
    return true;
}

void KaGameClientViewGame::AdvanceHudLog(float seconds)
{
    if (g_pKaHudLog != nullptr)
        g_pKaHudLog->Update(seconds);
}

void KaGameClientViewGame::CreateVisibleActors(KaGameClient& client)
{
    KaGameClientScene::CreateVisibleActors(client, &AddPlayerGuide);
    std::printf("Game: board built\n");
    std::fflush(stdout);
}
