// Card decks, the worker pool and the location and token sets.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "KaBoardLocationSet.h"
#include "KaCardDeckBombs.h"
#include "KaCardDeckBuildings.h"
#include "KaImplosionTokenSet.h"
#include "KaWorkerPool.h"

namespace
{
// Adds count new cards with consecutive ids, so count 5 from 10 gives 10..14. The cards come from
// new and the caller frees them through DeleteCards. Card cannot be deduced from the arguments, so
// calls name both types. A failed ASSERT returns from this helper, not from the test that called
// it.
template <typename Deck, typename Card> void Fill(Deck& deck, int count, int firstId)
{
    for (int i = 0; i < count; ++i)
    {
        Card* c = new Card;
        c->iId = firstId + i;
        ASSERT_EQ(deck.AddCard(c), KaCardDeck::Added);
    }
}

// Lists the ids in deck order, so that decks holding separate card objects can be compared.
template <typename Deck> std::vector<int> Order(const Deck& deck)
{
    std::vector<int> ids;
    for (int i = 0; i < deck.GetCount(); ++i)
        ids.push_back(deck.GetCardAt(i)->iId);
    return ids;
}

// The pool a three-seat game makes: each seat's workers, then the general supply.
void MakePool(KaWorkerPool& pool, int seats)
{
    char name[16];
    // Runs one round past the last seat; that extra round makes the contract workers. With three
    // seats this is four rounds of twelve, 48 workers.
    for (int s = 1; s <= seats + 1; ++s)
    {
        const bool contract = s > seats;
        for (int n = 0; n < 4; ++n)
        {
            // Must stay in step with letters below. The kinds alternate inside the loop, so in
            // pool.All a worker sits at (s - 1) * 12 + n * 3 + k; a test below relies on this
            // position.
            const int kinds[] = {KaGameBitWorker::KindLaborer, KaGameBitWorker::KindScientist, KaGameBitWorker::KindEngineer};
            const char* letters = "lse";
            for (int k = 0; k < 3; ++k)
            {
                KaGameBitWorker* w = new KaGameBitWorker;
                w->iKind = kinds[k];
                w->bContract = contract;
                // Contract workers belong to no seat, which is written as -1.
                w->iOwner = contract ? -1 : s;
                if (contract)
                    std::snprintf(name, sizeof name, "con%c%d", letters[k], n);
                else
                    std::snprintf(name, sizeof name, "p%d%c%d", s, letters[k], n);
                // The name must be set before AddWorker, and it is unique: seat 2's fourth
                // scientist is p2s3 and the supply's first laborer conl0. The tests look workers
                // up by the hash of this name.
                w->SetName(name);
                ASSERT_TRUE(pool.AddWorker(w));
            }
        }
    }
}
} // namespace

TEST(KaCardDeck, ShuffleIsReproducibleAndSeedDependent)
{
    KaCardDeckBombs a, b, c;
    Fill<KaCardDeckBombs, KaGameBitCardBomb>(a, 30, 0);
    Fill<KaCardDeckBombs, KaGameBitCardBomb>(b, 30, 0);
    Fill<KaCardDeckBombs, KaGameBitCardBomb>(c, 30, 0);
    a.Shuffle(1234u);
    b.Shuffle(1234u);
    // The seed is just one higher, yet must give another order.
    c.Shuffle(1235u);
    EXPECT_EQ(Order(a), Order(b));
    EXPECT_NE(Order(a), Order(c));
    std::vector<int> unshuffled;
    for (int id = 0; id < 30; ++id)
        unshuffled.push_back(id);
    // Guards against a shuffle that does nothing, which would also pass the equality check above.
    EXPECT_NE(Order(a), unshuffled);
    // Lookup goes by id, so it must still find cards after they have moved.
    for (int id = 0; id < 30; ++id)
        EXPECT_EQ(a.FindCard(id)->iId, id);
    a.DeleteCards();
    b.DeleteCards();
    c.DeleteCards();
}

TEST(KaCardDeck, TagsSortAsSignedInts)
{
    // From words (0x8000, 0x80000000) the two tags are 0 and 0x80000000: the second is negative
    // as a signed int and goes first.
    KaCardDeckBombs deck;
    Fill<KaCardDeckBombs, KaGameBitCardBomb>(deck, 2, 4);
    // Card 4 gets tag 0 and card 5 gets 0x80000000, which is -2147483648 as an int, so 5 comes
    // first. An unsigned comparison would leave the order at 4, 5 and so change the result of
    // every seed that yields such tags.
    deck.ShufflePile(0x8000u, 0x80000000u);
    EXPECT_EQ(Order(deck), (std::vector<int>{5, 4}));
    deck.DeleteCards();
}

TEST(KaCardDeck, BuildingShufflePutsStartCardsFirstInShuffledOrder)
{
    // Two identical decks: one gets the building deck's own shuffle, the other the plain one as
    // the reference.
    KaCardDeckBuildings deck, plain;
    Fill<KaCardDeckBuildings, KaGameBitCardBuilding>(deck, 20, 1);
    Fill<KaCardDeckBuildings, KaGameBitCardBuilding>(plain, 20, 1);
    for (int id : {3, 6, 9, 12, 15, 18, 19, 20})
    {
        deck.FindCard(id)->bIsStartCard = true;
        plain.FindCard(id)->bIsStartCard = true;
    }
    deck.Shuffle(99u);
    // The qualified name calls the base class shuffle, which does not bring the start cards
    // forward.
    plain.KaCardDeck::Shuffle(99u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(deck.GetCard(i)->bIsStartCard) << i;
    // Each group keeps the order the plain shuffle gave it.
    std::vector<int> starts, others;
    // Splits the plain order into two groups without reordering either. If it began 5, 3, 8, 6
    // with 3 and 6 as start cards, the expected deck would begin 3, 6 and have 5, 8 at the head of
    // the rest.
    for (int id : Order(plain))
        (plain.FindCard(id)->bIsStartCard ? starts : others).push_back(id);
    starts.insert(starts.end(), others.begin(), others.end());
    EXPECT_EQ(Order(deck), starts);
    deck.DeleteCards();
    plain.DeleteCards();
}

TEST(KaCardDeck, FindsCardsByIdAndTheUnclaimedDealtCard)
{
    KaCardDeckBombs deck;
    Fill<KaCardDeckBombs, KaGameBitCardBomb>(deck, 5, 10);
    EXPECT_EQ(deck.FindCard(9), nullptr);
    EXPECT_EQ(deck.FindCard(-1), nullptr);
    EXPECT_EQ(deck.FindCard(30), nullptr);
    EXPECT_EQ(deck.FindUnclaimedDealtCard(), nullptr);
    // Card 11 is dealt but owned, card 13 is dealt without an owner, so the search must pass over
    // the first and return 13.
    deck.FindCard(11)->iDealtSlot = 0;
    deck.FindCard(11)->iOwner = 2;
    deck.FindCard(13)->iDealtSlot = 1;
    EXPECT_EQ(deck.FindUnclaimedDealtCard()->iId, 13);

    // A local object can be used only because the add is refused. A deck that took it would later
    // try to delete it in DeleteCards.
    KaGameBitCardBomb extra;
    extra.iId = 12;
    EXPECT_EQ(deck.AddCard(&extra), KaCardDeck::RefusedDuplicateId);

    // Values other than the defaults, so the copy is tested on more than its ids.
    deck.FindCard(13)->SetName("Night Lily");
    deck.FindCard(13)->bLoaded = true;
    KaCardDeckBombs copy;
    copy.MakeCopy(deck);
    ASSERT_EQ(Order(copy), Order(deck));
    for (int i = 0; i < deck.GetCount(); ++i)
    {
        // The copy must hold its own card objects, since both decks delete their cards at the end.
        EXPECT_NE(copy.GetCard(i), deck.GetCard(i));
        EXPECT_TRUE(copy.GetCard(i)->SameValuesAs(*deck.GetCard(i)));
    }
    EXPECT_STREQ(copy.FindCard(13)->GetNameCStr(), "Night Lily");
    deck.DeleteCards();
    copy.DeleteCards();
}

TEST(KaWorkerPool, FindsWorkersBySeatAndSupply)
{
    KaWorkerPool pool;
    MakePool(pool, 3);
    // Twelve workers for each of three seats and twelve for the supply; a third of them per kind
    // gives the 16 laborers.
    EXPECT_EQ(pool.All.GetCount(), 48);
    EXPECT_EQ(pool.Laborers.GetCount(), 16);
    EXPECT_EQ(pool.FindWorkerByNameHash(RyHashString("p2s3"))->GetNameHash(), RyHashString("p2s3"));
    EXPECT_EQ(pool.FindWorkerByNameHash(0), nullptr);

    // Seat -1 skips every seat's own laborers: the third unhired contract laborer.
    pool.FindWorkerByNameHash(RyHashString("conl0"))->bHired = true;
    EXPECT_STREQ(KaWorkerPool::FindNthUnhiredWorkerFor(pool.Laborers, -1, 2)->GetNameCStr(), "conl3");
    EXPECT_EQ(KaWorkerPool::FindNthUnhiredWorkerFor(pool.Laborers, -1, 3), nullptr);
    // A seat takes its own before the supply.
    EXPECT_STREQ(KaWorkerPool::FindFirstUnhiredWorkerFor(pool.Engineers, 2)->GetNameCStr(), "p2e0");
    // Seat 2's own four engineers take indexes 0 to 3, so index 4 is the first one from the
    // supply.
    EXPECT_STREQ(KaWorkerPool::FindNthUnhiredWorkerFor(pool.Engineers, 2, 4)->GetNameCStr(), "cone0");
    // A reserved worker is passed over although nobody has hired it. This also lowers the count of
    // seat 3's own scientists below from 4 to 3.
    pool.FindWorkerByNameHash(RyHashString("p3s0"))->bReserved = true;
    EXPECT_STREQ(KaWorkerPool::FindFirstUnhiredOwnWorker(pool.Scientists, 3)->GetNameCStr(), "p3s1");

    int own = 0, contract = 0;
    pool.CountUnhiredScientists(own, contract, 3);
    EXPECT_EQ(own, 3);
    EXPECT_EQ(contract, 4);
    pool.DeleteWorkers();
    EXPECT_EQ(pool.All.GetCount(), 0);
}

TEST(KaWorkerPool, FreeWorkersAreHiredUnplacedAndUnreserved)
{
    KaWorkerPool pool;
    MakePool(pool, 2);
    // The pool keeps the order of adding, so the first four laborers are seat 1's.
    for (int i = 0; i < 4; ++i)
        pool.Laborers.Get(i)->bHired = true; // seat 1's laborers
    EXPECT_EQ(pool.CountFreeWorkersOfPlayer(1, KaWorkerPool::kAnyKind), 4);

    KaGameBitWorker* onCounter = pool.Laborers.Get(0);
    // Three ways for a hired worker to stop being free: an implosion value, a building and a
    // reservation. That leaves the laborer at index 3, while the count of hired workers stays at
    // 4.
    onCounter->iImplosionValue = 6;
    pool.Laborers.Get(1)->iBuildingId = 3;
    pool.Laborers.Get(2)->bReserved = true;
    EXPECT_EQ(pool.CountFreeWorkersOfPlayer(1, KaGameBitWorker::KindLaborer), 1);
    EXPECT_EQ(pool.CountHiredWorkersOfKind(1, KaGameBitWorker::KindLaborer), 4);
    EXPECT_EQ(KaWorkerPool::FindFirstFreeWorkerOfPlayer(pool.Laborers, 1), pool.Laborers.Get(3));
    // Seat 2 has workers, but none is hired yet, so none is free.
    EXPECT_EQ(pool.CountFreeWorkersOfPlayer(2, KaWorkerPool::kAnyKind), 0);

    RyArray<KaGameBitWorker> free(2);
    KaWorkerPool::CollectFreeWorkersOfPlayer(free, 1, pool.All);
    EXPECT_EQ(free.GetCount(), 1);

    KaWorkerPool copy;
    copy.MakeCopy(pool);
    ASSERT_EQ(copy.All.GetCount(), pool.All.GetCount());
    EXPECT_EQ(copy.Engineers.GetCount(), pool.Engineers.GetCount());
    // Index 6 is seat 1's third laborer, the one reserved above. MakeCopy drops the reservation
    // but keeps placements, as the implosion value 6 below shows.
    EXPECT_FALSE(copy.All.Get(2 * 3 + 0)->bReserved); // the copy plans nothing
    EXPECT_EQ(copy.FindWorkerByNameHash(onCounter->GetNameHash())->iImplosionValue, 6);
    pool.DeleteWorkers();
    copy.DeleteWorkers();
}

TEST(KaSets, TokensStayInValueOrderAndLocationsCopy)
{
    KaImplosionTokenSet tokens;
    // Added out of order on purpose: Add must put each token in its place by value.
    for (int v : {6, 0, 8, 2, 4})
    {
        KaGameBitImplosionToken* t = new KaGameBitImplosionToken;
        t->iValue = v;
        // Token 8 is disabled, so the highest free token is 6. Once 6 gets a holder, the answer
        // drops to 4.
        t->bEnabled = v != 8;
        tokens.Add(t);
    }
    std::vector<int> values;
    for (RyList::Node* n = tokens.List.First(); n != tokens.List.End(); n = n->pNext)
        values.push_back(static_cast<KaGameBitImplosionToken*>(n->pItem)->iValue);
    EXPECT_EQ(values, (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(tokens.FindHighestFreeToken()->iValue, 6);
    tokens.FindByValue(6)->iHolder = 2;
    EXPECT_EQ(tokens.FindHighestFreeToken()->iValue, 4);
    EXPECT_EQ(tokens.FindHeldBy(2)->iValue, 6);
    KaImplosionTokenSet tokenCopy;
    tokenCopy.MakeCopy(tokens);
    EXPECT_TRUE(tokenCopy.FindByValue(6)->SameValuesAs(*tokens.FindByValue(6)));
    tokens.DeleteTokens();
    tokenCopy.DeleteTokens();

    KaBoardLocationSet set;
    KaGameBitBoardLocation* a = new KaGameBitBoardLocation;
    a->iId = 4;
    a->iLocationType = KaGameBitBoardLocation::Repair;
    a->SetName("Repair Yard");
    // A changed flag, so that the comparison with the copy covers game state as well as the id and
    // type.
    a->bOccupied = true;
    ASSERT_TRUE(set.Add(a));
    KaBoardLocationSet copy;
    copy.MakeCopy(set);
    KaGameBitBoardLocation* b = copy.FindByType(KaGameBitBoardLocation::Repair);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_TRUE(b->SameValuesAs(*a));
    EXPECT_EQ(copy.FindById(4), b);
    set.DeleteLocations();
    copy.DeleteLocations();
}
