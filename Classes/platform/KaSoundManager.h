// The game's sound manager: the base manager plus the game's sound tables and switches.
#pragma once
#include "BoSoundManager.h"

class KaSoundManager : public BoSoundManager {
public:
    // Creates the singleton and runs Init (nothing when it exists).
    static void CreateInstance();
    // Shuts the singleton down and deletes it.
    static void DeleteInstance();
    // Loads every effect of the given table (a path under the data folder).
    void LoadSoundEffects(const char* csvPath);
};

extern KaSoundManager* g_pKaSoundManager;
