// The check of the three data tables a game is built from, run before a game starts.
#pragma once

#include <string>

class KaGameTables
{
public:
    // Reads "BoardLocations.csv", "BombCards.csv" and "BuildingCards.csv" from the Csv folder and
    // checks every row: IDs in range and unique, known Type words, every count a whole number in
    // its sane range, and enough rows for a game. True when a playable game can be built;
    // otherwise pReason (when given) gets the first fault as "<file>, row R, column C: <what>"
    // (row 0 is the column names; column "-" stands for the table as a whole).
    static bool Check(std::string* pReason);
};
