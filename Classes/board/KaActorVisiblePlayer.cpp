// The player watcher: kickers for money and yellowcake, banners for scores, turns and the win.
#include "KaActorVisiblePlayer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Director.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"
#include "KaKickerManager.h"
#include "KaPlayerColours.h"
#include "KaSoundManager.h"
#include "KaUtils.h"
#include "RyString.h"

namespace
{
// Turns changes in a player's money, yellowcake and score and in the current seat into feedback on
// screen, in the logs and in sound. Update compares the live values with the iLast fields and then
// stores them, so one change is reported once. Kickers go to the kicker manager, banners and log
// lines to the single hook kept here, which is null until Set is called. Snap brings the iLast
// fields level without kickers. AnnounceWin sets iWon to 1, which ends the comparing.
KaActorVisiblePlayer::Hook* s_pHook = nullptr;

std::string Texture(const std::string& name) { return "Textures/" + name; }

// "Textures/<stem><n><suffix>", or the bare folder for a seat without colour.
std::string Numbered(const char* stem, int n, const char* suffix)
{
    if (n <= 0)
        return Texture("");
    // Stem "PlayerTurnSwooshNotice", 3 and "b.png" give "Textures/PlayerTurnSwooshNotice3b.png".
    return Texture(std::string(stem) + std::to_string(n) + suffix);
}

void PlaySound(std::uint32_t hash)
{
    // The manager plays at the effects volume itself.
    if (g_pKaSoundManager != nullptr)
        g_pKaSoundManager->PlaySoundEffect(hash);
}
} // namespace

void KaActorVisiblePlayer::Hook::Set(Hook* hook) { s_pHook = hook; }
KaActorVisiblePlayer::Hook* KaActorVisiblePlayer::Hook::Get() { return s_pHook; }

void KaActorVisiblePlayer::Init(eng::Node* parent)
{
    KaActorVisible::Init(parent);
    iWon = 0;
    // The starting values, so the opening money bonuses show as kickers.
    iLastMoney = kStartingMoney;
    // Yellowcake counts from 0, so a player who holds 3 at the first Update gets a "+3" kicker.
    iLastYellowcake = 0;
}

void KaActorVisiblePlayer::Deinit()
{
    DestroySprite();
    KaActor::Deinit();
}

// The -1 without a player also makes LogEvent leave out the "P<seat>: " prefix, which needs a seat
// above 0.
int KaActorVisiblePlayer::Seat() const { return pPlayer != nullptr ? pPlayer->iSeat : -1; }

int KaActorVisiblePlayer::BannerNumber() const
{
    // Colour indexes start at 0 and the image numbers at 1, so index 2 gives 3. An index out of
    // range gives 0, which Numbered turns into the bare folder.
    const int index = KaPlayerColours::GetSeatColourIndex(Seat());
    return (index >= 0 && index < KaPlayerColours::kSeatCount) ? index + 1 : 0;
}

eng::Vec2 KaActorVisiblePlayer::GetHudGuidePosition() const
{
    const float sx = KaUtils::GetScaleX();
    const float s = KaUtils::GetScaleY();
    const int width = static_cast<int>(eng::Director::instance().getWinSize().width);
    // Seats stand 70 apart, counted back from seat 5 at the right margin: with both scales 1 and a
    // width of 1000, seat 5 is at 950 and seat 1 at 670.
    const float x = static_cast<float>(width) - 50.0f * sx - static_cast<float>(5 - Seat()) * 70.0f * s;
    float y = 130.0f * s;
    if (pGameState != nullptr && pPlayer != nullptr && pGameState->GetPlayer(pGameState->m_iCurrentSeat) == pPlayer)
        y += 20.0f * s;
    return eng::Vec2(x, y);
}

void KaActorVisiblePlayer::LogEvent(int seat, const char* text)
{
    if (text == nullptr || s_pHook == nullptr)
        return;
    // The 32 extra bytes take the prefix, at most 13 characters for an int seat, so a text from
    // LogEventF fits whole; a longer text passed in directly is cut by snprintf.
    char line[kMaxFormat + 32];
    if (seat > 0)
        std::snprintf(line, sizeof line, "P%i: %s", seat, text);
    else
        std::snprintf(line, sizeof line, "%s", text);
    s_pHook->HudLogLine(line);
    s_pHook->GameLogWindowLine(line);
}

void KaActorVisiblePlayer::LogEventF(int seat, const char* format, ...)
{
    char buffer[kMaxFormat];
    va_list args;
    va_start(args, format);
    // The result is kept until after va_end, which has to run whether or not the line could be
    // formatted.
    const bool ok = RyFormatLine(buffer, sizeof buffer, format, args);
    va_end(args);
    if (ok)
        LogEvent(seat, buffer);
}

void KaActorVisiblePlayer::UpdateWinsNotice()
{
    if (s_pHook != nullptr)
        s_pHook->AddNotices(Texture("HudWins.png"), Numbered("PlayerWinsSwooshNotice", BannerNumber(), ".png"),
                            kWinHoldSeconds);
    // The sound does not depend on the hook, so it plays even when no banner can be shown.
    PlaySound(kWinSoundHash);
}

void KaActorVisiblePlayer::UpdateScoresNotice()
{
    if (s_pHook != nullptr)
        s_pHook->AddNotices(Texture("HudScores.png"), Numbered("PlayerScoresSwooshNotice", BannerNumber(), ".png"),
                            0.0f);
    PlaySound(kScoreSoundHash);
}

void KaActorVisiblePlayer::UpdateTurnNotice()
{
    const int n = BannerNumber();
    if (s_pHook != nullptr)
        s_pHook->AddNotices(Numbered("PlayerTurnSwooshNotice", n, "b.png"),
                            Numbered("PlayerTurnSwooshNotice", n, "a.png"), 0.0f);
    PlaySound(RyHashString(kTurnSound));
}

void KaActorVisiblePlayer::AnnounceWin()
{
    LogEventF(Seat(), "%s", "Wins!");
    UpdateWinsNotice();
    iWon = 1;
}

void KaActorVisiblePlayer::RaiseKicker(int delta, float offsetX)
{
    if (g_pKaKickerManager == nullptr)
        return;
    char text[16];
    // "%i" writes the minus itself, so just gains need a sign added: 5 gives "+5", -3 gives "-3".
    std::snprintf(text, sizeof text, delta >= 1 ? "+%i" : "%i", delta);
    const eng::Vec2 guide = GetHudGuidePosition();
    g_pKaKickerManager->AddKicker(this, text, eng::Vec2(guide.x + offsetX * KaUtils::GetScaleY(), guide.y));
}

void KaActorVisiblePlayer::Update(float dt)
{
    KaActorVisible::Update(dt);
    if (iWon != 0 || pPlayer == nullptr)
        return;

    if (pPlayer->iMoney != iLastMoney)
    {
        // Money sits 25 left of the guide and yellowcake 15 right of it, so two kickers from one
        // frame do not cover each other's anchor.
        RaiseKicker(pPlayer->iMoney - iLastMoney, -25.0f);
        iLastMoney = pPlayer->iMoney;
    }
    if (pPlayer->iYellowcake != iLastYellowcake)
    {
        RaiseKicker(pPlayer->iYellowcake - iLastYellowcake, 15.0f);
        iLastYellowcake = pPlayer->iYellowcake;
    }
    if (pPlayer->iScore != iLastScore)
    {
        // The winner is tested first, so a winning score shows the win banner instead of the score
        // banner.
        if (pGameState != nullptr && pGameState->GetWinner() == pPlayer)
            AnnounceWin();
        else if (pPlayer->iScore > iLastScore && pGameState != nullptr && !pGameState->m_bNoCapture)
            UpdateScoresNotice();
        // Stored even when no banner was due, as after a drop in score or under m_bNoCapture;
        // otherwise the same difference would be tested again next frame.
        iLastScore = pPlayer->iScore;
    }
    if (pGameState != nullptr && pGameState->m_iCurrentSeat != iLastCurrentSeat)
    {
        // Other players' seats are stored too; without that, this player's next turn would not
        // look like a change.
        iLastCurrentSeat = pGameState->m_iCurrentSeat;
        if (iLastCurrentSeat == pPlayer->iSeat && pPlayer->AsPlayerMctsRandom() == nullptr)
            UpdateTurnNotice();
    }
}

void KaActorVisiblePlayer::Snap()
{
    if (pPlayer == nullptr)
        return;
    iLastMoney = pPlayer->iMoney;
    iLastYellowcake = pPlayer->iYellowcake;
    iLastScore = pPlayer->iScore;
    if (pGameState != nullptr)
        iLastCurrentSeat = pGameState->m_iCurrentSeat;
    // A win already announced is not announced twice.
    if (iWon != 1 && pGameState != nullptr && pGameState->GetWinner() == pPlayer)
        AnnounceWin();
}
