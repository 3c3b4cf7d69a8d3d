// The shipped tables make a game that ends: greedy scripted players play whole games through the
// rules, and every game finishes within a sensible number of rounds for each player count.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KaCodec.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"
#include "KaUtils.h"

namespace
{
using Msg = KaGameMessage;
using Location = KaGameBitBoardLocation;

// A small seeded generator for the players' tie-breaks (not the game's own).
struct Dice
{
    unsigned uState;
    // A linear congruential step; unsigned arithmetic wraps by definition, so the sequence is the
    // same on every platform with 32-bit unsigned. The low eight bits are dropped because they
    // repeat after short cycles, leaving a result of 0 to 0xFFFFFF.
    unsigned Next()
    {
        uState = uState * 1103515245u + 12345u;
        return (uState >> 8) & 0xFFFFFF;
    }
    // Gives 0 up to 0.9999 in steps of 0.0001, never 1.
    float Float() { return static_cast<float>(Next() % 10000) / 10000.0f; }
};

// Indexed by market slot, 0 to 6. The scripted player uses these prices to judge what it can
// afford; the move itself is still checked by the game state.
const int kSlotPrice[] = {2, 3, 5, 7, 10, 14, 20};

// Plays every seat of one game with the same greedy policy: build a bomb when it can, fetch its
// specialists back when the material is ready, else take the most useful open action (scores
// with a little noise). Design, repair and airstrike rounds are run the way the server runs them.
class ScriptedGame
{
public:
    // Both seeds derive from the game number alone, so a failing game can be replayed exactly.
    // Game 3 starts the dice at 24757 and the master seed at 0xABC03, whatever the number of
    // players.
    ScriptedGame(int players, unsigned seed) : m_iPlayers(players), m_Dice{seed * 7919u + 1000u}
    {
        for (int i = 0; i < players; ++i)
            m_State.AddPlayerDumb();
        m_State.SetMasterSeed(0xABC00u + seed);
    }
    ~ScriptedGame() { m_State.Deinit(); }

    // The round in which someone won, or -1 when nobody had by the last round.
    int Play(int maxRounds)
    {
        Msg start(1, Msg::kAllClients, Msg::SvrCommandNewGame);
        Apply(start);
        // Indexed by seat, with padding at 0 and nothing for seat 1. Seats 2 and 4 get 2, seats 3
        // and 5 get 4.
        const int bonus[] = {0, 0, 2, 4, 2, 4};
        for (int seat = 2; seat <= m_iPlayers; ++seat)
        {
            KaCodecSvrCommandGiveMoneyBonus c;
            c.iSeat = seat;
            c.iAmount = bonus[seat];
            Send(c, 1);
        }
        for (int seat = 4; seat <= m_iPlayers; ++seat)
        {
            KaCodecPlyrMoveBonusWorkerPick c;
            c.iSeat = seat;
            c.iWorkerKind = seat == 4 ? c.KindEngineer : c.KindScientist;
            Send(c);
        }
        // No take-turn command is ever sent here, so the first seat is set by hand. After that the
        // loop relies on the end-turn move to advance the seat and the round.
        m_State.m_iCurrentSeat = 1;
        while (m_State.m_iRound <= maxRounds)
        {
            const int seat = m_State.m_iCurrentSeat;
            // A turn is one placement or a retrieval, then a bomb action, then the end-turn move.
            // The winner is looked up after each part that can end the game, so that no move is
            // sent to a finished one.
            const bool placed = Place(seat);
            if (m_State.GetWinner())
                return m_State.m_iRound;
            // A seat that can neither place nor retrieve falls through and simply ends its turn,
            // which keeps the loop moving.
            if (!placed && m_State.CanRetrieveWorkers(seat))
            {
                KaCodecPlyrMoveRetrieveWorkers c;
                c.iSeat = seat;
                Send(c);
            }
            BombAction(seat);
            if (m_State.GetWinner())
                return m_State.m_iRound;
            KaCodecPlyrMoveEndTurn end;
            end.iSeat = seat;
            Send(end);
        }
        return -1;
    }

    int WinnerSeat() const { return m_State.GetWinner() ? m_State.GetWinner()->iSeat : -1; }

private:
    void Apply(Msg& m) { m_State.HandleMessage(&m); }
    // Encodes the typed move and applies it at once, with no check for completeness. The placement
    // methods encode by hand instead, because they must ask the game state before applying.
    template <typename Codec> void Send(const Codec& c, std::uint32_t serverId = 0)
    {
        Msg m;
        c.Encode(m, serverId);
        Apply(m);
    }
    // The seat must be taken, from 1 to the number of players, since the pointer is dereferenced
    // unchecked.
    KaGameBitPlayer& Me(int seat) { return *m_State.GetPlayer(seat); }
    int Hired(int seat, int kind) const { return m_State.m_WorkerPool.CountHiredWorkersOfKind(seat, kind); }

    // Lists the workers in pool order as they stand now. The list does not follow later moves, so
    // callers fetch it again for each move they build.
    std::vector<KaGameBitWorker*> Free(int seat, int kind) const
    {
        std::vector<KaGameBitWorker*> out;
        const RyArray<KaGameBitWorker>& all = m_State.m_WorkerPool.All;
        for (int i = 0; i < all.GetCount(); ++i)
        {
            KaGameBitWorker* w = all.Get(i);
            if (w->iOwner == seat && w->IsFree() && (kind == KaWorkerPool::kAnyKind || w->iKind == kind))
                out.push_back(w);
        }
        return out;
    }

    // The owned, unbuilt design that needs the least material.
    KaGameBitCardBomb* TargetBomb(int seat) const
    {
        // The strict comparison keeps the earlier card on a tie, and the result stays null when
        // the seat has no design left to build.
        KaGameBitCardBomb* best = nullptr;
        for (int i = 0; i < m_State.m_BombDeck.GetCount(); ++i)
        {
            KaGameBitCardBomb* c = m_State.m_BombDeck.GetCard(i);
            if (c->iOwner == seat && !c->bBuilt && !c->bTested &&
                (!best || c->iInUranium + c->iInPlutonium < best->iInUranium + best->iInPlutonium))
                best = c;
        }
        return best;
    }

    // Fills in one complete move and returns false, with the game unchanged, if the workers or the
    // rules do not allow it; Place then tries its next option. The choice is a building card id
    // for construction and -1 for other locations.
    bool PlaceOnMainBoard(int seat, int type, int choice)
    {
        const Location* loc = m_State.m_BoardLocations.FindByType(type);
        if (!loc)
            return false;
        const auto lab = Free(seat, KaGameBitWorker::KindLaborer);
        const auto eng = Free(seat, KaGameBitWorker::KindEngineer);
        const auto sci = Free(seat, KaGameBitWorker::KindScientist);
        KaCodecPlyrMovePlaceOnMainBoard c;
        c.iSeat = seat;
        c.iLocationType = type;
        c.iChoice = choice;
        if (loc->iInEngineer == 1 && loc->iInScientist == 1)
        {
            if (eng.empty() || sci.empty())
                return false;
            c.hWorker1 = eng[0]->GetNameHash();
            c.hWorker2 = sci[0]->GetNameHash();
        }
        else if (loc->iInEngineer == 1 || loc->iInScientist == 1)
        {
            const auto& need = loc->iInEngineer == 1 ? eng : sci;
            if (need.empty())
                return false;
            c.hWorker1 = need[0]->GetNameHash();
        }
        else
        {
            // An engineer makes the cheap market slots free; otherwise laborers go first.
            const bool optionOnly = loc->iInAnyWorker != 1;
            // Laborers are skipped when the location does not ask for exactly one worker of any
            // kind. The last branch may yield an empty list of scientists, so the check below
            // covers the case where nobody suitable is free.
            const auto* pick = (type == Location::Construction && !eng.empty()) ? &eng
                               : (!optionOnly && !lab.empty())                  ? &lab
                               : !eng.empty()                                   ? &eng
                                                                                : &sci;
            if (pick->empty())
                return false;
            c.hWorker1 = (*pick)[0]->GetNameHash();
        }
        if (type == Location::UniversityEngineer || type == Location::UniversityScientist || type == Location::UniversityHire)
        {
            // The shared hiring location picks by balance: on equal counts, or fewer of kind 0
            // than of kind 2, it takes an engineer, otherwise a scientist.
            const bool engineer = type == Location::UniversityEngineer ||
                                  (type == Location::UniversityHire && Hired(seat, 0) <= Hired(seat, 2));
            const KaGameBitWorker* h = KaWorkerPool::FindFirstUnhiredWorkerFor(
                engineer ? m_State.m_WorkerPool.Engineers : m_State.m_WorkerPool.Scientists, seat);
            // With nobody left to hire the field keeps its initial value, and the completeness
            // check below decides whether the move still stands.
            if (h)
                c.hHiredWorker = h->GetNameHash();
        }
        Msg m;
        c.Encode(m);
        if (!m_State.IsPlaceOnMainBoardComplete(m))
            return false;
        Apply(m);
        // These three locations open a round with moves of its own. It is played out here, so the
        // turn continues only once the round is over.
        if (type == Location::Airstrike1 || type == Location::Airstrike2)
            Airstrikes(seat);
        else if (type == Location::Repair)
            RepairRound(seat);
        else if (type == Location::DesignBomb)
            DesignRound(seat);
        return true;
    }

    // Builds the move in three steps, workers, options and hires, then lets the game state judge
    // the whole. Shortages on the way are not errors: the move is just left incomplete and refused
    // at the end.
    bool UseBuilding(int seat, const KaGameBitCardBuilding& card)
    {
        auto lab = Free(seat, KaGameBitWorker::KindLaborer);
        auto eng = Free(seat, KaGameBitWorker::KindEngineer);
        auto sci = Free(seat, KaGameBitWorker::KindScientist);
        KaCodecPlyrMovePlaceOnBuilding c;
        c.iSeat = seat;
        c.iBuildingId = card.iId;
        int k = 0;
        // Moves one worker from the list into the next of three places. Erasing it keeps the same
        // worker from being named twice, and the shared counter k spans all the loops below.
        auto take = [&](std::vector<KaGameBitWorker*>& from) {
            if (from.empty() || k >= 3)
                return false;
            c.hWorkers[k++] = from.front()->GetNameHash();
            from.erase(from.begin());
            return true;
        };
        for (int i = 0; i < card.iInEngineer; ++i)
            take(eng);
        for (int i = 0; i < card.iInScientist; ++i)
            take(sci);
        // Runs last so that the engineers and scientists the card demands by name are already set
        // aside. The chain stops at the first kind that has someone free, laborers before
        // specialists.
        for (int i = 0; i < card.iInAnyWorker; ++i)
            take(lab) || take(eng) || take(sci);
        const KaGameBitPlayer& me = Me(seat);
        // There is one output option, so a later choice replaces an earlier one. On a card
        // offering all three, bombers win while the seat has fewer than two, else money wins half
        // of the time, else fighters stay.
        if (card.iOutOptionFighters)
            c.hOutputOption = RyHashString(card.iOutOptionFighters == 1 ? "PlayerSelectedOptionFighters1" : "PlayerSelectedOptionFighters2");
        if (card.iOutOptionMoney && m_Dice.Float() < 0.5f)
            c.hOutputOption = RyHashString("PlayerSelectedOptionMoney2");
        if (card.iOutOptionBombers && me.iBombers < 2)
            c.hOutputOption = RyHashString(card.iOutOptionBombers == 1 ? "PlayerSelectedOptionBombers1" : "PlayerSelectedOptionBombers2");
        // Pays with uranium only when there is too little yellowcake for the other price;
        // otherwise the input option is left as it was.
        if (card.iInOptionUranium > 0 && me.iYellowcake < card.iInOptionCake)
            c.hInputOption = RyHashString("PlayerSelectedOptionUranium");
        int hires = 0;
        auto hire = [&](const RyArray<KaGameBitWorker>& from, int count) {
            for (int i = 0; i < count && hires < 3; ++i)
            {
                // Nobody is hired until the move is applied, so asking for the first unhired
                // worker each time would return the same one. The index i steps through different
                // workers instead.
                const KaGameBitWorker* h = KaWorkerPool::FindNthUnhiredWorkerFor(from, seat, i);
                if (!h)
                    break;
                c.hHires[hires++] = h->GetNameHash();
            }
        };
        const KaWorkerPool& pool = m_State.m_WorkerPool;
        // Fixed outputs go before optional ones, and only one branch runs. If the card offers no
        // hire of the chosen kind the count is 0 and the list stays empty.
        if (card.iOutScientist)
            hire(pool.Scientists, card.iOutScientist);
        else if (card.iOutEngineer)
            hire(pool.Engineers, card.iOutEngineer);
        else if (Hired(seat, 0) <= Hired(seat, 2))
            hire(pool.Engineers, card.iOutOptionEngineer);
        else
            hire(pool.Scientists, card.iOutOptionScientist);
        Msg m;
        c.Encode(m);
        if (!m_State.IsPlaceOnBuildingComplete(m))
            return false;
        Apply(m);
        return true;
    }

    bool BuildBomb(int seat)
    {
        for (int i = 0; i < m_State.m_BombDeck.GetCount(); ++i)
        {
            const KaGameBitCardBomb* b = m_State.m_BombDeck.GetCard(i);
            // The indexing below has no bounds check of its own; it relies on this call to refuse
            // a bomb for which too few engineers or scientists are free.
            if (!m_State.CanBuildBomb(seat, b->iId))
                continue;
            const auto eng = Free(seat, KaGameBitWorker::KindEngineer);
            const auto sci = Free(seat, KaGameBitWorker::KindScientist);
            KaCodecPlyrMovePlaceOnBomb c;
            c.iSeat = seat;
            c.iBombId = b->iId;
            int k = 0;
            for (int j = 0; j < b->iInEngineer && k < 6; ++j)
                c.hWorkers[k++] = eng[static_cast<std::size_t>(j)]->GetNameHash();
            for (int j = 0; j < b->iInScientist && k < 6; ++j)
                c.hWorkers[k++] = sci[static_cast<std::size_t>(j)]->GetNameHash();
            Msg m;
            c.Encode(m);
            if (!m_State.IsPlaceOnBombComplete(m))
                continue;
            Apply(m);
            return true;
        }
        return false;
    }

    // Each seat, starting with the claimer, takes the unowned offered card with the highest low
    // score. The offer has one card more than there are players, so with three players one of four
    // is left, and it goes to the claimer.
    void DesignRound(int claimer)
    {
        int seat = claimer;
        do
        {
            const KaGameBitCardBomb* pick = nullptr;
            for (int i = 0; i < m_State.m_BombDeck.GetCount(); ++i)
            {
                const KaGameBitCardBomb* b = m_State.m_BombDeck.GetCard(i);
                if (b->iDealtSlot >= 0 && b->iOwner == -1 && (!pick || b->iOutPointsLow > pick->iOutPointsLow))
                    pick = b;
            }
            if (pick)
            {
                KaCodecPlyrMoveBombDesignPick c;
                c.iSeat = seat;
                c.iBombId = pick->iId;
                Send(c);
            }
            // Steps to the next seat and wraps: with three players, 1 leads to 2 and 3 leads back
            // to 1.
            seat = seat % m_iPlayers + 1;
        } while (seat != claimer);
        if (const KaGameBitCardBomb* last = m_State.m_BombDeck.FindUnclaimedDealtCard())
        {
            KaCodecPlyrMoveBombDesignPick c;
            c.iSeat = claimer;
            c.iBombId = last->iId;
            c.bIsLast = true;
            Send(c);
        }
        // The new offer is dealt after the leftover card has been claimed; earlier, that card
        // would still be lying in the old offer.
        Msg deal(0, Msg::kAllClients, Msg::SvrCommandDealBombCards);
        Apply(deal);
    }

    void RepairRound(int starter)
    {
        int seat = starter;
        do
        {
            // The ability to repair is asked again before every card, because each repair sent can
            // use up what the seat has left. One pass gives each damaged building at most one
            // repair.
            for (int i = 0; i < m_State.m_BuildingDeck.GetCount() && m_State.CanRepairAnyBuilding(seat); ++i)
            {
                const KaGameBitCardBuilding* b = m_State.m_BuildingDeck.GetCard(i);
                if (b->iOwner != seat || b->iDamage <= 0)
                    continue;
                KaCodecPlyrMoveRepairPick c;
                c.iSeat = seat;
                c.iBuildingId = b->iId;
                Send(c);
            }
            // Sent for every seat, even one that repaired nothing, so that each seat's part of the
            // round is closed.
            KaCodecPlyrMoveRepairPick done;
            done.iSeat = seat;
            done.bDone = true;
            Send(done);
            seat = seat % m_iPlayers + 1;
        } while (seat != starter);
    }

    void Airstrikes(int seat)
    {
        // At most three strikes, each planned from the stocks left by the one before.
        for (int strike = 0; strike < 3 && m_State.CanLaunchAnyAirstrike(seat); ++strike)
        {
            const KaGameBitPlayer& me = Me(seat);
            KaCodecPlyrMoveAirstrike c;
            c.iAttackerSeat = seat;
            const int first = static_cast<int>(m_Dice.Next() % static_cast<unsigned>(m_iPlayers));
            for (int k = 0; k < m_iPlayers && c.iTargetSeat == -1; ++k)
            {
                // A random start spreads the attacks, and the remainder visits every seat once:
                // with four players and a start of 2 the order is 3, 4, 1, 2.
                const int t = (first + k) % m_iPlayers + 1;
                const KaGameBitPlayer& o = Me(t);
                if (t == seat)
                    continue;
                // Fighters are the first target, and bombers only when the defender has no
                // fighters left. A seat with neither can still lose a building, but only to an
                // attacker that has bombers.
                if (me.iFighters > 0 && (o.iFighters > 0 || o.iBombers > 0))
                {
                    c.iTargetSeat = t;
                    c.bStrikeFighters = o.iFighters > 0;
                    c.bStrikeBombers = o.iFighters == 0;
                }
                else if (me.iBombers > 0 && o.iFighters == 0)
                {
                    for (int i = 0; i < m_State.m_BuildingDeck.GetCount() && c.iTargetSeat == -1; ++i)
                    {
                        if (m_State.m_BuildingDeck.GetCard(i)->iOwner == t)
                        {
                            c.iTargetSeat = t;
                            c.iBuildingId = m_State.m_BuildingDeck.GetCard(i)->iId;
                        }
                    }
                }
            }
            // Nothing can be hit, and since no move was sent another pass would find the same, so
            // the remaining strikes are given up.
            if (c.iTargetSeat == -1)
                return;
            Send(c);
        }
    }

    struct Option
    {
        float fScore;
        int iKind; // 0 board location, 1 own or spied building, 2 construction
        // A location type for kind 0, a building card id for kinds 1 and 2.
        int iArg;
    };

    // Scores are on one scale with those of the buildings, and Place adds noise of just under 3 to
    // each. A wide gap is therefore decisive: 8 for a missing engineer always beats 0.5, which can
    // reach 3.5 at most, while 3 and 2.5 often change places.
    float LocationScore(int type, const KaGameBitPlayer& me, int needU, int needPu, int engineers, int scientists,
                        bool hasTarget) const
    {
        switch (type)
        {
        case Location::Airstrike1:
        case Location::Airstrike2: return 1.0f;
        case Location::Repair: return 0.5f;
        case Location::FactoryFighters: return me.iFighters < 2 ? 2.5f : 0.5f;
        case Location::FactoryBombers: return me.iBombers < 1 ? 3.0f : 0.5f;
        case Location::FactoryCakeToMoney: return me.iMoney < 6 ? 3.0f : 1.0f;
        case Location::FactoryMoneyShared:
        case Location::FactoryMoney: return me.iMoney < 10 ? 3.0f : 0.5f;
        case Location::MineMoneyToCake: return (needU + needPu) > 0 && me.iYellowcake < 2 ? 5.0f : 0.5f;
        case Location::MineCakeShared: return me.iYellowcake < 4 ? 3.0f : 0.5f;
        case Location::MineCake: return me.iYellowcake < 4 ? 2.5f : 0.3f;
        case Location::UniversityLaborers: return 1.5f;
        case Location::UniversityEngineer: return engineers < 2 ? 8.0f : (engineers < 3 ? 3.0f : 0.2f);
        case Location::UniversityScientist: return scientists < 3 ? 8.0f : (scientists < 4 ? 3.0f : 0.2f);
        case Location::UniversityHire: return (engineers < 2 || scientists < 3) ? 4.0f : 0.2f;
        case Location::DesignBomb: return hasTarget ? 0.5f : 7.0f;
        case Location::Plant: return needU > 0 ? 7.0f : 0.3f;
        case Location::Reactor: return needPu > 0 ? 7.0f : 0.3f;
        case Location::Espionage: return me.iSpies < 1 ? 1.5f : 0.3f;
        default: return 0.0f;
        }
    }

    // One placement of the seat's turn; false when it placed nothing (and should retrieve).
    bool Place(int seat)
    {
        const KaGameBitPlayer& me = Me(seat);
        // A bomb that can be built goes before everything else and is the whole placement of this
        // turn.
        if (BuildBomb(seat))
            return true;
        const KaGameBitCardBomb* target = TargetBomb(seat);
        const int engineers = Hired(seat, KaGameBitWorker::KindEngineer);
        const int scientists = Hired(seat, KaGameBitWorker::KindScientist);
        if (m_State.CanRetrieveWorkers(seat))
        {
            // The material is there and enough specialists are hired, but the bomb could not be
            // built just now. Returning false makes Play fetch the workers back.
            const bool ready = target && me.iUranium >= target->iInUranium && me.iPlutonium >= target->iInPlutonium &&
                               engineers >= target->iInEngineer && scientists >= target->iInScientist;
            // The dice are rolled only when the seat is not ready and has one free worker or none.
            // Reordering these tests would change the number of rolls, and with it the rest of
            // every game.
            if (ready || (Free(seat, KaWorkerPool::kAnyKind).size() <= 1 && m_Dice.Float() < 0.5f))
                return false;
        }
        int wantU = 0, wantPu = 0;
        for (int i = 0; i < m_State.m_BombDeck.GetCount(); ++i)
        {
            const KaGameBitCardBomb* b = m_State.m_BombDeck.GetCard(i);
            if (b->iOwner == seat && !b->bBuilt && !b->bTested)
            {
                // Takes the largest demand and not the sum: designs needing 3 and 5 uranium give
                // 5, enough to build either one first.
                wantU = std::max(wantU, b->iInUranium);
                wantPu = std::max(wantPu, b->iInPlutonium);
            }
        }
        // The demand is capped at what a player can hold; otherwise a larger one would count as
        // unmet for ever and keep drawing placements. Wanting 5 while holding 2 leaves a need of
        // 3.
        const int needU = std::max(0, std::min(KaGameBitPlayer::kMaxFissile, wantU) - me.iUranium);
        const int needPu = std::max(0, std::min(KaGameBitPlayer::kMaxFissile, wantPu) - me.iPlutonium);

        std::vector<Option> options;
        auto add = [&](float score, int kind, int arg) { options.push_back({score + m_Dice.Float() * 3.0f, kind, arg}); };
        for (int i = 0; i < m_State.m_BuildingDeck.GetCount(); ++i)
        {
            const KaGameBitCardBuilding* b = m_State.m_BuildingDeck.GetCard(i);
            const bool mine = b->iOwner == seat;
            // Another seat's building is open to this one only while spy placements remain; market
            // cards without an owner are excluded.
            const bool spy = b->iOwner != -1 && !mine && me.iSpyPlacementsLeft > 0;
            if (b->bOccupied || b->iDamage > 0 || !(mine || spy) || !m_State.CanUseBuildingCard(seat, b->iId))
                continue;
            const bool wantCake = (needU + needPu) > 0 && me.iYellowcake < 4;
            float score = 2 + b->iOutMoney * (me.iMoney < 8 ? 0.8f : 0.2f) + b->iOutCake * (wantCake ? 1.2f : 0.2f);
            // An output that is needed weighs 4 for each unit and an unneeded one 0.3, so one
            // needed uranium lifts a plain card from 2 to 6.
            score += b->iOutUranium * (needU > 0 ? 4 : 0.3f) + b->iOutPlutonium * (needPu > 0 ? 4 : 0.3f);
            score += (b->iOutEngineer + b->iOutOptionEngineer) * (engineers < 3 ? 3 : 0.2f);
            score += (b->iOutScientist + b->iOutOptionScientist) * (scientists < 3 ? 3 : 0.2f);
            score += b->iOutLaborer * 0.3f + (b->iOutFighter + b->iOutBomber + b->iOutOptionFighters) * 0.5f;
            add(score, 1, b->iId);
        }
        // When the main board is closed to the seat, only the buildings collected above compete.
        if (m_State.CanPlaceOnMainBoard(&me))
        {
            for (int type = 0; type < Location::kLocationTypeCount; ++type)
            {
                if (!m_State.CanClaimLocation(type, &me))
                    continue;
                if (type != Location::Construction)
                {
                    add(LocationScore(type, me, needU, needPu, engineers, scientists, target != nullptr), 0, type);
                    continue;
                }
                const bool engineerFree = !Free(seat, KaGameBitWorker::KindEngineer).empty();
                int best = -1;
                float bestScore = 0;
                for (int i = 0; i < m_State.m_BuildingDeck.GetCount(); ++i)
                {
                    const KaGameBitCardBuilding* b = m_State.m_BuildingDeck.GetCard(i);
                    if (b->iMarketSlot < 0 || b->iOwner != -1)
                        continue;
                    // A free engineer makes slots 0 and 1 cost nothing, which matches the worker
                    // that PlaceOnMainBoard picks for construction. Slot 2 costs 5 either way.
                    const int price = (engineerFree && b->iMarketSlot < 2) ? 0 : kSlotPrice[b->iMarketSlot];
                    if (price > me.iMoney)
                        continue;
                    // For example, a card whose only output is one needed uranium, at price 7 with
                    // 10 money in hand, is worth 4 + 3 - 2.8 = 4.2.
                    const float v = 4 + b->iOutUranium * (needU ? 3 : 1) + b->iOutPlutonium * (needPu ? 3 : 1) +
                                    b->iOutCake * (me.iYellowcake < 6 ? 1 : 0.2f) + b->iOutMoney * (me.iMoney < 12 ? 0.5f : 0.1f) -
                                    price * (me.iMoney > 15 ? 0.1f : 0.4f);
                    // The best score starts at 0, so a card worth nothing or less is never bought,
                    // even if it is the only one affordable.
                    if (v > bestScore)
                    {
                        bestScore = v;
                        best = b->iId;
                    }
                }
                // Construction enters the list once, with its best card. Each building already
                // owned takes off 0.8, so the wish to buy fades as the collection grows.
                if (best >= 0)
                    add(bestScore - me.iBuildingsOwned * 0.8f, 2, best);
            }
        }
        std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.fScore > b.fScore; });
        // The options were only estimated, so a good one may still fail for lack of the right
        // worker. The first that goes through ends the search; if none does, the caller turns to
        // retrieving.
        for (const Option& o : options)
        {
            if (o.iKind == 1 ? UseBuilding(seat, *m_State.m_BuildingDeck.FindCard(o.iArg))
                             : PlaceOnMainBoard(seat, o.iKind == 2 ? Location::Construction : o.iArg, o.iKind == 2 ? o.iArg : -1))
                return true;
        }
        return false;
    }

    // Tests the smallest built plutonium bomb once another plutonium design is owned; else loads.
    void BombAction(int seat)
    {
        const KaGameBitPlayer& me = Me(seat);
        if (me.bBombActionDone)
            return;
        if (m_State.CanTestBomb(seat))
        {
            const KaGameBitCardBomb* smallest = nullptr;
            int plutoniumDesigns = 0;
            for (int i = 0; i < m_State.m_BombDeck.GetCount(); ++i)
            {
                const KaGameBitCardBomb* b = m_State.m_BombDeck.GetCard(i);
                if (b->iOwner != seat || !b->IsPlutonium())
                    continue;
                // Counts every plutonium design the seat owns, built or not and tested or not,
                // while the candidate for the test must be built and still untested.
                ++plutoniumDesigns;
                if (b->bBuilt && !b->bTested && (!smallest || b->iOutPointsLow < smallest->iOutPointsLow))
                    smallest = b;
            }
            // With a single plutonium design nothing is tested, and the method goes on to loading.
            // A test returns at once, so a turn has either a test or a load.
            if (smallest && plutoniumDesigns >= 2)
            {
                KaCodecPlyrMoveBombTestPick c;
                c.iSeat = seat;
                c.iBombId = smallest->iId;
                Send(c);
                return;
            }
        }
        if (!m_State.CanLoadBomb(seat))
            return;
        // Loads the first affordable bomb in deck order and stops, one in a turn.
        for (int i = 0; i < m_State.m_BombDeck.GetCount(); ++i)
        {
            const KaGameBitCardBomb* b = m_State.m_BombDeck.GetCard(i);
            if (b->iOwner == seat && b->bBuilt && !b->bTested && !b->bLoaded && b->iLoadCost <= me.iMoney)
            {
                KaCodecPlyrMoveBombLoadPick c;
                c.iSeat = seat;
                c.iBombId = b->iId;
                Send(c);
                return;
            }
        }
    }

    KaGameState m_State;
    int m_iPlayers;
    Dice m_Dice;
};
} // namespace

TEST(KaTableBalance, ScriptedGamesEndInASensibleNumberOfRounds)
{
    // Each game reads its tables when it starts, so the root must be set before the first one is
    // played.
    KaUtils::SetDataRoot(VORSTAL_SOURCE_DIR "/Resources");
    constexpr int kGames = 40;
    constexpr int kMaxRounds = 80;
    for (int players = 2; players <= 5; ++players)
    {
        std::vector<int> rounds;
        // Six entries let seats 1 to 5 index the list directly; entry 0 stays unused.
        std::vector<int> wins(6, 0);
        for (int g = 0; g < kGames; ++g)
        {
            ScriptedGame game(players, static_cast<unsigned>(g));
            const int r = game.Play(kMaxRounds);
            EXPECT_GT(r, 0) << players << " players, game " << g << " has no winner by round " << kMaxRounds;
            if (r > 0)
            {
                rounds.push_back(r);
                ++wins[static_cast<std::size_t>(game.WinnerSeat())];
            }
        }
        ASSERT_FALSE(rounds.empty());
        std::sort(rounds.begin(), rounds.end());
        // The upper middle of the sorted list: with 40 finished games this is index 20, the 21st
        // value. Games without a winner are not in the list, but each has already failed the check
        // above.
        const int median = rounds[rounds.size() / 2];
        EXPECT_GE(median, 20) << players << " players";
        EXPECT_LE(median, 55) << players << " players";
        // No seat is shut out of winning.
        for (int seat = 1; seat <= players; ++seat)
            EXPECT_GT(wins[static_cast<std::size_t>(seat)], 0) << players << " players, seat " << seat;
    }
}
