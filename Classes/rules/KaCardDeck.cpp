// Card decks: the reproducible shuffle, the ID index and loading from a table.
#include "KaCardDeck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "KaCsvCells.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

// Keeps the same cards in two structures: a pile that holds the draw order and a table that finds
// a card by ID. AddCard fills both and Clear empties both, while shuffling rewrites only the pile,
// since the table doesn't depend on order. LoadRows builds cards through the callbacks of a
// derived deck and sends each one through AddCard. Destroying the deck leaves the cards alive, so
// an owner that wants them gone calls DeleteCards first.
KaCardDeck::KaCardDeck(int capacity, int minId, int maxId) : m_Pile(capacity), m_iMinId(minId), m_iMaxId(maxId)
{
    // The zeroed entries read as "no card". IDs 1..50 give 50 entries, with ID 1 at index 0. If
    // the allocation fails, AddCard refuses every card and FindCardById returns null.
    m_ppById = static_cast<KaGameBitCard**>(std::calloc(static_cast<std::size_t>(maxId - minId + 1), sizeof(KaGameBitCard*)));
}

KaCardDeck::~KaCardDeck()
{
    std::free(m_ppById);
}

void KaCardDeck::Shuffle(std::uint32_t seed)
{
    ShufflePile(seed ^ 0xDEADBEEFu, seed ^ 0x97CCD0ADu);
}

void KaCardDeck::ShufflePile(std::uint32_t a, std::uint32_t b)
{
    struct Tagged
    {
        std::int32_t iTag;
        KaGameBitCard* pCard;
    };
    std::vector<Tagged> cards;
    cards.reserve(static_cast<std::size_t>(m_Pile.GetCount()));
    for (int i = 0; i < m_Pile.GetCount(); ++i)
    {
        // Swaps the halves of a, then adds b; the next line uses the new a. From a = 1, b = 2: a
        // becomes 65536 + 2 = 65538 and b becomes 65540.
        a = ((a << 16) | (a >> 16)) + b;
        b += a;
        // The signed cast decides the order: a word with its top bit set turns negative and sorts
        // before the others.
        cards.push_back(Tagged{static_cast<std::int32_t>(a), m_Pile.Get(i)});
    }
    // Equal tags keep their pile order, so every peer sorts alike.
    std::stable_sort(cards.begin(), cards.end(), [](const Tagged& x, const Tagged& y) { return x.iTag < y.iTag; });
    std::vector<KaGameBitCard*> order;
    order.reserve(cards.size());
    for (const Tagged& t : cards)
        order.push_back(t.pCard);
    SetPileOrder(order.data(), static_cast<int>(order.size()));
}

void KaCardDeck::SetPileOrder(KaGameBitCard* const* ppCards, int count)
{
    // Neither the count nor the table is updated, so the list must hold exactly the cards already
    // in the pile.
    for (int i = 0; i < count; ++i)
        m_Pile.Set(i, ppCards[i]);
}

KaCardDeck::AddResult KaCardDeck::AddCard(KaGameBitCard* pCard)
{
    // A null card and a missing table share this result with a bad ID.
    if (pCard == nullptr || !AcceptsId(pCard->iId) || m_ppById == nullptr)
        return RefusedIdOutOfRange;
    if (m_ppById[pCard->iId - m_iMinId] != nullptr)
        return RefusedDuplicateId;
    if (!m_Pile.Append(pCard))
        return RefusedFull;
    // Written only after the append succeeded; otherwise a refused card, which the caller may
    // delete, could still be found by ID.
    m_ppById[pCard->iId - m_iMinId] = pCard;
    return Added;
}

KaGameBitCard* KaCardDeck::FindCardById(int id) const
{
    if (!AcceptsId(id) || m_ppById == nullptr)
        return nullptr;
    return m_ppById[id - m_iMinId];
}

void KaCardDeck::Clear()
{
    m_Pile.Clear();
    if (m_ppById)
        std::fill(m_ppById, m_ppById + (m_iMaxId - m_iMinId + 1), nullptr);
}

void KaCardDeck::DeleteCards()
{
    for (int i = 0; i < m_Pile.GetCount(); ++i)
    {
        KaGameBitCard* pCard = m_Pile.Get(i);
        pCard->Deinit();
        RY_MEM_OWNER("KaCardDeck::DeleteCards");
        delete pCard;
    }
    // Until this call the pile and the table still point at deleted cards.
    Clear();
}

int KaCardDeck::LoadRows(BoCsvIn& table, const char* pFileName, const KaLoadReport& report, CreateCard create,
                         ReadCard read)
{
    // Reading cells by column name needs the column index (indexing twice changes nothing).
    table.IndexColumns();
    int added = 0;
    for (int row = 1; row < table.GetRowCount(); ++row)
    {
        RY_MEM_OWNER("KaCardDeck::LoadRows");
        KaGameBitCard* pCard = create();
        RyString reason;
        const bool bRead = read(pCard, table, row, &reason);
        // For this result no branch below writes a reason, so the text left by the read callback
        // is what gets reported.
        const AddResult result = bRead ? AddCard(pCard) : RefusedIdOutOfRange;
        if (result == Added)
        {
            ++added;
            continue;
        }
        if (result == RefusedDuplicateId)
            KaCsvCells::DuplicateIdReason(pCard->iId, reason);
        else if (result == RefusedFull)
        {
            char text[64];
            std::snprintf(text, sizeof text, "the deck holds %d cards at most", GetCapacity());
            reason.ClearString();
            reason.SetCString(text);
        }
        KaCsvCells::ReportRefusal(report, pFileName, row, reason.c_str());
        RY_MEM_OWNER("KaCardDeck::LoadRows");
        // A refused card is in neither the pile nor the table, so nothing else in the deck points
        // at it.
        delete pCard;
    }
    return added;
}
