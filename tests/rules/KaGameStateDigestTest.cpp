// The state digest: every rules field of the state and of each kind of piece changes it, every
// other field is left out by name, and the generator switch leaves out the generator words only.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "KaGameBitImplosionToken.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "RulesTestKit.h"

namespace
{
// Each entry pairs a label, printed on failure, with a pointer to member, so one table works on
// any object of the type. Ints and bools need separate tables because a pointer to member carries
// the member's type, and because the two are changed in different ways below.
template <class T>
using IntFields = std::vector<std::pair<const char*, int T::*>>;
template <class T>
using BoolFields = std::vector<std::pair<const char*, bool T::*>>;

// Where a member lies in its object.
template <class T, class M>
std::pair<std::size_t, std::size_t> Span(const T& object, M T::*member)
{
    // The offset is measured on a live object, since offsetof wants a member's name and here the
    // member arrives as a value. A four-byte int lying 24 bytes into its object gives {24, 4}.
    const char* base = reinterpret_cast<const char*>(&object);
    return {static_cast<std::size_t>(reinterpret_cast<const char*>(&(object.*member)) - base), sizeof(M)};
}

// The bytes of a T that hold its fields, past the table of virtual functions: every field has an
// initial value, so they are the bytes its constructor writes alike over two fills.
template <class T>
std::vector<bool> FieldBytes()
{
    // Static storage keeps large objects off the stack, and alignas lets a T be built in plain
    // bytes. Each T gets its own pair of buffers, filled again on every call, so a second call
    // does not see the remains of the first.
    alignas(T) static unsigned char zeros[sizeof(T)];
    alignas(T) static unsigned char ones[sizeof(T)];
    std::memset(zeros, 0x00, sizeof zeros);
    std::memset(ones, 0xff, sizeof ones);
    // No parentheses after T: with them, a class without a constructor of its own would be zeroed
    // first, both buffers would agree everywhere, and padding would pass for fields.
    T* a = ::new (zeros) T;
    T* b = ::new (ones) T;
    std::vector<bool> used(sizeof(T));
    // A byte the constructor never writes stays 0x00 in one buffer and 0xff in the other, so
    // padding drops out. The first pointer-sized word is skipped because the table pointer is
    // equal in both and would otherwise be taken for a field. T must therefore have virtual
    // functions.
    for (std::size_t i = sizeof(void*); i < sizeof(T); ++i)
        used[i] = zeros[i] == ones[i];
    // Destroyed only after the comparison, since a destructor may change the bytes. The calls are
    // explicit because placement new has no matching delete here; the static buffers themselves
    // stay.
    a->~T();
    b->~T();
    return used;
}
// The helpers share the list `named`: ExpectEachChanges and ExpectNameChanges add the spans they
// have tested, then ExpectNoOtherField checks the list against the whole type and empties it. The
// offsets mean something for one type only, so finish a type with ExpectNoOtherField before
// starting the next.
class DigestFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rulestest::StartBareGame(s, 3, 0x5eedu);
        // Both switches are on because the tables list the phase and the players' state and
        // pendingState, and each listed field has to move the digest.
        all.bIncludePhase = true;
        all.bIncludePlayerStates = true;
    }

    // Each field in turn: a changed value changes the digest, the old value brings it back.
    template <class T>
    void ExpectEachChanges(T& piece, const IntFields<T>& ints, const BoolFields<T>& bools)
    {
        // One baseline serves the whole table, so each field must be back at its old value before
        // the next is touched. Otherwise a leftover change would make the later EXPECT_NE checks
        // pass by themselves.
        const std::uint64_t before = KaGameStateDigest::Hash(s, all);
        for (const auto& f : ints)
        {
            // Recording the span here makes the table double as the list of covered fields, so a
            // field cannot be tested and then be forgotten in the coverage check.
            named.push_back(Span(piece, f.second));
            // The parentheses are needed: prefix ++ binds tighter than .* and would apply to the
            // piece itself. A step of one is the smallest change an int can have, so a digest that
            // rounds or groups values would be noticed.
            ++(piece.*f.second);
            EXPECT_NE(KaGameStateDigest::Hash(s, all), before) << f.first;
            --(piece.*f.second);
        }
        for (const auto& f : bools)
        {
            named.push_back(Span(piece, f.second));
            // Negating twice restores the flag, whatever it held at first; -- is not defined for
            // bool, so the int loop could not serve here.
            piece.*f.second = !(piece.*f.second);
            EXPECT_NE(KaGameStateDigest::Hash(s, all), before) << f.first;
            piece.*f.second = !(piece.*f.second);
        }
        // This gives the EXPECT_NE checks their meaning: a digest that differed from call to call
        // would pass all of them, but it fails here. It also shows that each value was put back.
        EXPECT_EQ(KaGameStateDigest::Hash(s, all), before);
    }

    // A piece's name: another one changes the digest.
    template <class T>
    void ExpectNameChanges(T& piece, const char* what)
    {
        const std::uint64_t before = KaGameStateDigest::Hash(s, all);
        // Copied into a string of its own, because the pointer may lead into the piece and SetName
        // is about to overwrite that text.
        const std::string name = piece.GetNameCStr();
        unsigned char old[sizeof(T)];
        // A raw byte image, used only for comparing and never as a T. It has to be taken before
        // SetName and compared before the old name is restored, or no difference would be left to
        // find.
        std::memcpy(old, &piece, sizeof old);
        piece.SetName((name + "x").c_str());
        EXPECT_NE(KaGameStateDigest::Hash(s, all), before) << what;
        // The name's own (private) fields are the words it changed.
        const std::size_t word = sizeof(void*);
        // Only some bytes of a name field differ after one added letter, so each changed byte is
        // widened to the aligned word around it. With 8-byte words a change at byte 42 records
        // {40, 8}. The same word may be recorded several times, which does no harm.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            if (reinterpret_cast<const unsigned char*>(&piece)[i] != old[i])
                named.push_back({i / word * word, word});
        piece.SetName(name.c_str());
        EXPECT_EQ(KaGameStateDigest::Hash(s, all), before) << what;
    }

    // Every field of a T is one the tables changed or one left out by name: a field added later
    // must be digested (and added to a table) or be left out here with its reason.
    template <class T>
    void ExpectNoOtherField(const T& piece, const std::vector<std::pair<std::size_t, std::size_t>>& leftOut,
                            const char* what)
    {
        // One flag per byte of T. Spans may overlap or repeat, since setting a flag twice changes
        // nothing.
        std::vector<bool> known(sizeof(T));
        for (const auto& group : {named, leftOut})
            for (const auto& span : group)
                for (std::size_t i = span.first; i < span.first + span.second; ++i)
                    known[i] = true;
        const std::vector<bool> used = FieldBytes<T>();
        // Only a byte that is in use and not known fails, so padding needs no entry. The message
        // gives the byte offset, as a field that no table lists has no label to print.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            EXPECT_TRUE(!used[i] || known[i]) << what << ": a field at byte " << i << " that no table names";
        (void)piece;
        // Emptied for the next type, whose offsets would otherwise be covered by the spans of this
        // one.
        named.clear();
    }

    KaGameState s;
    KaGameStateDigest::Options all;
    // Offset and size of each field tested so far for the current type.
    std::vector<std::pair<std::size_t, std::size_t>> named;
};
} // namespace

TEST_F(DigestFields, StateFieldsChangeTheDigest)
{
    ExpectEachChanges<KaGameState>(s,
                                   {{"phase", &KaGameState::m_iPhase},
                                    {"currentSeat", &KaGameState::m_iCurrentSeat},
                                    {"turnOwner", &KaGameState::m_iTurnOwner},
                                    {"winner", &KaGameState::m_iWinner},
                                    {"bribe", &KaGameState::m_iBribePile},
                                    {"round", &KaGameState::m_iRound},
                                    {"bombPicker", &KaGameState::m_iBombPicker},
                                    {"repairPicker", &KaGameState::m_iRepairPicker}},
                                   {{"designAvailable", &KaGameState::m_bBombDesignAvailable},
                                    {"noCapture", &KaGameState::m_bNoCapture}});
    const std::uint64_t before = KaGameStateDigest::Hash(s, all);
    // The seed and the generator do not fit the int and bool tables, so they are stepped by hand
    // and not recorded in `named`. That is why their spans appear again in the list passed to
    // ExpectNoOtherField.
    ++s.m_uMasterSeed;
    EXPECT_NE(KaGameStateDigest::Hash(s, all), before) << "seed";
    --s.m_uMasterSeed;
    ++s.m_Rng.b;
    EXPECT_NE(KaGameStateDigest::Hash(s, all), before) << "generator";
    --s.m_Rng.b;
    // The capture alone must move the digest. After DeleteUndoStack the old value has to return,
    // so nothing kept from the snapshot may count.
    s.CaptureUndoState();
    EXPECT_NE(KaGameStateDigest::Hash(s, all), before) << "undo stack";
    s.DeleteUndoStack();
    EXPECT_EQ(KaGameStateDigest::Hash(s, all), before);
    using S = KaGameState;
    ExpectNoOtherField(s,
                       {// Walked piece by piece, or digested above.
                        Span(s, &S::m_Players), Span(s, &S::m_BombDeck), Span(s, &S::m_BuildingDeck),
                        Span(s, &S::m_WorkerPool), Span(s, &S::m_BoardLocations), Span(s, &S::m_ImplosionTokens),
                        Span(s, &S::m_uMasterSeed), Span(s, &S::m_Rng), Span(s, &S::m_UndoStack),
                        // Replay mode, the seat index over m_Players, owner ids and links, and spare
                        // snapshots are not rules fields.
                        Span(s, &S::m_bQuiet), Span(s, &S::m_apSeatTable), Span(s, &S::m_uClientId),
                        Span(s, &S::m_uServerId), Span(s, &S::m_pOwningClient), Span(s, &S::m_pOwningServer),
                        Span(s, &S::m_UndoSpares)},
                       "state");
}

TEST_F(DigestFields, PlayerFieldsChangeTheDigest)
{
    // The last seat, so a player left out of the walk would show too.
    ExpectEachChanges<KaGameBitPlayer>(*s.GetPlayer(3),
                                       {{"seat", &KaGameBitPlayer::iSeat},
                                        {"money", &KaGameBitPlayer::iMoney},
                                        {"yellowcake", &KaGameBitPlayer::iYellowcake},
                                        {"fighters", &KaGameBitPlayer::iFighters},
                                        {"bombers", &KaGameBitPlayer::iBombers},
                                        {"uranium", &KaGameBitPlayer::iUranium},
                                        {"plutonium", &KaGameBitPlayer::iPlutonium},
                                        {"spies", &KaGameBitPlayer::iSpies},
                                        {"spyPlacementsLeft", &KaGameBitPlayer::iSpyPlacementsLeft},
                                        {"score", &KaGameBitPlayer::iScore},
                                        {"repairOrdinal", &KaGameBitPlayer::iRepairOrdinal},
                                        {"buildingsOwned", &KaGameBitPlayer::iBuildingsOwned},
                                        {"bombCardsTaken", &KaGameBitPlayer::iBombCardsTaken},
                                        {"state", &KaGameBitPlayer::iState},
                                        {"pendingState", &KaGameBitPlayer::iPendingState}},
                                       {{"mayPlace", &KaGameBitPlayer::bMayPlace},
                                        {"retrieved", &KaGameBitPlayer::bRetrieved},
                                        {"bombActionDone", &KaGameBitPlayer::bBombActionDone}});
    // The owner and board links, and the computer seat's playout mode, which no rule reads.
    const KaGameBitPlayer& p = *s.GetPlayer(3);
    // The two links are addresses, which can differ between two equal games; digesting them would
    // make such games look different.
    ExpectNoOtherField(p,
                       {Span(p, &KaGameBitPlayer::pGameState), Span(p, &KaGameBitPlayer::pBoardPiece),
                        Span(p, &KaGameBitPlayer::iPlayoutMode)},
                       "player");
}

TEST_F(DigestFields, PieceFieldsChangeTheDigest)
{
    // The last card is taken here, and the last item of each list below, so that a walk stopping
    // one short would show.
    KaGameBitCardBomb& bomb = *s.m_BombDeck.GetCard(s.m_BombDeck.GetCount() - 1);
    ExpectEachChanges<KaGameBitCardBomb>(bomb,
                                         {{"id", &KaGameBitCardBomb::iId},
                                          {"type", &KaGameBitCardBomb::iBombType},
                                          {"inScientist", &KaGameBitCardBomb::iInScientist},
                                          {"inEngineer", &KaGameBitCardBomb::iInEngineer},
                                          {"inUranium", &KaGameBitCardBomb::iInUranium},
                                          {"inPlutonium", &KaGameBitCardBomb::iInPlutonium},
                                          {"loadCost", &KaGameBitCardBomb::iLoadCost},
                                          {"pointsLow", &KaGameBitCardBomb::iOutPointsLow},
                                          {"pointsHigh", &KaGameBitCardBomb::iOutPointsHigh},
                                          {"owner", &KaGameBitCardBomb::iOwner},
                                          {"tester", &KaGameBitCardBomb::iTester},
                                          {"dealtSlot", &KaGameBitCardBomb::iDealtSlot},
                                          {"order", &KaGameBitCardBomb::iOrderIndex}},
                                         {{"built", &KaGameBitCardBomb::bBuilt},
                                          {"tested", &KaGameBitCardBomb::bTested},
                                          {"loaded", &KaGameBitCardBomb::bLoaded}});
    // Has to stand before ExpectNoOtherField: it records the private name fields, which cannot be
    // listed by pointer to member from here.
    ExpectNameChanges(bomb, "bomb name");
    // Actor ids and the computer players' reserved marks are presentation and search marks.
    ExpectNoOtherField(bomb, {Span(bomb, &KaGameBitCardBomb::uActorId)}, "bomb");

    using B = KaGameBitCardBuilding;
    B& building = *s.m_BuildingDeck.GetCard(s.m_BuildingDeck.GetCount() - 1);
    ExpectEachChanges<B>(building,
                         {{"id", &B::iId},
                          {"type", &B::iBuildingType},
                          {"inMoney", &B::iInMoney},
                          {"inCake", &B::iInCake},
                          {"inAnyWorker", &B::iInAnyWorker},
                          {"inEngineer", &B::iInEngineer},
                          {"inScientist", &B::iInScientist},
                          {"inUranium", &B::iInUranium},
                          {"inOptionCake", &B::iInOptionCake},
                          {"inOptionUranium", &B::iInOptionUranium},
                          {"outPlutonium", &B::iOutPlutonium},
                          {"outUranium", &B::iOutUranium},
                          {"outLaborer", &B::iOutLaborer},
                          {"outEngineer", &B::iOutEngineer},
                          {"outScientist", &B::iOutScientist},
                          {"outOptionScientist", &B::iOutOptionScientist},
                          {"outOptionEngineer", &B::iOutOptionEngineer},
                          {"outMoney", &B::iOutMoney},
                          {"outCake", &B::iOutCake},
                          {"outFighter", &B::iOutFighter},
                          {"outBomber", &B::iOutBomber},
                          {"outOptionMoney", &B::iOutOptionMoney},
                          {"outOptionFighters", &B::iOutOptionFighters},
                          {"outOptionBombers", &B::iOutOptionBombers},
                          {"owner", &B::iOwner},
                          {"marketSlot", &B::iMarketSlot},
                          {"order", &B::iOrderIndex},
                          {"damage", &B::iDamage}},
                         {{"startCard", &B::bIsStartCard}, {"occupied", &B::bOccupied}});
    // No name step comes before this one, so the table and the actor id have to account for every
    // byte in use in a building.
    ExpectNoOtherField(building, {Span(building, &B::uActorId)}, "building");

    using W = KaGameBitWorker;
    W& worker = *s.m_WorkerPool.All.Get(s.m_WorkerPool.All.GetCount() - 1);
    ExpectEachChanges<W>(worker,
                         {{"kind", &W::iKind},
                          {"owner", &W::iOwner},
                          {"boardLocation", &W::iBoardLocationId},
                          {"bomb", &W::iBombId},
                          {"building", &W::iBuildingId},
                          {"implosion", &W::iImplosionValue},
                          {"roundPlaced", &W::iRoundPlaced}},
                         {{"contract", &W::bContract}, {"hired", &W::bHired}});
    ExpectNameChanges(worker, "worker name");
    ExpectNoOtherField(worker, {Span(worker, &W::bReserved)}, "worker");

    using L = KaGameBitBoardLocation;
    // The list hands back its item under another type and static_cast checks nothing, so this
    // relies on the list holding board locations only.
    L& location = *static_cast<L*>(s.m_BoardLocations.List.BackItem());
    ExpectEachChanges<L>(location,
                         {{"id", &L::iId},
                          {"type", &L::iLocationType},
                          {"inAnyWorker", &L::iInAnyWorker},
                          {"inEngineer", &L::iInEngineer},
                          {"inScientist", &L::iInScientist},
                          {"inOptionEngineer", &L::iInOptionEngineer},
                          {"inOptionScientist", &L::iInOptionScientist},
                          {"inMoney", &L::iInMoney},
                          {"inCake", &L::iInCake}},
                         {{"occupied", &L::bOccupied}});
    ExpectNameChanges(location, "location name");
    // Nothing is left out: a new field in a location has to go into the digest and the table
    // above, or be given here with a reason.
    ExpectNoOtherField(location, {}, "location");

    using T = KaGameBitImplosionToken;
    T& token = *static_cast<T*>(s.m_ImplosionTokens.List.BackItem());
    ExpectEachChanges<T>(token,
                         {{"value", &T::iValue}, {"holder", &T::iHolder}, {"order", &T::iOrderIndex}, {"extra", &T::iExtra}},
                         {{"enabled", &T::bEnabled}});
    ExpectNoOtherField(token, {Span(token, &T::uActorId)}, "token");
}

TEST(KaGameStateDigest, WithoutTheGeneratorOnlyItsWordsAreLeftOut)
{
    KaGameState s;
    rulestest::StartBareGame(s, 2, 0x51u);
    // Only the generator switch differs from the default options, so a difference between the two
    // kinds of hash comes from that switch.
    KaGameStateDigest::Options noRng;
    noRng.bIncludeGenerator = false;
    const std::uint64_t full = KaGameStateDigest::Hash(s);
    const std::uint64_t rules = KaGameStateDigest::Hash(s, noRng);
    EXPECT_EQ(KaGameStateDigest::Describe(s, noRng).find(" rng="), std::string::npos);

    // A draw advances the generator and leaves the rules fields alone, so the full hash must move
    // while the one without the generator stays.
    s.m_Rng.NextFloat();
    EXPECT_NE(KaGameStateDigest::Hash(s), full);
    EXPECT_EQ(KaGameStateDigest::Hash(s, noRng), rules);

    // The counterpart: a rules field still has to move the reduced hash, or a switch that left out
    // too much would pass the check above.
    ++s.m_iBribePile;
    EXPECT_NE(KaGameStateDigest::Hash(s, noRng), rules);
}
