// The game state's handlers for building cards, bombs, airstrikes, repairs and the retrieval
// of workers.
#include "KaGameState.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "BoCsvIn.h"
#include "KaCodec.h"
#include "KaGameBitImplosionToken.h"
#include "KaGameBitPlayer.h"
#include "KaGameBitPlayerDumb.h"
#include "KaGameBitWorker.h"
#include "KaGameMessage.h"
#include "KaGameStateDetail.h"
#include "KaGameStateSink.h"
#include "KaGameStateUndo.h"
#include "KaUtils.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

using namespace KaGameStateDetail;

// ------------------------------------------------------------------------------------------------
// Placement on a building card

void KaGameState::HandlePlaceOnBuilding(const KaGameMessage& msg)
{
    // The move is decoded again from the message and checked again against this state. Each exit
    // before the card is marked occupied leaves stocks, workers and card untouched.
    KaCodecPlyrMovePlaceOnBuilding c;
    c.Decode(msg);
    KaGameBitPlayer* pPlayer = GetPlayer(c.iSeat);
    if (pPlayer == nullptr)
        return;
    KaGameBitPlayer& p = *pPlayer;
    const int seat = c.iSeat;
    KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
    // The turn's one placement is spent as soon as the seat is known, ahead of the card checks, so
    // a move that stops at one of them has used it up as well.
    p.bMayPlace = false;
    if (card == nullptr || !CanUseBuildingCard(seat, c.iBuildingId))
        return;
    // A spy placement uses a building another seat owns (never one still in the market).
    const bool spy = card->iOwner != seat;
    // IsSeatInGame accepts only seats from 1 to the number of players, so an owner of -1 fails
    // here. A spy also needs at least one placement left for this turn; with 0 left the move ends
    // before the card is taken.
    if (spy && !(IsSeatInGame(card->iOwner) && p.iSpyPlacementsLeft > 0))
        return;

    KaGameBitWorker* workers[3];
    for (int i = 0; i < 3; ++i)
        workers[i] = m_WorkerPool.FindWorkerByNameHash(c.hWorkers[i]);
    // The card stays taken until HandleRetrieveWorkers lifts a worker off it, either for the
    // worker's own seat or for the seat that owns the card.
    card->bOccupied = true;
    Log("Client %x,  Player %i: uses building card with id: %i", m_uClientId, seat, card->iId);

    static const char* const kTypeWords[] = {"Factory Building Card.", "Mine Building Card.",
                                             "University Building Card.", "Plant Building Card.",
                                             "Reactor Building Card."};
    // One player line is gathered over the whole handler and sent at the very end, so each gain
    // and hire adds its piece in the order it is applied.
    LineBuilder line(PlayerLinesWanted(), "uses ");
    if (spy)
        line.Append("spy in opponent's ");
    // The building type is the index into kTypeWords, so the order of the words must follow the
    // type values. A type outside the range adds no word and reads nothing from the table.
    if (card->iBuildingType >= 0 && card->iBuildingType <= KaGameBitCardBuilding::TypeReactor)
        line.Append("%s", kTypeWords[card->iBuildingType]);

    if (spy)
    {
        // The count is kept between 0 and kMaxSpies after the step down. A seat with 2 placements
        // left goes to 1, and its next spy placement this turn takes it to 0, after which the
        // owner check above ends the move.
        p.iSpyPlacementsLeft = p.iSpyPlacementsLeft - 1;
        if (p.iSpyPlacementsLeft < 0)
            p.iSpyPlacementsLeft = 0;
        if (p.iSpyPlacementsLeft > KaGameBitPlayer::kMaxSpies)
            p.iSpyPlacementsLeft = KaGameBitPlayer::kMaxSpies;
        Log("Takes advantage of espionage!, Has %i/%i spy placements remaining.", p.iSpyPlacementsLeft, p.iSpies);
    }

    for (int i = 0; i < 3; ++i)
    {
        KaGameBitWorker* w = workers[i];
        // A slot whose hash finds no worker is skipped, so a card that needs fewer than three
        // workers can leave slots unused.
        if (w == nullptr)
            continue;
        // A card that takes any worker accepts all kinds. Otherwise an engineer needs an engineer
        // input and a scientist a scientist input. A laborer named for an engineers-only card is
        // passed over and keeps its old placement.
        const bool accepted = card->iInAnyWorker > 0 || (IsEngineer(w) && card->iInEngineer > 0) ||
                              (IsScientist(w) && card->iInScientist > 0);
        if (!accepted)
            continue;
        w->iBuildingId = card->iId;
        // The building id and the round are set together, and a retrieval sets both back to -1
        // together.
        w->iRoundPlaced = m_iRound;
        Log(i == 0 ? "Uses worker %s" : "and worker %s", w->GetNameCStr());
    }

    // Inputs.
    if (card->iInMoney > 0)
    {
        // Inputs are paid before any output is added. The order matters for stocks with an upper
        // limit: a seat with 8 uranium that pays 1 and gains 1 ends with 8, while gaining first
        // would be cut at 8 and end with 7.
        const int had = p.iMoney;
        p.iMoney = ClampAtZero(p.iMoney - card->iInMoney);
        Log("Spent $%i Money, Had %i, now has $%i Money total.", card->iInMoney, had, p.iMoney);
    }
    if (card->iInCake > 0)
    {
        const int had = p.iYellowcake;
        p.iYellowcake = ClampAtZero(p.iYellowcake - card->iInCake);
        Log("Spent %i Yellow Cake, Had %i, now has %i Cake total.", card->iInCake, had, p.iYellowcake);
    }
    if (card->iInUranium > 0)
    {
        const int had = p.iUranium;
        p.AddUranium(-card->iInUranium);
        Log("Spent %i Uranium, Had %i, now has %i Uranium total.", card->iInUranium, had, p.iUranium);
    }
    if (card->iInOptionUranium > 0)
    {
        // The uranium amount marks a card with a choice of input. Only the uranium option's hash
        // pays in uranium; every other value, including none at all, pays the card's yellowcake
        // amount.
        if (c.hInputOption == kOptionUranium)
        {
            const int had = p.iUranium;
            p.AddUranium(-card->iInOptionUranium);
            Log("Spent %i Uranium, Had %i, now has %i Uranium total.", card->iInOptionUranium, had, p.iUranium);
        }
        else
        {
            const int had = p.iYellowcake;
            p.iYellowcake = ClampAtZero(p.iYellowcake - card->iInOptionCake);
            Log("Spent %i YellowCake, Had %i, now has %i YellowCake total.", card->iInOptionCake, had,
                p.iYellowcake);
        }
    }

    // Outputs.
    auto gainPlutonium = [&](int n) {
        // The old stock is read before the change so that the console line can show both.
        // AddPlutonium cuts the result at kMaxFissile: 7 held plus 2 gained gives 8. The uranium,
        // fighter and bomber gains below work the same way with their own limits.
        const int had = p.iPlutonium;
        p.AddPlutonium(n);
        Log("Gains %i Plutonium, Had %i, now has %i Plutonium total.", n, had, p.iPlutonium);
        line.Append("  Gains %i Plutonium.", n);
        PlaySoundCue(Sound::GainPlutonium);
    };
    auto gainUranium = [&](int n) {
        const int had = p.iUranium;
        p.AddUranium(n);
        Log("Gains %i Uranium, Had %i, now has %i Uranium total.", n, had, p.iUranium);
        line.Append("  Gains %i Uranium.", n);
        PlaySoundCue(Sound::GainUranium);
    };
    auto gainMoney = [&](int n) {
        const int had = p.iMoney;
        // Money and yellowcake have a floor but no ceiling, so they are changed directly through
        // ClampAtZero and not through a limited stock.
        p.iMoney = ClampAtZero(p.iMoney + n);
        Log("Gains %i Money, Had %i, now has %i Money total.", n, had, p.iMoney);
        line.Append("  Gains $%i.", n);
        PlaySoundCue(Sound::GainMoney);
    };
    auto gainCake = [&](int n) {
        const int had = p.iYellowcake;
        p.iYellowcake = ClampAtZero(p.iYellowcake + n);
        Log("Gains %i Yellow Cake, Had %i, now has %i Cake total.", n, had, p.iYellowcake);
        line.Append("  Gains %i Yellowcake.", n);
        PlaySoundCue(Sound::GainCake);
    };
    auto gainFighters = [&](int n) {
        const int had = p.iFighters;
        p.AddFighters(n);
        Log("Gains %i Fighters, Had %i, now has %i Fighters total.", n, had, p.iFighters);
        line.Append("  Gains %i Fighter(s).", n);
        PlaySoundCue(Sound::GainFighter);
    };
    auto gainBombers = [&](int n) {
        const int had = p.iBombers;
        p.AddBombers(n);
        Log("Gains %i Bombers, Had %i, now has %i Bombers total.", n, had, p.iBombers);
        line.Append("  Gains %i Bomber(s).", n);
        PlaySoundCue(Sound::GainBomber);
    };
    // The fixed outputs do not depend on the move. Each one that is above 0 is given, and a card
    // may have several of them.
    if (card->iOutPlutonium > 0)
        gainPlutonium(card->iOutPlutonium);
    if (card->iOutUranium > 0)
        gainUranium(card->iOutUranium);
    if (card->iOutMoney > 0)
        gainMoney(card->iOutMoney);
    if (card->iOutCake > 0)
        gainCake(card->iOutCake);
    if (card->iOutFighter > 0)
        gainFighters(card->iOutFighter);
    if (card->iOutBomber > 0)
        gainBombers(card->iOutBomber);
    // Optional outputs need both an amount on the card and the matching choice in the move.
    // Fighters and bombers each answer to two option hashes. A choice that matches none of the
    // card's options gives nothing extra.
    if (card->iOutOptionMoney > 0 && c.hOutputOption == kOptionMoney2)
        gainMoney(card->iOutOptionMoney);
    if (card->iOutOptionFighters > 0 && (c.hOutputOption == kOptionFighters1 || c.hOutputOption == kOptionFighters2))
        gainFighters(card->iOutOptionFighters);
    if (card->iOutOptionBombers > 0 && (c.hOutputOption == kOptionBombers1 || c.hOutputOption == kOptionBombers2))
        gainBombers(card->iOutOptionBombers);

    // Hires named by the move.
    int engineers = 0;
    int scientists = 0;
    // The hires are worker name hashes, so each state finds its own copy of the same worker. A
    // hash without a worker is skipped, and the two counters serve only the player line and the
    // sounds.
    for (std::uint32_t h : c.hHires)
    {
        KaGameBitWorker* w = m_WorkerPool.FindWorkerByNameHash(h);
        if (w == nullptr)
            continue;
        HireWorker(w, seat);
        Log("Hires worker: %s", w->GetNameCStr());
        if (IsEngineer(w))
            ++engineers;
        else if (IsScientist(w))
            ++scientists;
    }
    if (engineers > 0)
    {
        line.Append("  Hires %i %s.", engineers, engineers == 1 ? "Engineer" : "Engineers");
        PlaySoundCue(Sound::HireEngineers);
    }
    if (scientists > 0)
    {
        line.Append("  Hires %i %s.", scientists, scientists == 1 ? "Scientist" : "Scientists");
        PlaySoundCue(Sound::HireScientists);
    }

    // This line appears only for a university that hired no engineer or scientist and has no
    // laborer output. A laborer card goes to the next branch even when no laborers are left.
    if (card->iBuildingType == KaGameBitCardBuilding::TypeUniversity && engineers == 0 && scientists == 0 &&
        card->iOutLaborer == 0)
    {
        line.Append("  Hires no Workers.");
    }
    else if (card->iOutLaborer == kBuildingLaborerHire)
    {
        // The four laborers are chosen before any of them is hired.
        KaGameBitWorker* chosen[kBuildingLaborerHire];
        // The rank i counts among the unhired laborers, so hiring inside this loop would shift it:
        // once rank 0 is hired, the old rank 2 becomes rank 1 and the old rank 1 is passed over.
        for (int i = 0; i < kBuildingLaborerHire; ++i)
            chosen[i] = KaWorkerPool::FindNthUnhiredWorkerFor(m_WorkerPool.Laborers, -1, i);
        int hired = 0;
        // The first null ends the hiring, since no later rank can exist when an earlier one is
        // missing. With two unhired laborers left, chosen holds two workers and two nulls, and
        // hired ends at 2.
        for (int i = 0; i < kBuildingLaborerHire && chosen[i] != nullptr; ++i)
        {
            chosen[i]->bHired = true;
            chosen[i]->iOwner = seat;
            ++hired;
            Log("Hires Laborer: %s", chosen[i]->GetNameCStr());
        }
        // One console line is written for each laborer that could not be hired. With none hired
        // the first line says "any" and the other three say "any more"; with two hired both lines
        // say "any more".
        for (int i = hired; i < kBuildingLaborerHire; ++i)
            Log(hired == 0 && i == 0 ? "Cannot hire any laborers.  None available."
                                     : "Cannot hire any more laborers.  None available.");
        if (hired > 0)
        {
            line.Append("  Hires %i %s.", hired, hired == 1 ? "Laborer" : "Laborers");
            PlaySoundCue(Sound::HireLaborers);
        }
    }
    // The text goes in as an argument and not as the format, so a percent sign in it would be
    // printed as it is.
    LogPlayerF(seat, "%s", line.Text());
}

// ------------------------------------------------------------------------------------------------
// Bombs: build, design pick, test, load

void KaGameState::ScoreChange(const KaGameBitPlayer& player, int oldScore, int& gained, int& needed)
{
    // oldScore arrives by value, so it keeps the score from before this recompute, while player is
    // a reference and shows the new one. Going from 20 to 28 with a target of 30 gives gained 8
    // and needed 2. Callers must change the cards and tokens first, or the gain misses them.
    RecomputeScores();
    gained = player.iScore - oldScore;
    needed = GetPointsToWin() - player.iScore;
    LogScores();
}

// A needed count of 0 or less means the target is reached, and the line then drops its last
// sentence. This only writes the line; the winner is not decided here.
void KaGameState::LogPointsLine(int seat, const char* pVerb, const char* pBombName, int gained, int needed)
{
    if (needed > 0)
        LogPlayerF(seat, "%s the bomb, %s.  Earns %i points.  Needs %i more to win.", pVerb, pBombName, gained, needed);
    else
        LogPlayerF(seat, "%s the bomb, %s.  Earns %i points.", pVerb, pBombName, gained);
}

// Builds a bomb the seat may build: marks the card, places the named workers on it, pays the
// fissile material and then rescores. CanBuildBomb is asked before anything changes, so a refused
// build leaves the state as it was.
void KaGameState::HandlePlaceOnBomb(const KaGameMessage& msg)
{
    KaCodecPlyrMovePlaceOnBomb c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    if (p == nullptr || card == nullptr || !CanBuildBomb(c.iSeat, c.iBombId))
        return;
    card->bBuilt = true;
    Log("Client %x,  Player %i: built bomb card with id: %i", m_uClientId, c.iSeat, card->iId);
    for (int i = 0; i < 6; ++i)
    {
        KaGameBitWorker* w = m_WorkerPool.FindWorkerByNameHash(c.hWorkers[i]);
        // Up to six workers can be named; a hash that finds no worker is an unused slot.
        if (w == nullptr)
            continue;
        // A worker on a bomb is not free for other placements until the seat retrieves. If the
        // bomb is tested first, HandleBombTestPick moves the worker on to the implosion counter.
        w->iBombId = card->iId;
        w->iRoundPlaced = m_iRound;
        Log(i == 0 ? "Uses worker %s" : "and worker %s", w->GetNameCStr());
    }
    if (card->iInUranium > 0)
    {
        const int had = p->iUranium;
        p->AddUranium(-card->iInUranium);
        Log("Uses %i Uranium.  Had %i, now has %i Uranium.", card->iInUranium, had, p->iUranium);
    }
    if (card->iInPlutonium > 0)
    {
        const int had = p->iPlutonium;
        p->AddPlutonium(-card->iInPlutonium);
        Log("Uses %i Plutonium.  Had %i, now has %i Plutonium.", card->iInPlutonium, had, p->iPlutonium);
    }
    int gained = 0;
    int needed = 0;
    // p->iScore is copied into the call before the recompute runs. bBuilt must already be set at
    // this point, so that the new score is taken with the card built.
    ScoreChange(*p, p->iScore, gained, needed);
    LogPointsLine(c.iSeat, "builds", card->GetNameCStr(), gained, needed);
    p->bBombActionDone = true;
}

// Gives the picked bomb card to the seat and takes it out of the dealt row. The pick marked as
// last also ends the picking round.
void KaGameState::HandleBombDesignPick(const KaGameMessage& msg)
{
    KaCodecPlyrMoveBombDesignPick c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    if (p == nullptr || card == nullptr)
        return;
    card->iOwner = c.iSeat;
    card->iDealtSlot = -1;
    // The count before the increment becomes the card's place in the seat's order of taking: the
    // first card gets 0, the second 1. A test later copies this index to the implosion token.
    card->iOrderIndex = p->iBombCardsTaken;
    ++p->iBombCardsTaken;
    if (c.bIsLast)
    {
        m_iBombPicker = -1;
        Log("Client %x,  Player %i: received the last Bomb named %s, with id %i.", m_uClientId, c.iSeat,
            card->GetNameCStr(), card->iId);
    }
    else
    {
        Log("Client %x,  Player %i: Selected Bomb named %s, with id %i.", m_uClientId, c.iSeat, card->GetNameCStr(),
            card->iId);
    }
    // The current seat's pick ends its chance to undo the Design Bomb claim.
    if (c.iSeat == m_iCurrentSeat)
        DeleteUndoStack();
}

// Turns a built plutonium bomb into an implosion token. The card passes from owner to tester, the
// seat takes the highest free token, and the bomb's workers move to the counter.
void KaGameState::HandleBombTestPick(const KaGameMessage& msg)
{
    KaCodecPlyrMoveBombTestPick c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    // A seat can hold only one implosion token, so a seat that already has one cannot test again.
    if (p == nullptr || card == nullptr || m_ImplosionTokens.FindHeldBy(c.iSeat) != nullptr)
        return;
    if (!card->bBuilt || card->iOwner != c.iSeat || !card->IsPlutonium() || card->bTested)
        return;
    // The token is looked up after the card checks and before the first change. When none is free,
    // the card is still untested and still owned.
    KaGameBitImplosionToken* token = m_ImplosionTokens.FindHighestFreeToken();
    if (token == nullptr)
        return;
    token->iHolder = c.iSeat;
    token->iOrderIndex = card->iOrderIndex;
    card->bTested = true;
    // The tester must be copied before the owner is cleared; the other way round the card would
    // record -1 as its tester.
    card->iTester = card->iOwner;
    card->iOwner = -1;

    int gained = 0;
    int needed = 0;
    // Token and card are both changed by now, so gained is the net result of the token won and the
    // tested card given up, along with whatever else the recompute finds changed.
    ScoreChange(*p, p->iScore, gained, needed);
    Log("Client %x,  Player %i: Tested bomb named %s", m_uClientId, c.iSeat, card->GetNameCStr());
    Log("Earned %i points from the Implosion Counter", token->iValue);
    Log("Lost %i points from the tested bomb", card->iOutPointsLow);
    Log("Player %i now earns the high value on all owned Plutonium bombs.", c.iSeat);
    LogPlayerF(c.iSeat, "tests the bomb, %s.", card->GetNameCStr());
    LogPointsLine(c.iSeat, "tests", card->GetNameCStr(), gained, needed);
    PlaySoundCue(Sound::BombTest);

    // The pool is searched by bomb id and not by owner, so every worker on the card moves.
    for (int i = 0; i < m_WorkerPool.All.GetCount(); ++i)
    {
        KaGameBitWorker* w = m_WorkerPool.All.Get(i);
        if (w->iBombId != card->iId)
            continue;
        w->iBombId = -1;
        // The token's value is the worker's place on the counter. A token of value 0 still counts
        // as a placement, because only -1 means not placed.
        w->iImplosionValue = token->iValue;
        w->iRoundPlaced = m_iRound;
    }
    p->bBombActionDone = true;
}

// Loads a built, untested bomb of the seat: pays the load cost and one bomber, then rescores. A
// bomb can be loaded once, and bLoaded is set before the recompute.
void KaGameState::HandleBombLoadPick(const KaGameMessage& msg)
{
    KaCodecPlyrMoveBombTestPick c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
    if (p == nullptr || card == nullptr)
        return;
    // The cost may equal the money held: a cost of 4 with 4 in hand passes and leaves 0, while 3
    // in hand is refused.
    if (!card->bBuilt || card->bTested || card->bLoaded || card->iOwner != c.iSeat || card->iLoadCost > p->iMoney)
        return;
    card->bLoaded = true;
    Log("Client %x,  Player %i: Loaded bomb named %s", m_uClientId, c.iSeat, card->GetNameCStr());
    Log("Earned 5 points for loading the bomb.");
    const int hadMoney = p->iMoney;
    p->iMoney = ClampAtZero(p->iMoney - card->iLoadCost);
    Log("Spent $%i, Had $%i, now has $%i total.", card->iLoadCost, hadMoney, p->iMoney);
    const int hadBombers = p->iBombers;
    p->AddBombers(-1);
    Log("User 1 bomber, Had $%i, now has $%i total.", hadBombers, p->iBombers);
    int gained = 0;
    int needed = 0;
    ScoreChange(*p, p->iScore, gained, needed);
    LogPointsLine(c.iSeat, "loads", card->GetNameCStr(), gained, needed);
    p->bBombActionDone = true;
}

// ------------------------------------------------------------------------------------------------
// Airstrikes and repairs

void KaGameState::HandleAirstrike(const KaGameMessage& msg)
{
    // One move is one strike, with three kinds tried in a fixed order: fighters, then bombers,
    // then a building. If both flags are set, the fighter strike is the one taken.
    KaCodecPlyrMoveAirstrike c;
    c.Decode(msg);
    KaGameBitPlayer* a = GetPlayer(c.iAttackerSeat);
    KaGameBitPlayer* t = GetPlayer(c.iTargetSeat);
    if (a == nullptr || t == nullptr)
        return;
    Log("Player %i airstrikes Player %i.", c.iAttackerSeat, c.iTargetSeat);
    auto loseFighter = [this](KaGameBitPlayer& p) {
        const int had = p.iFighters;
        p.AddFighters(-1);
        Log("Player %i had %i Fighters. Now has %i", p.iSeat, had, p.iFighters);
    };
    auto loseBomber = [this](KaGameBitPlayer& p) {
        const int had = p.iBombers;
        p.AddBombers(-1);
        Log("Player %i had %i Bombers. Now has %i", p.iSeat, had, p.iBombers);
    };
    // The strike kind is chosen by the flags; a strike that cannot hit changes nothing more.
    if (c.bStrikeFighters)
    {
        // Fighters trade one for one, so both seats must have at least one. With 3 against 1 the
        // result is 2 against 0.
        if (a->iFighters >= 1 && t->iFighters >= 1)
        {
            loseFighter(*a);
            loseFighter(*t);
            LogPlayerF(c.iAttackerSeat, "airstrikes P%i's Fighters.", c.iTargetSeat);
            PlaySoundCue(Sound::AirstrikeAircraft);
        }
        // The return stands outside the check, so a fighter strike that cannot hit does not fall
        // through to the bomber or building strike.
        return;
    }
    if (c.bStrikeBombers)
    {
        // Shooting down a bomber costs the attacker a fighter, not a bomber.
        if (a->iFighters >= 1 && t->iBombers >= 1)
        {
            loseFighter(*a);
            loseBomber(*t);
            LogPlayerF(c.iAttackerSeat, "airstrikes P%i's Bombers.", c.iTargetSeat);
            PlaySoundCue(Sound::AirstrikeAircraft);
        }
        return;
    }
    // An id of -1 means that no building is named, and the move then ends at the check below
    // without a loss.
    KaGameBitCardBuilding* card = c.iBuildingId != -1 ? m_BuildingDeck.FindCard(c.iBuildingId) : nullptr;
    // Only a building of the target can be hit.
    if (card == nullptr || card->iOwner != c.iTargetSeat || a->iBombers < 1)
        return;
    loseBomber(*a);
    const int old = card->iDamage;
    // Damage adds up by one for each strike, with no limit here. Each repair takes one off again.
    ++card->iDamage;
    Log("Building card with id %i had %i damage.  Now has %i", card->iId, old, card->iDamage);
    LogPlayerF(c.iAttackerSeat, "airstrikes P%i's Buildings.", c.iTargetSeat);
    PlaySoundCue(Sound::AirstrikeBuilding);
}

// The current seat repairs for free whatever its ordinal. For the others, the range check keeps
// the index inside the three prices: ordinal 2 reads entry 1, which is 3.
int KaGameState::GetNextRepairPrice(int seat) const
{
    if (seat == m_iCurrentSeat)
        return 0;
    const KaGameBitPlayer* p = GetPlayer(seat);
    if (p == nullptr || p->iRepairOrdinal < 1 || p->iRepairOrdinal > 3)
        return 0;
    return kRepairPrice[p->iRepairOrdinal - 1];
}

// Applies one repair, or the message that the seat is done. A seat sends one move for each repair,
// and its ordinal carries the rising price from one to the next.
void KaGameState::HandleRepairPick(const KaGameMessage& msg)
{
    KaCodecPlyrMoveRepairPick c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    if (p == nullptr)
        return;
    if (c.bDone)
    {
        // Back to the first price for the seat's next repair round. The picker is cleared with it,
        // as no seat is choosing repairs any more.
        p->iRepairOrdinal = 1;
        Log("Client %x,  Player %i: is done repairing.", m_uClientId, c.iSeat);
        m_iRepairPicker = -1;
        if (c.iSeat == m_iCurrentSeat)
            DeleteUndoStack();
        return;
    }
    KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
    // A seat repairs only its own buildings.
    if (card == nullptr || card->iOwner != c.iSeat)
        return;
    // The price must be read before the ordinal goes up. A seat other than the current one that
    // starts with 10 money and repairs three times pays 2, 3 and 5, and holds 8, 5 and then 0.
    const int price = GetNextRepairPrice(c.iSeat);
    const int old = card->iDamage;
    // Each repair removes one point of damage, never going below 0.
    card->iDamage = ClampAtZero(card->iDamage - 1);
    Log("Client %x,  Player %i: repaired building card with id: %i", m_uClientId, c.iSeat, card->iId);
    Log("Building card had %i damage.  Now has %i", old, card->iDamage);
    const int had = p->iMoney;
    p->iMoney = ClampAtZero(p->iMoney - price);
    Log("Player %i spent %i Money, Had %i, now has %i Money total.", c.iSeat, price, had, p->iMoney);
    ++p->iRepairOrdinal;
    if (price > 0)
        LogPlayerF(c.iSeat, "repairs a building.  Spends $%i", price);
    else
        LogPlayerF(c.iSeat, "repairs a building.");
    PlaySoundCue(Sound::Repair);
}

// ------------------------------------------------------------------------------------------------
// Retrieval of workers

void KaGameState::HandleRetrieveWorkers(const KaGameMessage& msg)
{
    // Clears the seat's workers in several passes over the pool, and their order matters: the
    // board is emptied before the Design Bomb location is checked again, and the last pass picks
    // up the contract workers the earlier ones left.
    KaCodecPlyrMoveRetrieveWorkers c;
    c.Decode(msg);
    const int s = c.iSeat;
    KaGameBitPlayer* p = GetPlayer(s);
    if (p == nullptr)
        return;
    // Retrieving takes the place of the turn's placement, so the seat cannot also place on the
    // main board afterwards.
    p->bMayPlace = false;
    p->bRetrieved = true;
    Log("Client %x,  Player %i: Retrieved all workers.", m_uClientId, s);
    LogPlayerF(s, "retrieves all workers.");
    PlaySoundCue(Sound::Retrieve);

    const RyArray<KaGameBitWorker>& all = m_WorkerPool.All;
    // freeLocation and freeBuilding look up the place through the worker's own id, so they must be
    // called before that id is set to -1.
    auto freeLocation = [this](const KaGameBitWorker* w) {
        if (KaGameBitBoardLocation* loc = m_BoardLocations.FindById(w->iBoardLocationId))
            loc->bOccupied = false;
    };
    auto freeBuilding = [this](const KaGameBitWorker* w) {
        if (KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(w->iBuildingId))
            card->bOccupied = false;
    };
    // A contract worker loses its hire and its owner and can be hired again from the supply. A
    // permanent worker keeps both and is simply free again.
    auto sendBackIfContract = [](KaGameBitWorker* w) {
        if (w->bContract)
        {
            w->bHired = false;
            w->iOwner = -1;
        }
    };
    // Own workers on the main board.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        if (!w->bContract && w->iOwner == s && w->iBoardLocationId != -1)
        {
            freeLocation(w);
            w->iBoardLocationId = -1;
            w->iRoundPlaced = -1;
        }
    }
    // Every contract worker on the main board goes back to the supply.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        // The owner is not checked here, so contract workers of the other seats leave the main
        // board as well.
        if (w->bContract && w->iBoardLocationId != -1)
        {
            freeLocation(w);
            w->iBoardLocationId = -1;
            w->iRoundPlaced = -1;
            w->bHired = false;
            w->iOwner = -1;
        }
    }
    // The Design Bomb location stays taken while anyone still stands on it.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        const KaGameBitWorker* w = all.Get(i);
        // Several workers can share this location, and the passes above free it when any of them
        // leaves. If seats 1 and 2 both stand there and seat 1 retrieves, the first pass clears
        // the flag and seat 2's worker sets it again here.
        if (w->iBoardLocationId == -1)
            continue;
        KaGameBitBoardLocation* loc = m_BoardLocations.FindById(w->iBoardLocationId);
        if (loc && loc->iLocationType == KaGameBitBoardLocation::DesignBomb)
            loc->bOccupied = true;
    }
    // Own workers on building cards.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        // This covers cards of any owner, so the seat's permanent workers also come home from
        // opponents' cards. Contract workers on cards are left to the later passes.
        if (!w->bContract && w->iOwner == s && w->iBuildingId != -1)
        {
            freeBuilding(w);
            w->iBuildingId = -1;
            w->iRoundPlaced = -1;
        }
    }
    // The seat's workers on bomb cards and on the implosion counter.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        // Contract workers are included here and go back to the supply. The card itself is not
        // touched, so the bomb stays built.
        if (w->iOwner == s && w->iBombId != -1)
        {
            w->iBombId = -1;
            w->iRoundPlaced = -1;
            sendBackIfContract(w);
        }
    }
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        if (w->iOwner == s && w->iImplosionValue != -1)
        {
            w->iImplosionValue = -1;
            w->iRoundPlaced = -1;
            sendBackIfContract(w);
        }
    }
    // Everyone's workers on the seat's own building cards.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        // The seat's permanent workers have already left their cards, so those still found here
        // are contract workers and the workers of other seats. An opponent's permanent worker goes
        // free but stays with its owner.
        if (w->iBuildingId == -1)
            continue;
        const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(w->iBuildingId);
        if (card == nullptr || card->iOwner != s)
            continue;
        freeBuilding(w);
        w->iBuildingId = -1;
        w->iRoundPlaced = -1;
        sendBackIfContract(w);
    }
    // The seat's remaining contract workers go back to the supply, except those on an opponent's
    // card, which stay until that card's owner retrieves.
    for (int i = 0; i < all.GetCount(); ++i)
    {
        KaGameBitWorker* w = all.Get(i);
        // Mostly hired contract workers that were never placed are left by now, and they would
        // otherwise stay hired after the retrieval.
        if (!w->bContract || w->iOwner != s)
            continue;
        const KaGameBitCardBuilding* card =
            w->iBuildingId != -1 ? m_BuildingDeck.FindCard(w->iBuildingId) : nullptr;
        // A worker skipped here keeps its hire, its owner and its building id, and the card stays
        // occupied.
        if (card != nullptr && card->iOwner != s)
            continue;
        w->iBuildingId = -1;
        w->iBombId = -1;
        w->iBoardLocationId = -1;
        w->iRoundPlaced = -1;
        w->bHired = false;
        w->iOwner = -1;
    }
}
