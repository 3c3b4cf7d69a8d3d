// The three settings layers: "Settings.ini" over "_Local.ini" over "_First.ini".
#pragma once

#include "BoConfig.h"

#include <cstdint>

class KaConfigManager
{
public:
    static constexpr const char* kDefaultsFile = "_First.ini";
    static constexpr const char* kLocalFile = "_Local.ini";
    static constexpr const char* kUserFile = "Settings.ini";

    // Creates the singleton when there is none; returns it.
    static KaConfigManager* CreateInstance();
    // Deletes the singleton (when it exists) and clears the pointer.
    static void DeleteInstance();
    static KaConfigManager* GetInstance();

    KaConfigManager() = default;
    KaConfigManager(const KaConfigManager&) = delete;
    KaConfigManager& operator=(const KaConfigManager&) = delete;
    virtual ~KaConfigManager() = default;

    // Loads "Ini/_Local.ini", "Ini/Settings.ini", "Ini/_First.ini" into their layers; a file that
    // does not open leaves its layer empty.
    void Load();
    // The key's line in the user layer, else the local layer, else the defaults; null when none.
    BoConfig::Line* Find(const char* key) const;
    // Writes the user layer to "Ini/Settings.ini" through a temporary file and a rename; on
    // failure the old file stays and one line is printed. True when saved.
    bool Save();

    // Readers of word 1 with the caller's default for an absent key (a present key without
    // word 1 reads 0, false or null, as every reader of a found line does).
    int GetInt(const char* key, int fallback) const;
    float GetFloat(const char* key, float fallback) const;
    bool GetBool(const char* key, bool fallback) const;
    std::uint32_t GetHex(const char* key, std::uint32_t fallback) const;
    const char* GetString(const char* key, const char* fallback) const;

    // The key's line in the user layer, created when missing, with its values cleared: the
    // writer appends the new words and calls Save.
    BoConfig::Line* PrepareUserLine(const char* key);

    BoConfig& GetDefaultsLayer() { return m_Defaults; }
    BoConfig& GetLocalLayer() { return m_Local; }
    BoConfig& GetUserLayer() { return m_User; }

private:
    BoConfig m_Defaults; // "_First.ini"
    BoConfig m_Local;    // "_Local.ini"
    BoConfig m_User;     // "Settings.ini"
};

extern KaConfigManager* g_pKaConfigManager;
