// The building deck: the start-cards-first shuffle, copies and loading.
#include "KaCardDeckBuildings.h"

#include <vector>

#include "RyMemoryTracker.h"

// Specialises the shared deck for building cards and changes how it shuffles. The base shuffle
// sets a seeded order, then a second step moves the start cards to the front without disturbing
// the order inside either group. Loading and copying go through the base class's AddCard, which
// applies the ID range, duplicate and capacity checks.
KaCardDeckBuildings::KaCardDeckBuildings()
    : KaCardDeck(kCapacity, KaGameBitCardBuilding::kMinId, KaGameBitCardBuilding::kMaxId)
{
}

void KaCardDeckBuildings::Shuffle(std::uint32_t seed)
{
    KaCardDeck::Shuffle(seed);
    // Stable partition: the start cards make the opening market.
    std::vector<KaGameBitCard*> order;
    order.reserve(static_cast<std::size_t>(GetCount()));
    // Pass 0 collects the start cards, pass 1 the rest. A shuffled pile A, B(start), C, D(start)
    // becomes B, D, A, C.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < GetCount(); ++i)
        {
            if (GetCard(i)->bIsStartCard == (pass == 0))
                order.push_back(GetCardAt(i));
        }
    }
    SetPileOrder(order.data(), static_cast<int>(order.size()));
}

void KaCardDeckBuildings::MakeCopy(const KaCardDeckBuildings& source)
{
    for (int i = 0; i < source.GetCount(); ++i)
    {
        RY_MEM_OWNER("KaCardDeckBuildings::MakeCopy");
        KaGameBitCardBuilding* pCard = new KaGameBitCardBuilding;
        // AddCard reads the ID, so the copy has to come first.
        pCard->CopyFrom(*source.GetCard(i));
        if (AddCard(pCard) != Added)
        {
            RY_MEM_OWNER("KaCardDeckBuildings::MakeCopy");
            delete pCard;
        }
    }
}

int KaCardDeckBuildings::LoadFromCsv(BoCsvIn& table, const char* pFileName, const KaLoadReport& report)
{
    return LoadRows(
        table, pFileName, report, []() -> KaGameBitCard* { return new KaGameBitCardBuilding; },
        [](KaGameBitCard* pCard, BoCsvIn& t, int row, RyString* pReason) {
            return static_cast<KaGameBitCardBuilding*>(pCard)->ReadFromCsv(t, row, pReason);
        });
}
