// The main board's locations, in the order of the CSV rows.
#pragma once

#include "KaGameBit.h"
#include "KaGameBitBoardLocation.h"
#include "RyList.h"

class BoCsvIn;

// Holds pointers; the game state owns the locations. Walk List directly.
class KaBoardLocationSet
{
public:
    KaBoardLocationSet() = default;
    KaBoardLocationSet(const KaBoardLocationSet&) = delete;
    KaBoardLocationSet& operator=(const KaBoardLocationSet&) = delete;
    virtual ~KaBoardLocationSet();

    // Appends at the end. False for null or an ID already in the set.
    bool Add(KaGameBitBoardLocation* pLocation);
    // The first location of that type, or null.
    KaGameBitBoardLocation* FindByType(int locationType) const;
    KaGameBitBoardLocation* FindById(int id) const;
    int GetCount() const { return List.GetCount(); }
    // Appends (to this empty set) a copy of each location of the source, in order.
    void MakeCopy(const KaBoardLocationSet& source);
    // Appends a new location for each row 1.. of a loaded "BoardLocations.csv" table. A row whose
    // ID is out of range or already taken is refused with a line to the report. Returns the count
    // added.
    int LoadFromCsv(BoCsvIn& table, const char* pFileName, const KaLoadReport& report);
    // Deinit and delete every location, then empty the list: the owner's teardown.
    void DeleteLocations();

    RyList List;

private:
    // Remembers the first location of each type and of each ID as it is added, for FindByType
    // and FindById.
    void IndexType(KaGameBitBoardLocation* pLocation);

    // The rules ask for a location by type in every query: the first of each type, by type.
    KaGameBitBoardLocation* m_apByType[KaGameBitBoardLocation::kLocationTypeCount] = {};
    // Placements and retrievals find a worker's location by ID: the first of each ID, by ID.
    KaGameBitBoardLocation* m_apById[KaGameBitBoardLocation::kMaxId + 1] = {};
};
