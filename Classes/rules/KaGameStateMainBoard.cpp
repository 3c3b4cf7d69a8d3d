// The game state's server commands, turn flow, stock changes and main-board placements.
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
// Server commands and the turn flow

void KaGameState::HandleGiveMoneyBonus(const KaGameMessage& msg)
{
    // The amount is added as sent, and the clamp means a negative amount can take money away but
    // not push the player below $0. With $10 and an amount of 4 the player ends at $14. An unknown
    // seat changes nothing and logs nothing.
    KaCodecSvrCommandGiveMoneyBonus c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    if (p == nullptr)
        return;
    p->iMoney = ClampAtZero(p->iMoney + c.iAmount);
    Log("Client %x,  Player %i: gets $%i bonus.", m_uClientId, c.iSeat, c.iAmount);
    LogPlayerF(c.iSeat, "gets $%i bonus.", c.iAmount);
}

// The result of DealBombCards only selects the log line here. A failed deal is treated as the end
// of Bomb Design, not as an error.
void KaGameState::HandleDealBombCards()
{
    if (DealBombCards())
        Log("Client %x, deals new set of Bomb Cards. ", m_uClientId);
    else
        Log("Client %x, Not enough Bomb Cards to deal.  Bomb Design is no longer available.", m_uClientId);
}

// Makes the named seat the current one and sets up undo for it. The steps are ordered so that the
// seat and turn owner are already updated, and the previous owner's snapshots dropped, before the
// new snapshot is captured.
void KaGameState::HandleTakeTurn(const KaGameMessage& msg)
{
    KaCodecSvrCommandPlyrTakeTurn c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    if (p == nullptr)
        return;
    // A quiet state still follows the turn but does not prompt the player object for a move.
    if (!m_bQuiet)
        p->RequestTakeTurn();
    m_iCurrentSeat = c.iSeat;
    // The stack is cleared only when the turn passes to another seat. A repeated command for the
    // same seat keeps the earlier snapshots and adds one more, so that player can still step back
    // within the turn.
    if (c.iSeat != m_iTurnOwner)
    {
        m_iTurnOwner = c.iSeat;
        DeleteUndoStack();
    }
    if (!m_bNoCapture)
        CaptureUndoState();
}

// Closes a turn in two parts: the seat named in the message gets its per-turn flags reset, then
// the turn counter moves on from m_iCurrentSeat, not from the message's seat. m_iTurnOwner is left
// alone, so the next HandleTakeTurn can notice the change of seat.
void KaGameState::HandleEndTurn(const KaGameMessage& msg)
{
    KaCodecPlyrMoveEndTurn c;
    c.Decode(msg);
    // Dropped before the seat lookup, so a finished turn cannot be undone even if the seat is
    // unknown.
    DeleteUndoStack();
    if (KaGameBitPlayer* p = GetPlayer(c.iSeat))
    {
        // These values must be fresh before the seat plays again: HandlePlaceOnMainBoard clears
        // bMayPlace, and Espionage leaves a count of spy placements that must not carry over to a
        // later turn.
        p->bMayPlace = true;
        p->bRetrieved = false;
        p->bBombActionDone = false;
        p->iSpyPlacementsLeft = 0;
    }
    Log("Client %x -------------------------------End turn Player %i:", m_uClientId, c.iSeat);
    ++m_iCurrentSeat;
    // Seats count from 1, so passing the last seat wraps to 1 and starts a new round. With 3
    // players in round 2, seat 3 becomes 4, which exceeds 3, giving seat 1 in round 3.
    if (m_iCurrentSeat > GetNumPlayers())
    {
        ++m_iRound;
        m_iCurrentSeat = 1;
        Log("====================================================================== Round %i", m_iRound);
        LogPlayerShortF(-1, "- Round %i -", m_iRound);
    }
    Log("Client %x -----------------------------Start turn Player %i:", m_uClientId, m_iCurrentSeat);
}

// Marks a worker as hired, and returns false for null so that callers can pass a pool search
// result straight in.
bool KaGameState::HireWorker(KaGameBitWorker* pWorker, int seat)
{
    if (pWorker == nullptr)
        return false;
    pWorker->bHired = true;
    // Only contract workers change hands. For the others iOwner is left as it was, and hiring just
    // sets the flag.
    if (pWorker->bContract)
        pWorker->iOwner = seat;
    return true;
}

void KaGameState::HandleBonusWorkerPick(const KaGameMessage& msg)
{
    KaCodecPlyrMoveBonusWorkerPick c;
    c.Decode(msg);
    if (GetPlayer(c.iSeat) == nullptr)
        return;
    // The pick must be an engineer or a scientist. Another kind is dropped before the pool is
    // touched, so below this check "not engineer" safely means scientist.
    const bool engineer = c.iWorkerKind == KaCodecPlyrMoveBonusWorkerPick::KindEngineer;
    if (!engineer && c.iWorkerKind != KaCodecPlyrMoveBonusWorkerPick::KindScientist)
        return;
    const RyArray<KaGameBitWorker>& array = engineer ? m_WorkerPool.Engineers : m_WorkerPool.Scientists;
    // The search may find nobody, in which case HireWorker receives null and no worker changes.
    HireWorker(KaWorkerPool::FindFirstUnhiredWorkerFor(array, c.iSeat), c.iSeat);
    if (engineer)
    {
        Log("Client %x,  Player %i: selected bonus engineer", m_uClientId, c.iSeat);
        LogPlayerF(c.iSeat, "selects bonus engineer.");
    }
    else
    {
        Log("Client %x,  Player %i: selected bonus scientist", m_uClientId, c.iSeat);
        LogPlayerF(c.iSeat, "selects bonus scientist.");
    }
}

// ------------------------------------------------------------------------------------------------
// Stock changes with their log lines

void KaGameState::SpendMoney(KaGameBitPlayer& player, int amount)
{
    // The old balance is saved first because the log line needs both values. The amount is not
    // compared with the balance: spending $5 out of $3 leaves $0, and the line still reports $5
    // spent.
    const int had = player.iMoney;
    player.iMoney = ClampAtZero(player.iMoney - amount);
    Log("Spent $%i, Had $%i, now has $%i total.", amount, had, player.iMoney);
}

void KaGameState::GainMoney(KaGameBitPlayer& player, int amount)
{
    const int had = player.iMoney;
    player.iMoney = ClampAtZero(player.iMoney + amount);
    Log("Gains $%i, Had $%i, now has $%i total.", amount, had, player.iMoney);
}

// The pile grows by one here and is emptied by HandleConstruction when the building in slot 0 is
// taken.
void KaGameState::AddToBribePile()
{
    ++m_iBribePile;
    Log("$1 added to the bribe pile.  Bribe Pile total is now: $%i.", m_iBribePile);
}


// ------------------------------------------------------------------------------------------------
// Placement on the main board

void KaGameState::HandlePlaceOnMainBoard(const KaGameMessage& msg)
{
    // Applies a main-board placement in a fixed order: validate, mark the location, place the
    // workers, then run the location's effect. Everything that can reject the move has to stay
    // above the first state change.
    KaCodecPlyrMovePlaceOnMainBoard c;
    c.Decode(msg);
    KaGameBitPlayer* p = GetPlayer(c.iSeat);
    KaGameBitBoardLocation* loc = m_BoardLocations.FindByType(c.iLocationType);
    if (p == nullptr || loc == nullptr)
        return;
    // A choice of -1 means the player claims the location without building, so there is no card to
    // check.
    if (c.iLocationType == KaGameBitBoardLocation::Construction && c.iChoice != -1)
    {
        // A card that is not on offer cannot be built: nothing of the move is taken.
        const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iChoice);
        // A card is on offer only while it has a market slot and no owner. An id that matches no
        // card passes this test; the location is then claimed and HandleConstruction builds
        // nothing.
        if (card != nullptr && (card->iMarketSlot < 0 || card->iOwner != -1))
        {
            Log("Client %x,  Player %i: building card %i is not in the market, nothing is constructed.",
                m_uClientId, c.iSeat, c.iChoice);
            return;
        }
    }

    // From here on the move takes effect. The player may not place again until the flag is set
    // back, as HandleEndTurn does.
    p->bMayPlace = false;
    loc->bOccupied = true;
    WorkerKinds kinds;
    // Sorting by kind makes the order of the two workers in the message irrelevant. A hash that
    // finds no worker gives null, which Classify ignores, so one-worker placements need no special
    // case.
    kinds.Classify(m_WorkerPool.FindWorkerByNameHash(c.hWorker1));
    kinds.Classify(m_WorkerPool.FindWorkerByNameHash(c.hWorker2));
    Log("Client %x,  Player %i: claimed location: %s", m_uClientId, c.iSeat, loc->GetNameCStr());

    const int type = c.iLocationType;
    // A placed worker records both where it stands and the round in which it got there. Callers
    // must pass a non-null worker.
    auto place = [this, loc](KaGameBitWorker* w) {
        w->iBoardLocationId = loc->iId;
        w->iRoundPlaced = m_iRound;
    };
    // At these five locations a laborer sent along is not placed and keeps its previous position,
    // while the rest of the move goes on.
    const bool laborerAccepted = !(type == KaGameBitBoardLocation::FactoryMoney ||
                                   type == KaGameBitBoardLocation::MineCake ||
                                   type == KaGameBitBoardLocation::DesignBomb ||
                                   type == KaGameBitBoardLocation::Plant || type == KaGameBitBoardLocation::Reactor);
    // Plant and Reactor refuse engineers as well as laborers, which leaves only the scientist.
    // Scientists are accepted at every location and so have no such flag.
    const bool engineerAccepted = !(type == KaGameBitBoardLocation::Plant || type == KaGameBitBoardLocation::Reactor);
    if (kinds.pLaborer && laborerAccepted)
    {
        place(kinds.pLaborer);
        Log("Uses Laborer %s", kinds.pLaborer->GetNameCStr());
    }
    // Becomes true only when the engineer was really put on the board, not merely named in the
    // message. HandleConstruction relies on it to waive the price.
    bool engineerPlaced = false;
    if (kinds.pEngineer && engineerAccepted)
    {
        place(kinds.pEngineer);
        engineerPlaced = true;
        Log("Uses Engineer %s", kinds.pEngineer->GetNameCStr());
    }
    if (kinds.pScientist)
    {
        place(kinds.pScientist);
        Log("Uses Scientist %s", kinds.pScientist->GetNameCStr());
    }
    HandleLocationEffect(type, *p, msg, engineerPlaced);
}

// Carries out what the claimed location gives or costs, after the workers are placed. The message
// is decoded again because some cases need more than the type: the card choice for Construction
// and the hired worker's hash for the University.
void KaGameState::HandleLocationEffect(int type, KaGameBitPlayer& p, const KaGameMessage& msg, bool engineerPlaced)
{
    KaCodecPlyrMovePlaceOnMainBoard c;
    c.Decode(msg);
    const int seat = p.iSeat;
    using L = KaGameBitBoardLocation;
    switch (type)
    {
    case L::Construction:
        HandleConstruction(p, c.iChoice, engineerPlaced);
        break;
    // Claiming an airstrike location changes no stock at this point; the case only reports the
    // claim and plays its cue.
    case L::Airstrike1:
    case L::Airstrike2:
        LogPlayerF(seat, "claims Airstrike.");
        PlaySoundCue(Sound::Airstrike);
        break;
    case L::Repair:
        SpendMoney(p, kRepairLocationCost);
        LogPlayerF(seat, "claims Repair, spends $5.");
        PlaySoundCue(Sound::Repair);
        break;
    case L::FactoryFighters:
    {
        // The log reads the count back after the call, so it shows what the player really holds
        // rather than an assumed old value plus 2.
        const int had = p.iFighters;
        p.AddFighters(2);
        Log("Gains 2 Fighters, Had %i, now has %i total Fighters.", had, p.iFighters);
        LogPlayerF(seat, "claims Factory and earns 2 fighters.");
        PlaySoundCue(Sound::FactoryAircraft);
        break;
    }
    case L::FactoryBombers:
    {
        const int had = p.iBombers;
        p.AddBombers(2);
        Log("Gains 2 Bombers, Had %i, now has %i total Bombers.", had, p.iBombers);
        LogPlayerF(seat, "claims Factory and earns 2 bombers.");
        PlaySoundCue(Sound::FactoryAircraft);
        break;
    }
    // A trade with a side payment to the pile. A player with 4 yellowcake and $2 ends with 1
    // yellowcake and $7, and the bribe pile grows by $1.
    case L::FactoryCakeToMoney:
        SpendCake(*this, p, 3);
        GainMoney(p, 5);
        AddToBribePile();
        LogPlayerF(seat, "claims Factory, spends 3 Yellowcake and earns $5.  $1 goes to the bribe pile.");
        PlaySoundCue(Sound::FactoryMoney);
        break;
    case L::FactoryMoneyShared:
        GainMoney(p, 5);
        // The acting player is skipped by address, having already received the larger share. With
        // 4 players the claimant gains $5 and the other three $2 each.
        for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
        {
            KaGameBitPlayer* other = static_cast<KaGameBitPlayer*>(n->pItem);
            if (other == &p)
                continue;
            other->iMoney = ClampAtZero(other->iMoney + 2);
            Log("Player %i gains $2.", other->iSeat);
        }
        AddToBribePile();
        LogPlayerF(seat, "claims Factory and earns $5.  All opponents earn $2.  $1 goes to the bribe pile.");
        PlaySoundCue(Sound::FactoryMoney);
        break;
    case L::FactoryMoney:
        GainMoney(p, 3);
        AddToBribePile();
        LogPlayerF(seat, "claims Factory and earns $3.  $1 goes to the bribe pile.");
        PlaySoundCue(Sound::FactoryMoney);
        break;
    case L::MineMoneyToCake:
        SpendMoney(p, 5);
        GainCake(*this, p, 4);
        LogPlayerF(seat, "claims Mine and earns 4 Yellowcake.");
        PlaySoundCue(Sound::Mine);
        break;
    case L::MineCakeShared:
        GainCake(*this, p, 3);
        // Same sharing pattern as FactoryMoneyShared, in yellowcake: 3 for the claimant and 1 for
        // each other player, with nothing added to the bribe pile.
        for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
        {
            KaGameBitPlayer* other = static_cast<KaGameBitPlayer*>(n->pItem);
            if (other == &p)
                continue;
            other->iYellowcake = ClampAtZero(other->iYellowcake + 1);
            Log("Player %i gains 1 Yellowcake.", other->iSeat);
        }
        LogPlayerF(seat, "claims Mine and earns 3 Yellowcake.  All opponents earn 1 Yellowcake.");
        PlaySoundCue(Sound::Mine);
        break;
    case L::MineCake:
        GainCake(*this, p, 2);
        LogPlayerF(seat, "claims Mine and earns 2 Yellowcake.");
        PlaySoundCue(Sound::Mine);
        break;
    case L::UniversityLaborers:
        HandleUniversityLaborers(p);
        PlaySoundCue(Sound::University);
        break;
    case L::UniversityEngineer:
    case L::UniversityScientist:
    case L::UniversityHire:
        HandleUniversityHire(p, type, c.hHiredWorker);
        PlaySoundCue(Sound::University);
        break;
    case L::DesignBomb:
        LogPlayerF(seat, "claims Design Bomb location.");
        PlaySoundCue(Sound::DesignBomb);
        break;
    case L::Plant:
    {
        SpendCake(*this, p, 2);
        SpendMoney(p, 3);
        const int had = p.iUranium;
        p.AddUranium(1);
        Log("Gains 1 Uranium, Had %i, now has %i Uranium total.", had, p.iUranium);
        LogPlayerF(seat, "claims Plant, spends 2 Yellowcake, 1 Scientist, and $3.  Earns 1 Uranium.");
        PlaySoundCue(Sound::Plant);
        break;
    }
    case L::Reactor:
    {
        SpendCake(*this, p, 2);
        const int had = p.iPlutonium;
        p.AddPlutonium(1);
        Log("Gains 1 Plutonium, Had %i, now has %i Plutonium total.", had, p.iPlutonium);
        LogPlayerF(seat, "claims Reactor, spends 2 Yellowcake and 1 Scientist.  Earns 1 Plutonium.");
        PlaySoundCue(Sound::Reactor);
        break;
    }
    case L::Espionage:
        // At the maximum no spy is added, but the claim still costs its price and still grants
        // placements.
        if (p.iSpies < KaGameBitPlayer::kMaxSpies)
        {
            const int had = p.iSpies;
            ++p.iSpies;
            Log("Gains 1 additional spy, Had %i spies, now has %i total.", had, p.iSpies);
        }
        SpendMoney(p, kEspionageCost);
        // Must follow the increment so that a newly gained spy counts at once: a player going from
        // 1 spy to 2 gets 2 placements this turn. HandleEndTurn sets the rest back to 0.
        p.iSpyPlacementsLeft = p.iSpies;
        LogPlayerF(seat, "claims Espionage, spends $3.");
        PlaySoundCue(Sound::Espionage);
        break;
    default:
        break;
    }
}

// Hires up to three laborers one at a time. Each hire marks its worker, which is what lets the
// next search move on to a different one. With only two left, two are hired and the third search
// ends the loop.
void KaGameState::HandleUniversityLaborers(KaGameBitPlayer& p)
{
    int hired = 0;
    for (int i = 0; i < kLaborersPerUniversityClaim; ++i)
    {
        KaGameBitWorker* w = KaWorkerPool::FindFirstUnhiredWorkerFor(m_WorkerPool.Laborers, -1);
        if (w == nullptr)
        {
            Log(i == 0 ? "Cannot hire any laborers.  None available."
                       : "Cannot hire any more laborers.  None available.");
            break;
        }
        HireWorker(w, p.iSeat);
        ++hired;
        Log("Hires worker: %s", w->GetNameCStr());
    }
    if (hired == 0)
        LogPlayerF(p.iSeat, "claims University but cannot hire any Laborers.");
    else
        LogPlayerF(p.iSeat, "claims University and hires %i %s.", hired, hired == 1 ? "Laborer" : "Laborers");
}

void KaGameState::HandleUniversityHire(KaGameBitPlayer& p, int type, std::uint32_t hHired)
{
    using L = KaGameBitBoardLocation;
    const int seat = p.iSeat;
    // Charged before the worker is looked up, so the $3 is spent even when nobody is hired, as the
    // player line below says. The engineer and scientist locations are free.
    if (type == L::UniversityHire)
        SpendMoney(p, 3);
    // The message names the worker to hire by hash. Null stands for no hire, and each case below
    // words that outcome for its own location.
    KaGameBitWorker* w = m_WorkerPool.FindWorkerByNameHash(hHired);
    if (w != nullptr)
    {
        HireWorker(w, seat);
        Log("Hires worker: %s", w->GetNameCStr());
    }
    switch (type)
    {
    case L::UniversityEngineer:
        if (w == nullptr)
        {
            Log("Hires nobody - no hirable engineers are in the general supply.");
            LogPlayerF(seat, "claims University but cannot hire any Engineers.");
        }
        else
            LogPlayerF(seat, "claims University and hires 1 Engineer.");
        break;
    case L::UniversityScientist:
        if (w == nullptr)
        {
            Log("Hires nobody - no hirable scientists are in the general supply.");
            LogPlayerF(seat, "claims University but cannot hire any Scientists.");
        }
        else
            LogPlayerF(seat, "claims University and hires 1 Scientist.");
        break;
    // HandleLocationEffect sends only UniversityHire here. This location allows either kind, so
    // the worker itself decides the wording.
    default:
        if (w == nullptr)
        {
            Log("Hires nobody - no hirable engineers or scientists are in the general supply.");
            LogPlayerF(seat, "claims University, spends $3 but cannot hire any Scientists or Engineers.");
        }
        else if (IsEngineer(w))
            LogPlayerF(seat, "claims University, spends $3 and hires 1 Engineer.");
        else
            LogPlayerF(seat, "claims University, spends $3 and hires 1 Scientist.");
        break;
    }
}

// Moves a market card to the player, settles price and bribe money, then refills the market. The
// player line is gathered along the way and printed once at the end.
void KaGameState::HandleConstruction(KaGameBitPlayer& p, int cardId, bool engineerPlaced)
{
    const int seat = p.iSeat;
    KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(cardId);
    // Claiming without building is a legal move. It reveals no card, so the undo stack is kept.
    if (card == nullptr)
    {
        Log("Constructs no building.");
        LogPlayerF(seat, "claims Construction, but doesn't construct a building.");
        return;
    }
    // Kept in a local because the card's own slot is cleared below, while price, bribe rules and
    // market refill all still depend on it.
    const int slot = card->iMarketSlot;
    // Guards the price table, which has one entry per slot. Nothing is built or paid on this path.
    if (slot < 0 || slot >= KaGameBitCardBuilding::kMarketSlots)
    {
        DeleteUndoStack();
        return;
    }
    const int price = kConstructionPrice[slot];
    LineBuilder line(PlayerLinesWanted(), "claims Construction, takes $");
    line.Append("%i Building.", price);

    card->iOwner = seat;
    card->iMarketSlot = -1;
    // Takes the count before it is raised, so the player's first building gets index 0, the second
    // 1, and so on.
    card->iOrderIndex = p.iBuildingsOwned;
    ++p.iBuildingsOwned;
    Log("Constructs a new building, from position %i, with id: %i.", slot, card->iId);

    // An engineer makes only the two cheapest slots free, worth $2 and $3. From slot 2 upward the
    // full price is due even with an engineer.
    if (engineerPlaced && slot <= 1)
    {
        Log("Since an engineer was used, the building is constructed at no cost.");
        line.Append("  Pays $0 for using an Engineer.");
    }
    else
    {
        const int had = p.iMoney;
        p.iMoney = ClampAtZero(p.iMoney - price);
        Log("Spent %i, Had $%i, now has $%i total.", price, had, p.iMoney);
    }
    // The three dearest slots, at $10, $14 and $20, each feed $1 to the pile on top of the price.
    if (slot >= 4)
    {
        AddToBribePile();
        line.Append("  $1 goes to the bribe pile.");
    }
    // Taking the cheapest slot collects the whole pile, after the price is settled. With $5, no
    // engineer and a pile of $3, the player pays $2, receives $3 and ends with $6, and the pile is
    // back at 0.
    if (slot == 0)
    {
        if (m_iBribePile > 0)
        {
            const int amount = m_iBribePile;
            const int had = p.iMoney;
            p.iMoney += amount;
            Log("Earns $%i from the bribe pile, had $%i, now has $%i total.", amount, had, p.iMoney);
            m_iBribePile = 0;
            line.Append("  Earns $%i from bribe pile.", amount);
        }
        else
        {
            Log("The Bribe pile is empty.  Player gets no bribe bonus money.");
        }
    }
    // Needs the saved slot number, since the card's own iMarketSlot is already -1.
    TakeFromBuildingMarket(slot);
    LogPlayerF(seat, "%s", line.Text());
    PlaySoundCue(Sound::Construction);
    // A construction reveals a new market card and cannot be undone.
    DeleteUndoStack();
}
