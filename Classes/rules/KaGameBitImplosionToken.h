// An implosion test token: the points a first plutonium test earns.
#pragma once

#include <cstdint>

#include "KaGameBit.h"

class KaGameBitImplosionToken : public KaGameBit
{
public:
    int GetType() const override { return TYPE_IMPLOSION_TOKEN; }
    KaGameBitImplosionToken* AsImplosionToken() override { return this; }

    void CopyFrom(const KaGameBitImplosionToken& other);
    bool SameValuesAs(const KaGameBitImplosionToken& other) const;

    bool bEnabled = false;
    // 0, 2, 4, 6 or 8.
    int iValue = 0;
    int iHolder = -1;
    // The order index of the bomb card whose test took it.
    int iOrderIndex = 0;
    int iExtra = 0;
    // The hGuid of the token's board piece (0: none); a presentation link, not a rules field.
    std::uint32_t uActorId = 0;
};
