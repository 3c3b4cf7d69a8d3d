// Set-up of the card piece tests: the hidden window, the actor manager with a sprite layer and a
// started three-seat game from the shipped tables; owner slots come from a fake board lookup.
#pragma once
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "KaActorManager.h"
#include "KaActorVisibleCardBomb.h"
#include "KaActorVisibleCardBuilding.h"
#include "Node.h"
#include "RulesTestKit.h"

namespace cardtest {

// Seat s's board lies at (1000 s, -1000); slot i at (10 i, 20); order index 9 has no slot.
inline bool FakeSlot(int seat, int orderIndex, eng::Vec2* board, eng::Vec2* slot) {
    if (orderIndex == 9) return false;
    *board = eng::Vec2(1000.0f * seat, -1000.0f);
    *slot = eng::Vec2(10.0f * orderIndex, 20.0f);
    return true;
}

class CardTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        if (IsSkipped()) return;
        KaActorManager::CreateInstance();
        layer = new eng::Node();
        g_pKaActorManager->pSpriteParentNode = layer;
        KaActorVisible::ResetCreationCounter();
        rulestest::StartBareGame(state, 3, 0x5EED1234u);
        KaActorVisibleCardBomb::s_pfnBombSlot = &FakeSlot;
        KaActorVisibleCardBuilding::s_pfnBuildingSlot = &FakeSlot;
    }
    void TearDown() override {
        KaActorVisibleCardBomb::s_pfnBombSlot = nullptr;
        KaActorVisibleCardBuilding::s_pfnBuildingSlot = nullptr;
        KaActorVisibleCardBomb::s_bShowBombCards = false;
        if (g_pKaActorManager != nullptr) KaActorManager::DeleteInstance();
        if (layer != nullptr) layer->release();
        layer = nullptr;
        BoardTest::TearDown();
    }
    // A piece for the deck card at a pile position, registered as the scene build does.
    template <typename T, typename Card> T* AddPiece(Card* card) {
        T* piece = new T();
        piece->Init(layer);
        piece->pGameState = &state;
        piece->pModel = card;
        g_pKaActorManager->AddActor(piece);
        card->uActorId = piece->hGuid;
        return piece;
    }
    // Frames of a tenth of a second.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) g_pKaActorManager->UpdateAll(0.1f);
    }

    rulestest::RecordingSink sink;
    rulestest::ClientState state;
    eng::Node* layer = nullptr;
};

}  // namespace cardtest
