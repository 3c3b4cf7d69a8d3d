// Owns the hangdowns of the game screen; none are made at present, so it only tidies up.
#pragma once
#include "RyList.h"

class KaHangdownManager {
public:
    // One owned hangdown; deleted through this base.
    class Hangdown {
    public:
        virtual ~Hangdown() = default;
    };

    // Creates the singleton when none exists.
    static KaHangdownManager* CreateInstance();
    // Deletes the singleton (its hangdowns first) and clears the global pointer.
    static void DeleteInstance();
    static KaHangdownManager* GetInstance();

    KaHangdownManager() = default;
    KaHangdownManager(const KaHangdownManager&) = delete;
    KaHangdownManager& operator=(const KaHangdownManager&) = delete;
    virtual ~KaHangdownManager();

    // Takes ownership of a hangdown.
    void AddHangdown(Hangdown* hangdown);
    // Deletes every listed hangdown.
    void DeleteAllHangdowns();
    int GetCount() const { return m_Hangdowns.GetCount(); }

private:
    RyList m_Hangdowns;
};

extern KaHangdownManager* g_pKaHangdownManager;
