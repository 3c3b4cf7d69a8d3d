// The player guides: lazy portrait and name, the turn raise, the counters and the portrait tap.
#include "KaHudPlayerGuide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Director.h"
#include "KaActorVisiblePlayerBoard.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaGameBitPlayer.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameState.h"
#include "KaLabelBmFont.h"
#include "KaPlayerColours.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "Node.h"
#include "Touch.h"

namespace
{
void DropNode(eng::Node* node)
{
    if (node == nullptr)
        return;
    // Detach first and release last: the release may free the node, so nothing may touch it
    // afterwards.
    if (node->getParent() != nullptr)
        node->removeFromParentAndCleanup(true);
    node->release();
}

// The client whose game state the player belongs to, or null.
const KaGameClient* ClientOf(const KaGameBitPlayer& player)
{
    const RyList& clients = KaGameGlobals::GetClients();
    for (RyList::Node* n = clients.First(); n != clients.End(); n = n->pNext)
    {
        const KaGameClient* client = static_cast<const KaGameClient*>(n->pItem);
        if (client != nullptr && player.pGameState != nullptr && client->GetGameState() == player.pGameState)
            return client;
    }
    return nullptr;
}

// Screen point (y up) of a touch's location in view coordinates.
eng::Vec2 ScreenPoint(const eng::Touch* touch)
{
    if (touch == nullptr)
        return eng::Vec2();
    // View y runs down from the top while the HUD's y runs up, so in a window 768 high a touch at
    // view y 700 becomes 68.
    const eng::Vec2 view = touch->getLocationInView();
    return eng::Vec2(view.x, eng::Director::instance().getWinSize().height - view.y);
}

const eng::Touch* FirstTouch(RyList* touches)
{
    return touches != nullptr && !touches->IsEmpty() ? static_cast<const eng::Touch*>(touches->FrontItem())
                                                      : nullptr;
}
} // namespace

KaHudPlayerGuide::~KaHudPlayerGuide()
{
    Money.Deinit();
    Yellowcake.Deinit();
    Score.Deinit();
    DropNode(pPortrait);
    pPortrait = nullptr;
    DropNode(pName);
    pName = nullptr;
}

const char* KaHudPlayerGuide::GetPortraitFile(int colourIndex)
{
    static const char* const kFiles[KaPlayerColours::kSeatCount] = {
        "PlayerGuidePortraitBlue.png", "PlayerGuidePortraitGreen.png", "PlayerGuidePortraitPurple.png",
        "PlayerGuidePortraitRed.png", "PlayerGuidePortraitYellow.png"};
    // An index out of range gives an empty string instead of null, because BuildContents reads the
    // first character unchecked.
    return colourIndex >= 0 && colourIndex < KaPlayerColours::kSeatCount ? kFiles[colourIndex] : "";
}

void KaHudPlayerGuide::MakeName(const KaGameBitPlayer& player, char* out, std::size_t size)
{
    const char* label = GetPlayerLabel(player.iSeat);
    if (const_cast<KaGameBitPlayer&>(player).AsPlayerHuman() == nullptr)
    {
        std::snprintf(out, size, "%s", label);
        return;
    }
    const KaGameClient* client = ClientOf(player);
    // One human seat on the client gives "(YOU)"; two of them, or a player whose client is not
    // found, give "LOCAL".
    const bool alone = client != nullptr && client->GetHumanSeatCount() == 1;
    std::snprintf(out, size, alone ? "%s (YOU)" : "%s LOCAL", label);
}

void KaHudPlayerGuide::Init(eng::Node* parent)
{
    pParent = parent;
    const float s = KaUtils::GetScaleY();
    fX = 40.0f * s;
    fY = 765.0f * s;
    struct Counter
    {
        KaHudNumber& number;
        const char* font;
        int value;
        float spacing;
    };
    const Counter counters[] = {{Money, kCounterFont, 10, 10.0f},
                                {Yellowcake, kCounterFont, 0, 10.0f},
                                {Score, kScoreFont, 0, 15.0f}};
    for (const Counter& c : counters)
    {
        c.number.Init(parent, c.font);
        c.number.SetPosition(fX, fY);
        c.number.SetValue(c.value);
        // Spacing stays in design units because the number applies the screen scale itself, unlike
        // the position, which is scaled already.
        c.number.fDigitSpacing = c.spacing;
        c.number.SetZOrder(kZCounters);
    }
}

bool KaHudPlayerGuide::IsOnTurn() const
{
    return pPlayer != nullptr && pPlayer->pGameState != nullptr &&
           pPlayer->pGameState->m_iCurrentSeat == pPlayer->iSeat;
}

// Runs on each update with a player but makes the portrait and the name once; a creation that
// returned null is tried again on the next update. Update has checked pPlayer before the call.
void KaHudPlayerGuide::BuildContents()
{
    const float s = KaUtils::GetScaleY();
    if (pPortrait == nullptr)
    {
        const char* file = GetPortraitFile(KaPlayerColours::GetSeatColourIndex(pPlayer->iSeat));
        // A seat without colour has no portrait; it keeps its counters and name.
        if (file[0] != '\0')
        {
            const std::string path = KaUtils::MakeTexturePath(file);
            pPortrait = KaUtils::CreateSprite(pParent, path.c_str());
            if (pPortrait != nullptr)
            {
                pPortrait->setPosition(fX, fY);
                pPortrait->setVisible(false);
                pPortrait->setZOrder(kZPortrait);
            }
        }
    }
    if (pName == nullptr)
    {
        char text[64];
        MakeName(*pPlayer, text, sizeof text);
        pName = KaUtils::CreateLabel(pParent, text, kNameFont);
        if (pName != nullptr)
        {
            pName->setWidth(1024.0f * s);
            pName->setOpacity(255);
            pName->setScale(kNameScale * KaUtils::GetScaleX());
            pName->setZOrder(kZName);
        }
        fNameOffsetX = 0.0f;
        fNameOffsetY = -kNameDrop * s;
    }
}

// Leaves the height in fTurnRaise, which the portrait, name, counters and hit test all add to fY.
// A turn that comes back during the sinking has to wait: the guide must reach zero before it can
// rise again.
void KaHudPlayerGuide::UpdateTurnRaise(float dt)
{
    const float s = KaUtils::GetScaleY();
    fTurnTimer += dt;
    switch (iTurnState)
    {
    case kResting:
        if (IsOnTurn())
        {
            iTurnState = kRaised;
            fTurnTimer = 0.0f;
        }
        break;
    case kRaised:
    {
        // A fast logarithmic rise to the full height in 0.4 s.
        const float k = std::clamp(2.5f * fTurnTimer, 0.0f, 1.0f);
        // The logarithm runs from -4 at k = 0 to 0 at k = 1, so the fraction runs from 0 to 1; the
        // added 0.0001 keeps it finite at k = 0. After 0.04 s k is 0.1 and the fraction about
        // 0.75, or 22.5 of the 30 units.
        fTurnRaise = (std::log10(0.9999f * k + 0.0001f) + 4.0f) / 4.0f * kTurnRaise * s;
        if (!IsOnTurn())
        {
            iTurnState = kSinking;
            fTurnTimer = 0.0f;
        }
        break;
    }
    case kSinking:
        // The timer counts from the start of the sinking, so the drop speeds up.
        fTurnRaise = std::max(fTurnRaise - kTurnRaise * fTurnTimer, 0.0f);
        // At 60 updates a second the drops are 0.5, 1, 1.5 and so on, so a raise of 30 is gone
        // after 11 updates. The floor of zero brings the guide back to exactly fY.
        if (fTurnRaise <= 0.0f)
        {
            iTurnState = kResting;
            fTurnTimer = 0.0f;
        }
        break;
    default:
        break;
    }
}

void KaHudPlayerGuide::PlaceCounters(float dt)
{
    const float s = KaUtils::GetScaleY();
    const float y = fY + fTurnRaise;
    // A second figure needs room: at 9 the offset is 26 units, at 10 it is 30. The test reads
    // iCurrent, not the player's money, so the shift does not run ahead to the target.
    Money.SetPosition(fX - (Money.iCurrent >= 10 ? 30.0f : 26.0f) * s, y + 39.0f * s);
    Money.SetTarget(pPlayer->iMoney);
    Money.Update(dt);
    Yellowcake.SetPosition(fX + (Yellowcake.iCurrent >= 10 ? 10.0f : 15.0f) * s, y + 39.0f * s);
    Yellowcake.SetTarget(pPlayer->iYellowcake);
    Yellowcake.Update(dt);
    Score.SetPosition(fX - (Score.iCurrent >= 10 ? 15.0f : 9.0f) * s, y - 22.0f * s);
    Score.SetTarget(pPlayer->iScore);
    Score.SetColourWhite();
    Score.Update(dt);
}

void KaHudPlayerGuide::Update(float dt)
{
    if (pPlayer == nullptr)
        return;
    BuildContents();
    // The raise is updated first so that portrait, name and counters are placed at the same height
    // in this update.
    UpdateTurnRaise(dt);
    if (pPortrait != nullptr)
    {
        pPortrait->setVisible(true);
        pPortrait->setPosition(fX, fY + fTurnRaise);
    }
    if (pName != nullptr)
    {
        pName->setVisible(true);
        pName->setPosition(fX + fNameOffsetX, fY + fTurnRaise + fNameOffsetY);
    }
    PlaceCounters(dt);
}

bool KaHudPlayerGuide::HitTest(const eng::Vec2& q) const
{
    if (pPortrait == nullptr)
        return false;
    const float s = KaUtils::GetScaleY();
    const eng::Size size = pPortrait->getContentSize();
    // The half sizes take the screen scale, so a portrait 100 wide at scale 0.5 reaches 25 pixels
    // to each side. The box moves with the raise, and a point exactly on an edge misses.
    const float halfW = size.width / 2.0f * s;
    const float halfH = size.height / 2.0f * s;
    const float y = fY + fTurnRaise;
    return fX - halfW < q.x && q.x < fX + halfW && y - halfH < q.y && q.y < y + halfH;
}

bool KaHudPlayerGuide::FirstTouchHits(RyList* touches) const
{
    return HitTest(ScreenPoint(FirstTouch(touches)));
}

// A press on the portrait is consumed and remembered in iTapState; the next packet with ended
// touches settles the tap. A press elsewhere returns false and changes nothing.
bool KaHudPlayerGuide::HandleInput(KaInputDispatcher::InputPacket* packet)
{
    if (packet == nullptr)
        return false;
    if (iTapState == kTapIdle)
    {
        if (packet->pTouchesBegan != nullptr && FirstTouchHits(packet->pTouchesBegan))
        {
            iTapState = kTapPressed;
            return true;
        }
        return false;
    }
    // Moves are not consumed: the finger may wander and come back.
    if (packet->pTouchesEnded == nullptr)
        return false;
    // Reset before the hit test, so a release off the portrait also ends the tap.
    iTapState = kTapIdle;
    if (!FirstTouchHits(packet->pTouchesEnded))
        return false;
    KaCameraGameplay* camera = g_pKaCameraManager != nullptr ? g_pKaCameraManager->FindGameplayCamera() : nullptr;
    // Without a camera or a player the release is still consumed, but no flight starts.
    if (camera != nullptr && pPlayer != nullptr)
    {
        const eng::Vec2 board = KaActorVisiblePlayerBoard::GetBoardPosition(pPlayer->iSeat);
        camera->fFlyToX = board.x;
        camera->fFlyToY = board.y;
        camera->SetMode(kCameraModeFlyTo);
    }
    return true;
}
