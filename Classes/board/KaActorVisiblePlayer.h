// The invisible piece of a seat that turns changes of the seat's values into visible feedback.
#pragma once

#include <cstdint>
#include <string>

#include "KaActorVisible.h"
#include "Types.h"

class KaGameBitPlayer;

// The game model never notifies the view, so this piece compares the player's money, yellowcake,
// score and the current seat with what it saw last frame and raises kickers, banners, log lines
// and the turn sound for each change.
class KaActorVisiblePlayer : public KaActorVisible
{
public:
    // What the watcher reaches outside the board library: the HUD's swoosh banners, the in-game
    // log and the game-log window. The HUD installs one; without it those calls are dropped.
    class Hook
    {
    public:
        virtual ~Hook() = default;
        // Two banners sweeping in from the left and from the right, held for hold seconds.
        virtual void AddNotices(const std::string& leftImage, const std::string& rightImage, float hold)
        {
            (void)leftImage;
            (void)rightImage;
            (void)hold;
        }
        // One white line in the in-game log.
        virtual void HudLogLine(const char* text) { (void)text; }
        // One white line in the game-log window.
        virtual void GameLogWindowLine(const char* text) { (void)text; }

        // Not owned; null: none.
        static void Set(Hook* hook);
        static Hook* Get();
    };

    static constexpr int kStartingMoney = 10;
    static constexpr float kWinHoldSeconds = 20.0f;
    static constexpr std::uint32_t kWinSoundHash = 0x82B64B2Au;
    static constexpr std::uint32_t kScoreSoundHash = 0xBCEF8BFEu;
    static constexpr const char* kTurnSound = "SfxNextPlayersTurn.ogg";
    // Formats this long or longer are not logged.
    static constexpr std::size_t kMaxFormat = 2048;

    // Starting values; silent (won flag 2) until Init.
    void Init(eng::Node* parent) override;
    // Drops the sprite (it has none) and the base fields.
    void Deinit() override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_PLAYER; }
    KaActorVisiblePlayer* AsPlayer() override { return this; }
    // After a replay: the present values become the last ones without feedback; a winner is
    // announced once.
    void Snap() override;

    // Screen point of the player's HUD guide; 20 x screen scale lower on screen for the seat on
    // turn.
    eng::Vec2 GetHudGuidePosition() const;

    // "P<seat>: text" for seat > 0, else the text alone, in white to both logs.
    static void LogEvent(int seat, const char* text);
    static void LogEventF(int seat, const char* format, ...) __attribute__((format(printf, 2, 3)));

    void UpdateWinsNotice();
    void UpdateScoresNotice();
    void UpdateTurnNotice();

    KaGameBitPlayer* pPlayer = nullptr;
    // 2 before Init, 0 while watching, 1 once the win is announced (then silent).
    int iWon = 2;
    int iLastMoney = 0;
    int iLastYellowcake = 0;
    int iLastScore = 0;
    int iLastCurrentSeat = -1;

private:
    int Seat() const;
    // The seat's colour index + 1 (1..5), 0 for a seat without colour.
    int BannerNumber() const;
    void AnnounceWin();
    void RaiseKicker(int delta, float offsetX);
};
