// An implosion test token: the points a first plutonium test earns.
#pragma once

#include <cstdint>

#include "KaGameBit.h"
#include "RyFreeList.h"

class KaGameBitImplosionToken : public KaGameBit
{
public:
    // From the free list of its size: every search copy and undo snapshot makes and drops a
    // full set of the pieces and players.
    static void* operator new(std::size_t size) { return RyFreeListOf<KaGameBitImplosionToken>::New(size); }
    static void operator delete(void* p, std::size_t size) { RyFreeListOf<KaGameBitImplosionToken>::Delete(p, size); }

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
