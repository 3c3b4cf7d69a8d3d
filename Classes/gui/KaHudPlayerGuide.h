// One seat's guide at the bottom right of the game screen: portrait, name, and rolling
// counters of money, yellowcake and score; it rises while its seat is on turn, and a tap on the
// portrait flies the board view to the seat's board.
#pragma once

#include <cstdint>

#include "KaHudNumber.h"
#include "KaInputDispatcher.h"
#include "Types.h"

namespace eng
{
class Node;
}
class KaGameBitPlayer;
class KaLabelBmFont;
class KaSprite;

class KaHudPlayerGuide
{
public:
    static constexpr const char* kCounterFont = "NeutraDisplay-Titling_20_thick_drop_shadow.fnt";
    static constexpr const char* kScoreFont = "NeutraDisplay-Titling_30_thick_drop_shadow.fnt";
    static constexpr const char* kNameFont = "NeutraDisplay-Titling_20_thick_drop_shadow.fnt";
    static constexpr int kZPortrait = 220000;
    static constexpr int kZName = 220001;
    static constexpr int kZCounters = 220001;
    // Tap states.
    static constexpr int kTapIdle = 0;
    static constexpr int kTapPressed = 10;
    // Turn states.
    static constexpr int kResting = 0;
    static constexpr int kRaised = 10;
    static constexpr int kSinking = 20;
    // Design units.
    static constexpr float kTurnRaise = 30.0f;
    static constexpr float kNameDrop = 60.0f;
    // The name label's scale, times the width factor.
    static constexpr float kNameScale = 0.55f;
    // Camera mode of a fly to a seat's board.
    static constexpr int kCameraModeFlyTo = 3;

    KaHudPlayerGuide() = default;
    KaHudPlayerGuide(const KaHudPlayerGuide&) = delete;
    KaHudPlayerGuide& operator=(const KaHudPlayerGuide&) = delete;
    // Releases the counters' labels, the portrait and the name label.
    virtual ~KaHudPlayerGuide();
    // True when the screen point (y up) lies inside the portrait; false without one.
    virtual bool HitTest(const eng::Vec2& point) const;

    // Counters under the parent (money 10, yellowcake 0, score 0); the portrait and the name
    // come with the first update that has a player.
    void Init(eng::Node* parent);
    void Update(float dt);
    // A tap that begins and ends on the portrait flies the gameplay camera to the seat's board.
    bool HandleInput(KaInputDispatcher::InputPacket* packet);

    void SetPlayer(KaGameBitPlayer* player) { pPlayer = player; }
    KaGameBitPlayer* GetPlayer() const { return pPlayer; }
    void SetPosition(float x, float y) { fX = x; fY = y; }
    eng::Vec2 GetPosition() const { return eng::Vec2(fX, fY); }
    // The portrait file of a colour index 0..4 under "Textures/"; "" for any other.
    static const char* GetPortraitFile(int colourIndex);
    // "P1 (YOU)", "P1 LOCAL" or "P1" as the seat's player and its client decide.
    static void MakeName(const KaGameBitPlayer& player, char* out, std::size_t size);

    eng::Node* pParent = nullptr;
    float fX = 0.0f;
    float fY = 0.0f;
    KaSprite* pPortrait = nullptr;
    KaHudNumber Money;
    KaHudNumber Yellowcake;
    KaHudNumber Score;
    KaGameBitPlayer* pPlayer = nullptr;
    KaLabelBmFont* pName = nullptr;
    float fNameOffsetX = 0.0f;
    float fNameOffsetY = 0.0f;
    int iTapState = kTapIdle;
    float fTurnTimer = 0.0f;
    float fTurnRaise = 0.0f;
    int iTurnState = kResting;

private:
    void BuildContents();
    void UpdateTurnRaise(float dt);
    void PlaceCounters(float dt);
    bool IsOnTurn() const;
    bool FirstTouchHits(RyList* touches) const;
};
