// The three data tables a game is built from: read and parsed again only when they change, and
// checked before a game starts.
#pragma once

#include <cstdint>
#include <string>

class BoCsvIn;

class KaGameTables
{
public:
    // Reads "BoardLocations.csv", "BombCards.csv" and "BuildingCards.csv" from the Csv folder and
    // checks every row: IDs in range and unique, known Type words, every count a whole number in
    // its sane range, and enough rows for a game. True when a playable game can be built;
    // otherwise pReason (when given) gets the first fault as "<file>, row R, column C: <what>"
    // (row 0 is the column names; column "-" stands for the table as a whole).
    static bool Check(std::string* pReason);
    // One of those three tables from the Csv folder, parsed, with its columns indexed; null when
    // it cannot be read or is too large. The file is read at every call and parsed again only when
    // its bytes changed; pVersion (when given) gets a number that changes with them. The table
    // stays valid until the next call for the same file.
    static BoCsvIn* Table(const char* pFileName, std::uint32_t* pVersion = nullptr);
};
