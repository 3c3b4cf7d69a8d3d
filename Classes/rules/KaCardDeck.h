// A deck of cards in draw order, shuffled reproducibly from a seed.
#pragma once

#include <cstdint>

#include "KaGameBitCard.h"
#include "RyArray.h"

class BoCsvIn;
class RyString;

// The pile holds every card of the deck for the whole game: a card's owner, dealt slot and market
// slot say where it is. The deck holds pointers; the game state owns the cards. Cards are found
// by ID through an index sized for the ID range, so each ID is in the deck at most once.
class KaCardDeck
{
public:
    KaCardDeck(int capacity, int minId, int maxId);
    KaCardDeck(const KaCardDeck&) = delete;
    KaCardDeck& operator=(const KaCardDeck&) = delete;
    virtual ~KaCardDeck();
    // Seeds a generator as RyRandomFast seeds and shuffles the pile.
    virtual void Shuffle(std::uint32_t seed);

    // Each card in pile order takes the next generator word as its tag; the pile is then sorted
    // by tag read as a signed int (the generator is the RyRandomFast step from words a, b).
    void ShufflePile(std::uint32_t a, std::uint32_t b);

    enum AddResult
    {
        Added = 0,
        RefusedFull,
        RefusedIdOutOfRange,
        RefusedDuplicateId,
    };
    // Appends a card at the end of the pile unless the deck is full or the card's ID is out of
    // range or already in the deck; a refused card stays the caller's.
    AddResult AddCard(KaGameBitCard* pCard);
    // The card with that ID, or null.
    KaGameBitCard* FindCardById(int id) const;
    bool AcceptsId(int id) const { return id >= m_iMinId && id <= m_iMaxId; }

    int GetCount() const { return m_Pile.GetCount(); }
    int GetCapacity() const { return m_Pile.GetCapacity(); }
    // The card at a pile position, or null.
    KaGameBitCard* GetCardAt(int index) const { return m_Pile.Get(index); }
    // Forgets every card (the caller deletes them) and keeps the buffers.
    void Clear();
    // Deinit and delete every card, then Clear: the owner's teardown.
    void DeleteCards();

protected:
    // Loads rows 1.. of a table: each row makes a new card, which is read and added or, when the
    // row or the deck refuses it, deleted with one line to the report. Returns the cards added.
    using CreateCard = KaGameBitCard* (*)();
    using ReadCard = bool (*)(KaGameBitCard* pCard, BoCsvIn& table, int row, RyString* pReason);
    int LoadRows(BoCsvIn& table, const char* pFileName, const KaLoadReport& report, CreateCard create,
                 ReadCard read);
    // Rebuilds the pile from a reordered list of the same cards.
    void SetPileOrder(KaGameBitCard* const* ppCards, int count);

    RyArray<KaGameBitCard> m_Pile;
    int m_iMinId;
    int m_iMaxId;
    // m_iMaxId - m_iMinId + 1 entries, untracked heap.
    KaGameBitCard** m_ppById = nullptr;
};
