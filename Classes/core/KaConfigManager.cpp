// The three settings layers and the safe save of the user layer.
#include "KaConfigManager.h"

#include "BoFile.h"
#include "KaUtils.h"
#include "RyMemoryTracker.h"

#include <cstdio>

// Keeps three separate settings layers and answers each lookup from the first one that has the
// key. Load fills the layers, Find sets their precedence, and the typed getters parse the line it
// returns. Changes go through PrepareUserLine into the user layer, the only one Save writes. The
// singleton pointer is null before CreateInstance and after DeleteInstance.
KaConfigManager* g_pKaConfigManager = nullptr;

namespace
{
// Builds "Ini/<name>" and resolves it; false when the path is refused.
bool ResolveIni(const char* name, char* full, std::size_t size)
{
    return KaUtils::FullPath(KaUtils::MakeIniPath(name), full, size);
}

void LoadLayer(BoConfig& layer, const char* name)
{
    char full[KaUtils::kFullPathSize];
    // A refused path skips the load and leaves the layer as it is.
    if (ResolveIni(name, full, sizeof full))
        layer.Load(full);
}
} // namespace

KaConfigManager* KaConfigManager::CreateInstance()
{
    if (g_pKaConfigManager == nullptr)
    {
        RY_MEM_OWNER("KaConfigManager::CreateInstance");
        g_pKaConfigManager = new KaConfigManager;
    }
    return g_pKaConfigManager;
}

void KaConfigManager::DeleteInstance()
{
    if (g_pKaConfigManager != nullptr)
    {
        RY_MEM_OWNER("KaConfigManager::DeleteInstance");
        delete g_pKaConfigManager;
        g_pKaConfigManager = nullptr;
    }
}

KaConfigManager* KaConfigManager::GetInstance() { return g_pKaConfigManager; }

void KaConfigManager::Load()
{
    // The order of loading does not matter, since each file has its own layer and Find alone
    // decides which wins.
    LoadLayer(m_Local, kLocalFile);
    LoadLayer(m_User, kUserFile);
    LoadLayer(m_Defaults, kDefaultsFile);
}

BoConfig::Line* KaConfigManager::Find(const char* key) const
{
    // A key present here hides the lower layers even when its line has no value.
    if (BoConfig::Line* line = m_User.FindLine(key))
        return line;
    if (BoConfig::Line* line = m_Local.FindLine(key))
        return line;
    return m_Defaults.FindLine(key);
}

bool KaConfigManager::Save()
{
    // Starts empty so that the message below can tell whether a path was resolved.
    char full[KaUtils::kFullPathSize] = "";
    BoFile file;
    // Each step runs only when the one before it succeeded. If WriteTo fails, CommitReplace is not
    // reached, and the destructor of file removes the temporary file on return.
    const bool ok = ResolveIni(kUserFile, full, sizeof full) && file.OpenForReplace(full) &&
                    m_User.WriteTo(file.Get()) && file.CommitReplace();
    if (!ok)
        std::fprintf(stderr, "The settings could not be saved to %s; the old file is kept.\n",
                     full[0] ? full : "Ini/Settings.ini");
    return ok;
}

int KaConfigManager::GetInt(const char* key, int fallback) const
{
    const BoConfig::Line* line = Find(key);
    return line ? BoConfig::ParseInt(line) : fallback;
}

float KaConfigManager::GetFloat(const char* key, float fallback) const
{
    const BoConfig::Line* line = Find(key);
    return line ? BoConfig::ParseFloat(line) : fallback;
}

bool KaConfigManager::GetBool(const char* key, bool fallback) const
{
    const BoConfig::Line* line = Find(key);
    return line ? BoConfig::ParseBool(line) : fallback;
}

std::uint32_t KaConfigManager::GetHex(const char* key, std::uint32_t fallback) const
{
    const BoConfig::Line* line = Find(key);
    return line ? BoConfig::ParseHex(line) : fallback;
}

const char* KaConfigManager::GetString(const char* key, const char* fallback) const
{
    const BoConfig::Line* line = Find(key);
    return line ? BoConfig::ParseString(line) : fallback;
}

BoConfig::Line* KaConfigManager::PrepareUserLine(const char* key)
{
    // Searches the user layer alone: going through Find could return a local or default line, and
    // clearing that would destroy the value underneath.
    BoConfig::Line* line = m_User.FindLine(key);
    if (line == nullptr)
        line = m_User.CreateLine(key);
    BoConfig::ClearLineValues(line);
    return line;
}
