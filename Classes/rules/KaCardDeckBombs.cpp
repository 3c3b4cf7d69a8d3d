// The bomb deck: lookups of the design offer, copies and loading.
#include "KaCardDeckBombs.h"

#include "RyMemoryTracker.h"

// Specialises the shared deck for bomb cards by fixing its capacity and ID range and by supplying
// the card type. Loading and copying both end in the base class's AddCard, so the same limits and
// the duplicate check apply to each.
KaCardDeckBombs::KaCardDeckBombs()
    : KaCardDeck(kCapacity, KaGameBitCardBomb::kMinId, KaGameBitCardBomb::kMaxId)
{
}

KaGameBitCardBomb* KaCardDeckBombs::FindUnclaimedDealtCard() const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        KaGameBitCardBomb* pCard = GetCard(i);
        if (pCard->iDealtSlot != -1 && pCard->iOwner == -1)
            return pCard;
    }
    return nullptr;
}

void KaCardDeckBombs::MakeCopy(const KaCardDeckBombs& source)
{
    for (int i = 0; i < source.GetCount(); ++i)
    {
        RY_MEM_OWNER("KaCardDeckBombs::MakeCopy");
        KaGameBitCardBomb* pCard = new KaGameBitCardBomb;
        // The fields must be copied before AddCard, which checks and indexes the card by its ID.
        pCard->CopyFrom(*source.GetCard(i));
        if (AddCard(pCard) != Added)
        {
            RY_MEM_OWNER("KaCardDeckBombs::MakeCopy");
            delete pCard;
        }
    }
}

int KaCardDeckBombs::LoadFromCsv(BoCsvIn& table, const char* pFileName, const KaLoadReport& report)
{
    return LoadRows(
        table, pFileName, report, []() -> KaGameBitCard* { return new KaGameBitCardBomb; },
        [](KaGameBitCard* pCard, BoCsvIn& t, int row, RyString* pReason) {
            // The cast holds because the create callback above makes only bomb cards.
            return static_cast<KaGameBitCardBomb*>(pCard)->ReadFromCsv(t, row, pReason);
        });
}
