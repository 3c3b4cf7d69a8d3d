// Implosion tokens: copies and comparison.
#include "KaGameBitImplosionToken.h"

// Copies and compares a token's rules values; both leave out uActorId, so the target of a copy
// keeps its own board piece and tokens with different pieces can match.
void KaGameBitImplosionToken::CopyFrom(const KaGameBitImplosionToken& o)
{
    bEnabled = o.bEnabled;
    iValue = o.iValue;
    iHolder = o.iHolder;
    iOrderIndex = o.iOrderIndex;
    iExtra = o.iExtra;
}

bool KaGameBitImplosionToken::SameValuesAs(const KaGameBitImplosionToken& o) const
{
    return bEnabled == o.bEnabled && iValue == o.iValue && iHolder == o.iHolder && iOrderIndex == o.iOrderIndex &&
           iExtra == o.iExtra;
}
