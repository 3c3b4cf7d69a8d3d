// The particle effects of the board pieces: the three tables and the live effects, run once per
// frame and kept on their pieces as the camera moves.
#pragma once

#include <cstdint>

#include "BoCsvIn.h"
#include "KaParticleSystem.h"
#include "RyList.h"

namespace eng
{
class Node;
}
class KaActor;

class KaParticleManager
{
public:
    static constexpr const char* kEventsCsv = "ParticleEvents.csv";
    static constexpr const char* kEnvironmentalCsv = "ParticleEnvironmental.csv";
    static constexpr const char* kSettingsCsv = "ParticleSettings.csv";

    // Column name hashes. Events table: piece kind, event word, effect (settings) name.
    static constexpr std::uint32_t kColActorType = 0xFBB76ECCu;
    static constexpr std::uint32_t kColEvent = 0xC8489D3Eu;
    // Settings table: the effect name keys each row (the first column).
    static constexpr std::uint32_t kColName = 0x8A2F32F6u;
    static constexpr std::uint32_t kColDelay = 0x1DD0F73Cu;
    static constexpr std::uint32_t kColTimeToLive = 0x1A95AAABu;
    static constexpr std::uint32_t kColOffsetX = 0x4F1C9FE0u;
    static constexpr std::uint32_t kColOffsetY = 0xE8342243u;
    static constexpr std::uint32_t kColBillboard = 0xA9AA4A29u;
    static constexpr std::uint32_t kColAnimatedTexture = 0xC04FAC2Bu;
    static constexpr std::uint32_t kColFrameInterval = 0xFD62EECCu;
    static constexpr std::uint32_t kColFrameWidth = 0x3709BA4Bu;
    static constexpr std::uint32_t kColFrameHeight = 0x48755F26u;
    static constexpr std::uint32_t kColFollowActor = 0xD672DEC2u;

    // Where the tables' refusal lines go; null restores standard error.
    using ReportFn = void (*)(const char* line);
    static void SetReportSink(ReportFn report);
    static void Report(const char* line);

    // Makes the singleton and loads the tables (nothing when it exists).
    static void CreateInstance();
    // Deletes every effect and the singleton.
    static void DeleteInstance();

    // Reads and checks one table; a table that cannot be read or fails the check is left empty
    // and one line says why. The settings check needs the effect name as the first column, and
    // numbers where numbers go; the events check needs its three columns and, for every row, an
    // effect that the settings table holds.
    static bool LoadSettingsTable(BoCsvIn& table, const char* path);
    static bool LoadEventsTable(BoCsvIn& table, const char* path, const BoCsvIn& settings);

    KaParticleManager() = default;
    KaParticleManager(const KaParticleManager&) = delete;
    KaParticleManager& operator=(const KaParticleManager&) = delete;
    virtual ~KaParticleManager();

    // Loads "Csv/ParticleEvents.csv", "Csv/ParticleEnvironmental.csv" (optional: nothing reads
    // it) and "Csv/ParticleSettings.csv". True when the events and settings tables are usable.
    bool LoadTables();
    // The layer the effects are drawn in.
    void SetParentNode(eng::Node* parent);
    eng::Node* GetParentNode() const { return m_pParentNode; }

    // Starts the effects the events table lists for the piece's kind on a kill.
    void CreateParticleSystemsForActorEvent(KaActor* actor, float directionX, float directionY);
    // A new effect of the named settings for the piece (placement kind 1), listed and returned.
    KaParticleSystem* CreateParticleSystemEvent(const char* name, KaActor* actor, float directionX,
                                                float directionY);
    // Takes the effect out of the scene and off its list, and deletes it.
    void DeleteAndRemoveParticleSystem(KaParticleSystem* system);
    void DeleteAllParticleSystems();
    // Runs the effects of placement kind 1, then 2, then 0: removal after their time, delays,
    // start, following.
    void Update(float dt);

    // Every effect of a placement kind (0..2); an empty list for another kind.
    const RyList& GetSystems(int placement) const;
    int GetSystemCount() const;
    const BoCsvIn& GetEvents() const { return m_Events; }
    const BoCsvIn& GetSettings() const { return m_Settings; }
    const BoCsvIn& GetEnvironmental() const { return m_Environmental; }

private:
    // One system's frame; false when it was removed.
    bool UpdateSystem(KaParticleSystem* system, float dt);

    eng::Node* m_pParentNode = nullptr;
    bool m_bHasParentNode = false;
    RyList m_Systems[KaParticleSystem::PLACEMENT_COUNT]; // items: owned KaParticleSystem*
    BoCsvIn m_Environmental;
    BoCsvIn m_Events;
    BoCsvIn m_Settings;
};

extern KaParticleManager* g_pKaParticleManager;
