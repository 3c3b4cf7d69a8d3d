// Workers: the name and its hash, copies and comparison.
#include "KaGameBitWorker.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// The shared name texts: an open-addressed table by name hash, in plain allocator memory that
// lives until the process ends (a game has a few dozen names).
struct NameTable
{
    struct Entry
    {
        std::uint32_t hash;
        char* text;
    };
    Entry* entries = nullptr;
    std::size_t capacity = 0;
    std::size_t count = 0;
};

NameTable& Names()
{
    static NameTable table;
    return table;
}

void Place(NameTable& t, NameTable::Entry e)
{
    std::size_t i = e.hash & (t.capacity - 1);
    while (t.entries[i].text != nullptr)
        i = (i + 1) & (t.capacity - 1);
    t.entries[i] = e;
}

const char* Intern(const char* pName, std::uint32_t hash)
{
    NameTable& t = Names();
    if (t.capacity != 0)
        for (std::size_t i = hash & (t.capacity - 1); t.entries[i].text != nullptr; i = (i + 1) & (t.capacity - 1))
            if (t.entries[i].hash == hash && std::strcmp(t.entries[i].text, pName) == 0)
                return t.entries[i].text;
    if (2 * (t.count + 1) > t.capacity)
    {
        const std::size_t capacity = t.capacity == 0 ? 256 : 2 * t.capacity;
        auto* entries = static_cast<NameTable::Entry*>(std::calloc(capacity, sizeof(NameTable::Entry)));
        if (entries == nullptr)
            throw std::bad_alloc();
        NameTable old = t;
        t.entries = entries;
        t.capacity = capacity;
        for (std::size_t i = 0; i < old.capacity; ++i)
            if (old.entries[i].text != nullptr)
                Place(t, old.entries[i]);
        std::free(old.entries);
    }
    const std::size_t len = std::strlen(pName);
    char* text = static_cast<char*>(std::malloc(len + 1));
    if (text == nullptr)
        throw std::bad_alloc();
    std::memcpy(text, pName, len + 1);
    Place(t, NameTable::Entry{hash, text});
    ++t.count;
    return text;
}
} // namespace

void KaGameBitWorker::SetName(const char* pName)
{
    m_hName = RyHashString(pName);
    m_pName = pName ? Intern(pName, m_hName) : nullptr;
}

void KaGameBitWorker::CopyFrom(const KaGameBitWorker& o)
{
    iKind = o.iKind;
    iOwner = o.iOwner;
    bContract = o.bContract;
    bHired = o.bHired;
    // The shared text itself: no look-up.
    m_pName = o.m_pName;
    m_hName = o.m_hName;
    iBoardLocationId = o.iBoardLocationId;
    iBombId = o.iBombId;
    iBuildingId = o.iBuildingId;
    iImplosionValue = o.iImplosionValue;
    iRoundPlaced = o.iRoundPlaced;
}

bool KaGameBitWorker::SameValuesAs(const KaGameBitWorker& o) const
{
    return iKind == o.iKind && iOwner == o.iOwner && bContract == o.bContract && bHired == o.bHired &&
           std::strcmp(GetNameCStr(), o.GetNameCStr()) == 0 && iBoardLocationId == o.iBoardLocationId &&
           iBombId == o.iBombId && iBuildingId == o.iBuildingId && iImplosionValue == o.iImplosionValue &&
           iRoundPlaced == o.iRoundPlaced;
}
