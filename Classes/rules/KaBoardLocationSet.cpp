// The board location set: lookups, copies and loading from the table.
#include "KaBoardLocationSet.h"

#include "KaCsvCells.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

// Keeps board locations in a list, with two arrays as shortcuts to the first location of each type
// and ID. Add and MakeCopy fill both, and the finders try the array before they walk the list. The
// destructor drops only the list, so locations still in it live on unless DeleteLocations ran
// first.
KaBoardLocationSet::~KaBoardLocationSet()
{
    List.Clear();
}

bool KaBoardLocationSet::Add(KaGameBitBoardLocation* pLocation)
{
    // On false the caller still owns the location, as LoadFromCsv shows by deleting it.
    if (pLocation == nullptr || FindById(pLocation->iId) != nullptr)
        return false;
    List.PushBack(pLocation);
    IndexType(pLocation);
    return true;
}

void KaBoardLocationSet::IndexType(KaGameBitBoardLocation* pLocation)
{
    // The first location keeps the slot: if IDs 3 and 5 both have type 1, m_apByType[1] stays on
    // ID 3 when that was added first, as a walk of the list would find. A type or ID out of range
    // gets no slot and is found only by the walk.
    const int type = pLocation->iLocationType;
    if (type >= 0 && type < KaGameBitBoardLocation::kLocationTypeCount && m_apByType[type] == nullptr)
        m_apByType[type] = pLocation;
    const int id = pLocation->iId;
    if (id >= 0 && id <= KaGameBitBoardLocation::kMaxId && m_apById[id] == nullptr)
        m_apById[id] = pLocation;
}

KaGameBitBoardLocation* KaBoardLocationSet::FindByType(int locationType) const
{
    if (locationType >= 0 && locationType < KaGameBitBoardLocation::kLocationTypeCount)
    {
        KaGameBitBoardLocation* p = m_apByType[locationType];
        // The type is a public field that can change after indexing, so the slot's location is
        // checked again before it is trusted.
        if (p != nullptr && p->iLocationType == locationType)
            return p;
    }
    // A location whose type changed after it was added, or one added past Add.
    for (RyList::Node* n = List.First(); n != List.End(); n = n->pNext)
    {
        KaGameBitBoardLocation* p = static_cast<KaGameBitBoardLocation*>(n->pItem);
        if (p->iLocationType == locationType)
            return p;
    }
    return nullptr;
}

KaGameBitBoardLocation* KaBoardLocationSet::FindById(int id) const
{
    if (id >= 0 && id <= KaGameBitBoardLocation::kMaxId)
    {
        KaGameBitBoardLocation* p = m_apById[id];
        if (p != nullptr && p->iId == id)
            return p;
    }
    // A location whose ID changed after it was added, or one added past Add.
    for (RyList::Node* n = List.First(); n != List.End(); n = n->pNext)
    {
        KaGameBitBoardLocation* p = static_cast<KaGameBitBoardLocation*>(n->pItem);
        if (p->iId == id)
            return p;
    }
    return nullptr;
}

void KaBoardLocationSet::MakeCopy(const KaBoardLocationSet& source)
{
    // The copies are appended to what the set already holds, with no check for duplicate IDs. The
    // source must be another set, or the walk would keep meeting its own new nodes.
    for (RyList::Node* n = source.List.First(); n != source.List.End(); n = n->pNext)
    {
        RY_MEM_OWNER("KaBoardLocationSet::MakeCopy");
        KaGameBitBoardLocation* p = new KaGameBitBoardLocation;
        p->CopyFrom(*static_cast<KaGameBitBoardLocation*>(n->pItem));
        List.PushBack(p);
        // Indexing has to follow CopyFrom, because it reads the copied type and ID.
        IndexType(p);
    }
}

int KaBoardLocationSet::LoadFromCsv(BoCsvIn& table, const char* pFileName, const KaLoadReport& report)
{
    table.IndexColumns();
    int added = 0;
    for (int row = 1; row < table.GetRowCount(); ++row)
    {
        RY_MEM_OWNER("KaBoardLocationSet::LoadFromCsv");
        KaGameBitBoardLocation* p = new KaGameBitBoardLocation;
        RyString reason;
        const bool bRead = p->ReadFromCsv(table, row, &reason);
        if (bRead && Add(p))
        {
            ++added;
            continue;
        }
        // A row that was read but not added has an ID already in the set, either from an earlier
        // row or from before the load. The reason needs p->iId, so it is formed before the delete.
        if (bRead)
            KaCsvCells::DuplicateIdReason(p->iId, reason);
        KaCsvCells::ReportRefusal(report, pFileName, row, reason.c_str());
        RY_MEM_OWNER("KaBoardLocationSet::LoadFromCsv");
        delete p;
    }
    return added;
}

void KaBoardLocationSet::DeleteLocations()
{
    for (RyList::Node* n = List.First(); n != List.End(); n = n->pNext)
    {
        KaGameBitBoardLocation* p = static_cast<KaGameBitBoardLocation*>(n->pItem);
        p->Deinit();
        RY_MEM_OWNER("KaBoardLocationSet::DeleteLocations");
        delete p;
    }
    List.Clear();
    // The finders read through these pointers, so a slot left set would lead them into a deleted
    // location.
    for (KaGameBitBoardLocation*& p : m_apByType)
        p = nullptr;
    for (KaGameBitBoardLocation*& p : m_apById)
        p = nullptr;
}
