// The implosion tokens, held in ascending value.
#pragma once

#include "KaGameBitImplosionToken.h"
#include "RyList.h"

// Holds pointers; the game state owns the tokens. Walk List directly (ascending value).
class KaImplosionTokenSet
{
public:
    KaImplosionTokenSet() = default;
    KaImplosionTokenSet(const KaImplosionTokenSet&) = delete;
    KaImplosionTokenSet& operator=(const KaImplosionTokenSet&) = delete;
    virtual ~KaImplosionTokenSet();

    // Inserts by priority = value (after tokens of equal value).
    void Add(KaGameBitImplosionToken* pToken);
    KaGameBitImplosionToken* FindByValue(int value) const;
    // The enabled token without a holder of the highest value, or null.
    KaGameBitImplosionToken* FindHighestFreeToken() const;
    // The token the seat holds, or null.
    KaGameBitImplosionToken* FindHeldBy(int seat) const;
    int GetCount() const { return List.GetCount(); }
    // Appends (to this empty set) a copy of each token of the source, in the source's order.
    void MakeCopy(const KaImplosionTokenSet& source);
    // Deinit and delete every token, then empty the list: the owner's teardown.
    void DeleteTokens();

    RyList List;
};
