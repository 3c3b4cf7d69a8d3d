// The HUD singleton: guide list, layout by seat, input offering.
#include "KaHud.h"

#include "Director.h"
#include "KaGameBitPlayer.h"
#include "KaHudButtons.h"
#include "KaHudPlayerGuide.h"
#include "KaHudTurns.h"
#include "KaUtils.h"

KaHud* g_pKaHud = nullptr;

KaHud* KaHud::CreateInstance()
{
    if (g_pKaHud == nullptr)
        g_pKaHud = new KaHud();
    return g_pKaHud;
}

void KaHud::DeleteInstance()
{
    if (g_pKaHud == nullptr)
        return;
    // The destructor calls Deinit again, which then finds an empty list and does nothing.
    g_pKaHud->Deinit();
    delete g_pKaHud;
    g_pKaHud = nullptr;
}

KaHud* KaHud::GetInstance() { return g_pKaHud; }

KaHud::KaHud() : m_pButtons(new KaHudButtons()), m_pTurns(new KaHudTurns()) {}

KaHud::~KaHud()
{
    Deinit();
    delete m_pTurns;
    delete m_pButtons;
}

KaUiButtonManager* KaHud::GetUiButtonManager() const
{
    return m_pButtons != nullptr ? m_pButtons->GetUiButtonManager() : nullptr;
}

KaHudPlayerGuide* KaHud::AddPlayerGuide(KaGameBitPlayer* player)
{
    KaHudPlayerGuide* guide = new KaHudPlayerGuide();
    // The guide is given the parent set at this moment, so SetParentNode has to come before the
    // guides are added.
    guide->Init(m_pParent);
    guide->SetPlayer(player);
    m_Guides.PushBack(guide);
    return guide;
}

void KaHud::Deinit()
{
    for (RyList::Node* n = m_Guides.First(); n != m_Guides.End(); n = n->pNext)
        delete static_cast<KaHudPlayerGuide*>(n->pItem);
    m_Guides.Clear();
}

float KaHud::GetGuideX(int seat, float windowWidth)
{
    // The fraction of a pixel is cut off the window width.
    const float width = static_cast<float>(static_cast<int>(windowWidth));
    // The margin scales with the width factor, the step between seats with the height factor. With
    // both at 1 and a window 1000 wide, seat 5 stands at 950 and seat 3 at 1000 - 50 - 2 * 70 =
    // 810.
    return width - kRightMargin * KaUtils::GetScaleX() -
           static_cast<float>(5 - seat) * kGuideStep * KaUtils::GetScaleY();
}

float KaHud::GetGuideY() { return kGuideY * KaUtils::GetScaleY(); }

void KaHud::Update(float dt)
{
    // Read on each update, so the row follows a change of window size.
    const float width = eng::Director::instance().getWinSize().width;
    for (RyList::Node* n = m_Guides.First(); n != m_Guides.End(); n = n->pNext)
    {
        KaHudPlayerGuide* guide = static_cast<KaHudPlayerGuide*>(n->pItem);
        // A guide without a player has no seat to place it by; it keeps its position but is still
        // updated.
        if (const KaGameBitPlayer* player = guide->GetPlayer())
            guide->SetPosition(GetGuideX(player->iSeat, width), GetGuideY());
        guide->Update(dt);
    }
}

bool KaHud::HandleInput(KaInputDispatcher::InputPacket* packet)
{
    bool taken = false;
    // The call stands left of the ||, since the other way round a taken packet would skip the
    // remaining guides.
    for (RyList::Node* n = m_Guides.First(); n != m_Guides.End(); n = n->pNext)
        taken = static_cast<KaHudPlayerGuide*>(n->pItem)->HandleInput(packet) || taken;
    return taken;
}
