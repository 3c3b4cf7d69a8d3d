// The heads-up display of the game screen: the player guides along the bottom right, one per
// seat, with the button bar and the turn counter that stand unused.
#pragma once

#include "KaInputDispatcher.h"
#include "RyList.h"

namespace eng
{
class Node;
}
class KaGameBitPlayer;
class KaHudButtons;
class KaHudPlayerGuide;
class KaHudTurns;
class KaUiButtonManager;

class KaHud
{
public:
    // Design units.
    static constexpr float kGuideY = 70.0f;
    static constexpr float kGuideStep = 70.0f;
    // Right margin of the row, times the width factor.
    static constexpr float kRightMargin = 50.0f;

    // Makes the singleton when none exists; returns it.
    static KaHud* CreateInstance();
    // Deinit, then deletes the singleton and clears the pointer.
    static void DeleteInstance();
    static KaHud* GetInstance();

    KaHud();
    KaHud(const KaHud&) = delete;
    KaHud& operator=(const KaHud&) = delete;
    virtual ~KaHud();

    // Where the guides draw: the in-game layer (not retained).
    void SetParentNode(eng::Node* parent) { m_pParent = parent; }
    eng::Node* GetParentNode() const { return m_pParent; }
    // A new guide for the seat's player under the parent node, appended; returns it.
    KaHudPlayerGuide* AddPlayerGuide(KaGameBitPlayer* player);
    // Deletes every guide.
    void Deinit();
    // Lays the guides out by seat, then updates each.
    void Update(float dt);
    // Offers the packet to every guide in order (all of them, whatever one answers); true when
    // any took it.
    bool HandleInput(KaInputDispatcher::InputPacket* packet);

    // The x of a seat's guide in a window of the width: a row ending at the right margin, seat 5
    // rightmost, whatever the number of seats.
    static float GetGuideX(int seat, float windowWidth);
    static float GetGuideY();

    // Items: owned KaHudPlayerGuide*, in the order they were added.
    const RyList& GetPlayerGuides() const { return m_Guides; }
    KaHudButtons* GetButtons() const { return m_pButtons; }
    KaHudTurns* GetTurns() const { return m_pTurns; }
    // The button bar's layer, which the input dispatcher listens to; null when none.
    KaUiButtonManager* GetUiButtonManager() const;

private:
    eng::Node* m_pParent = nullptr;
    KaHudButtons* m_pButtons = nullptr;
    KaHudTurns* m_pTurns = nullptr;
    RyList m_Guides;
};

extern KaHud* g_pKaHud;
