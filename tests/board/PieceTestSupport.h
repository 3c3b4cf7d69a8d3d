// Shared set-up of the tests of the board pieces that read a seeded game: the hidden window, the
// actor manager with a sprite layer, seat colours 0..4 and a started game of five dumb players.
#pragma once
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaPlayerColours.h"
#include "Node.h"
#include "RulesTestKit.h"

namespace boardtest {

class PieceTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        if (IsSkipped()) return;
        for (int i = 0; i < KaPlayerColours::kSeatCount; ++i) {
            savedColours[i] = KaPlayerColours::g_aSeatColourIndex[i];
            KaPlayerColours::g_aSeatColourIndex[i] = i;
        }
        KaActorManager::CreateInstance();
        layer = new eng::Node();
        g_pKaActorManager->pSpriteParentNode = layer;
        KaActorVisible::ResetCreationCounter();
        rulestest::StartBareGame(state, 5, 0x5EED1234u);
    }
    void TearDown() override {
        if (g_pKaActorManager != nullptr) KaActorManager::DeleteInstance();
        if (layer != nullptr) layer->release();
        layer = nullptr;
        for (int i = 0; i < KaPlayerColours::kSeatCount; ++i)
            KaPlayerColours::g_aSeatColourIndex[i] = savedColours[i];
        BoardTest::TearDown();
    }
    // Adds the actor to the manager after its init under the sprite layer.
    template <typename T> T* Add(T* actor) {
        actor->Init(layer);
        g_pKaActorManager->AddActor(actor);
        return actor;
    }

    rulestest::RecordingSink sink;
    rulestest::ClientState state;
    eng::Node* layer = nullptr;
    int savedColours[KaPlayerColours::kSeatCount] = {};
};

}  // namespace boardtest
