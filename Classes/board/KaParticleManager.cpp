// The particle manager: loading and checking the tables, making effects for piece events, and
// running the live effects once per frame.
#include "KaParticleManager.h"

#include "BoSkipNote.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KaActor.h"
#include "KaActorVisible.h"
#include "KaCCParticleSystemQuad.h"
#include "KaUtils.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

// Turns piece events into particle effects with the help of two checked tables: one links a piece
// kind and event to an effect name, the other holds the settings of each effect. CreateInstance
// loads them, settings first, because the events are checked against them. An event only queues a
// system in the list of its placement; the system starts in a later Update, once its delay has
// passed. The lists own the systems, so a system must leave them through
// DeleteAndRemoveParticleSystem. A refused table leaves the manager running without those effects.
KaParticleManager* g_pKaParticleManager = nullptr;

namespace
{
KaParticleManager::ReportFn s_pReport = nullptr;

const RyList& EmptyList()
{
    // A static object, so GetSystems can return a reference to it for a placement out of range.
    static const RyList empty;
    return empty;
}

// The column's word as the table's first row spells it, for the refusal line.
std::string ColumnWord(const BoCsvIn& table, std::uint32_t column)
{
    // Columns are known in the code only by hash, so the readable word is found by hashing the
    // header cells until one matches.
    for (int c = 0; c < table.GetColumnCount(); ++c)
    {
        const char* word = table.GetCellAt(0, c);
        if (RyHashString(word) == column)
            return word;
    }
    return "?";
}

bool IsNumber(const char* text)
{
    char* end = nullptr;
    std::strtod(text, &end);
    // No digits were consumed, as with an empty or purely alphabetic cell. Blanks after the number
    // are allowed below: "1.5 " passes and "1.5x" does not.
    if (end == text)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == 0;
}

bool IsPositiveWhole(const char* text)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Stricter than IsNumber: "64 " with a trailing blank fails, as do "0" and "64.5". strtol caps
    // an overflowing value at the limit of long, so the upper bound rejects that too.
    return end != text && *end == 0 && v > 0 && v <= 65536;
}

// Empties the table and says why, naming the file.
bool Refuse(BoCsvIn& table, const char* path, const std::string& why)
{
    // The reason is already a string of its own, so cell text quoted in it survives the reset. The
    // constant false lets a loader refuse and return in one statement.
    table.Reset();
    const std::string line = std::string("Particle table ") + path + " refused: " + why + "; no effect uses it.";
    KaParticleManager::Report(line.c_str());
    return false;
}

bool Read(BoCsvIn& table, const char* path)
{
    table.Reset();
    // A table with nothing but its header row passes; one without any row counts as unreadable.
    if (table.Load(path) && table.GetRowCount() > 0)
    {
        table.IndexColumns();
        table.IndexRows();
        return true;
    }
    table.Reset();
    const std::string line = std::string("Particle table ") + path + " cannot be read; no effect uses it.";
    KaParticleManager::Report(line.c_str());
    return false;
}

std::string RowProblem(int row, const std::string& what)
{
    // Row numbers count the header as row 0, so the first data row is reported as row 1.
    return "row " + std::to_string(row) + ", " + what;
}
} // namespace

void KaParticleManager::SetReportSink(ReportFn report)
{
    // Null brings back the output to stderr.
    s_pReport = report;
}

void KaParticleManager::Report(const char* line)
{
    if (s_pReport != nullptr)
        s_pReport(line);
    else
        std::fprintf(stderr, "%s\n", line);
}

void KaParticleManager::CreateInstance()
{
    if (g_pKaParticleManager != nullptr)
        return;
    RY_MEM_OWNER("KaParticleManager::CreateInstance");
    g_pKaParticleManager = new KaParticleManager();
    // The result is not used: the manager exists even when a table was refused.
    g_pKaParticleManager->LoadTables();
}

void KaParticleManager::DeleteInstance()
{
    delete g_pKaParticleManager;
    g_pKaParticleManager = nullptr;
}

bool KaParticleManager::LoadSettingsTable(BoCsvIn& table, const char* path)
{
    if (!Read(table, path))
        return false;
    // The row check below takes the effect name from column 0, so the name has to be there.
    if (RyHashString(table.GetCellAt(0, 0)) != kColName)
        return Refuse(table, path, "its first column is not the effect name");
    static const std::uint32_t kNumbers[] = {kColDelay, kColTimeToLive, kColOffsetX, kColOffsetY, kColFrameInterval};
    static const std::uint32_t kSides[] = {kColFrameWidth, kColFrameHeight};
    for (int row = 1; row < table.GetRowCount(); ++row)
    {
        if (table.GetCellAt(row, 0) == nullptr)
            return Refuse(table, path, RowProblem(row, "no effect name"));
        for (std::uint32_t column : kNumbers)
        {
            const char* cell = table.GetCell(row, column);
            // An absent cell is accepted; only a cell that holds something must be a number. One
            // bad cell refuses the whole table, not just its row.
            if (cell != nullptr && !IsNumber(cell))
                return Refuse(table, path,
                              RowProblem(row, ColumnWord(table, column) + " \"" + cell + "\" is not a number"));
        }
        for (std::uint32_t column : kSides)
        {
            const char* cell = table.GetCell(row, column);
            if (cell != nullptr && !IsPositiveWhole(cell))
                return Refuse(table, path,
                              RowProblem(row, ColumnWord(table, column) + " \"" + cell +
                                                  "\" is not a positive whole number of pixels"));
        }
    }
    return true;
}

bool KaParticleManager::LoadEventsTable(BoCsvIn& table, const char* path, const BoCsvIn& settings)
{
    if (!Read(table, path))
        return false;
    static const std::uint32_t kColumns[] = {kColActorType, kColEvent, kColName};
    for (std::uint32_t column : kColumns)
    {
        // Checked before any row is read, so a missing column is reported as such and not as a
        // fault of the first row.
        bool found = false;
        for (int c = 0; c < table.GetColumnCount(); ++c)
            found = found || RyHashString(table.GetCellAt(0, c)) == column;
        if (!found)
            return Refuse(table, path, "a column is missing (piece kind, event and effect are needed)");
    }
    for (int row = 1; row < table.GetRowCount(); ++row)
    {
        const char* name = table.GetCell(row, kColName);
        if (name == nullptr)
            return Refuse(table, path, RowProblem(row, "no effect name"));
        // Row 0 is the header, so a match there is no effect either. This check is why the
        // settings table must be loaded before the events.
        if (settings.FindRow(RyHashString(name)) <= 0)
            return Refuse(table, path,
                          RowProblem(row, std::string("effect \"") + name + "\" is not in the settings table"));
        // A row of an unknown event never plays: say so once.
        if (KaParticleSystem::EventKindOf(table.GetCell(row, kColEvent)) == KaParticleSystem::kEventNone)
            BoSkipNote::Row(path, row, "the event word is unknown");
    }
    return true;
}

KaParticleManager::~KaParticleManager()
{
    DeleteAllParticleSystems();
}

bool KaParticleManager::LoadTables()
{
    // Copied at once: the path buffer is shared by every builder.
    const std::string settings = KaUtils::MakeCsvPath(kSettingsCsv);
    const std::string events = KaUtils::MakeCsvPath(kEventsCsv);
    const std::string environmental = KaUtils::MakeCsvPath(kEnvironmentalCsv);
    // Nothing reads the environmental table, so a missing one is no fault.
    m_Environmental.Reset();
    if (m_Environmental.Load(environmental.c_str()))
    {
        m_Environmental.IndexColumns();
        m_Environmental.IndexRows();
    }
    // Both results are stored before they are combined, so the events table is loaded and reported
    // on even when the settings failed.
    const bool settingsOk = LoadSettingsTable(m_Settings, settings.c_str());
    const bool eventsOk = LoadEventsTable(m_Events, events.c_str(), m_Settings);
    return settingsOk && eventsOk;
}

void KaParticleManager::SetParentNode(eng::Node* parent)
{
    // Used only when a system starts, so a change affects effects that start later, including
    // those still waiting out their delay.
    m_pParentNode = parent;
    m_bHasParentNode = parent != nullptr;
}

void KaParticleManager::CreateParticleSystemsForActorEvent(KaActor* actor, float directionX, float directionY)
{
    if (actor == nullptr)
        return;
    const std::uint32_t kind = actor->GetTypeNameHash();
    // Handles kill rows only. Each matching row makes its own system, so a kind with two kill rows
    // gets two effects at once; an empty table gives none.
    for (int row = 1; row < m_Events.GetRowCount(); ++row)
    {
        if (RyHashString(m_Events.GetCell(row, kColActorType)) != kind)
            continue;
        if (KaParticleSystem::EventKindOf(m_Events.GetCell(row, kColEvent)) != KaParticleSystem::kEventKill)
            continue;
        KaParticleSystem* system = CreateParticleSystemEvent(m_Events.GetCell(row, kColName), actor, directionX, directionY);
        system->iEventKind = KaParticleSystem::kEventKill;
    }
}

KaParticleSystem* KaParticleManager::CreateParticleSystemEvent(const char* name, KaActor* actor, float directionX,
                                                               float directionY)
{
    RY_MEM_OWNER("KaParticleManager::CreateParticleSystemEvent");
    KaParticleSystem* system = new KaParticleSystem();
    // Set before ReadSettings, which is handed nothing but the table and needs the name to find
    // its row.
    system->sName.SetCString(name);
    system->iPlacement = KaParticleSystem::PLACEMENT_ACTOR;
    system->ReadSettings(m_Settings);
    system->pActor = actor;
    system->hActorGuid = actor ? actor->hGuid : 0;
    // Without a visible actor the position, direction and z order keep their defaults. Nothing is
    // drawn yet: UpdateSystem starts the effect.
    if (KaActorVisible* visible = actor ? actor->AsActorVisible() : nullptr)
    {
        const eng::Vec2 p = visible->GetPosition();
        system->fPositionX = p.x;
        system->fPositionY = p.y;
        system->fDirectionX = directionX;
        system->fDirectionY = directionY;
        system->iZOrder = visible->GetZOrder();
    }
    m_Systems[KaParticleSystem::PLACEMENT_ACTOR].PushBack(system);
    // The list keeps ownership; the caller may adjust the system but must not delete it.
    return system;
}

void KaParticleManager::DeleteAndRemoveParticleSystem(KaParticleSystem* system)
{
    if (system == nullptr)
        return;
    if (system->pQuad != nullptr)
    {
        system->pQuad->unscheduleUpdate();
        system->pQuad->removeFromParentAndCleanup(true);
    }
    // Tries every list, so callers need not know the placement. This must come before the delete,
    // or a list would keep a dangling pointer.
    for (RyList& list : m_Systems)
        list.Remove(system);
    delete system;
}

void KaParticleManager::DeleteAllParticleSystems()
{
    for (RyList& list : m_Systems)
        while (!list.IsEmpty())
            DeleteAndRemoveParticleSystem(static_cast<KaParticleSystem*>(list.FrontItem()));
}

bool KaParticleManager::UpdateSystem(KaParticleSystem* system, float dt)
{
    const bool atPiece = system->iPlacement != KaParticleSystem::PLACEMENT_SCREEN;
    // A negative time to live means no time limit: such an effect ends only once its actor is
    // lost, as any alive time exceeds -1. With 2 it ends after more than 2 s, even if the actor
    // was lost earlier. Screen effects are not ended here.
    if (atPiece && (system->bActorLost || system->fTimeToLive >= 0.0f) && system->fAliveTimer > system->fTimeToLive)
    {
        DeleteAndRemoveParticleSystem(system);
        // False means the system no longer exists, so the caller must not touch it again.
        return false;
    }
    system->fDelayTimer += dt;
    // With a delay of 0.5 and steps of 0.2 the effect starts on the third update, at 0.6. The
    // alive time does not grow while waiting, so a delay does not shorten the effect.
    if (system->fDelayTimer < system->fDelay)
        return true;
    system->fAliveTimer += dt;
    if (!system->bStarted)
    {
        system->Start(m_pParentNode);
        system->bStarted = true;
    }
    // Comes after Start, so a new effect is already placed at its actor in its first frame.
    if (atPiece && system->pQuad != nullptr)
        system->FollowActor();
    return true;
}

void KaParticleManager::Update(float dt)
{
    static const int kOrder[] = {KaParticleSystem::PLACEMENT_ACTOR, KaParticleSystem::PLACEMENT_SCREEN,
                                 KaParticleSystem::PLACEMENT_WORLD};
    for (int placement : kOrder)
    {
        RyList& list = m_Systems[placement];
        for (RyList::Node* n = list.First(); n != list.End();)
        {
            // Fetched first because UpdateSystem may delete the system and with it this node.
            RyList::Node* next = n->pNext;
            UpdateSystem(static_cast<KaParticleSystem*>(n->pItem), dt);
            n = next;
        }
    }
}

const RyList& KaParticleManager::GetSystems(int placement) const
{
    return placement >= 0 && placement < KaParticleSystem::PLACEMENT_COUNT ? m_Systems[placement] : EmptyList();
}

int KaParticleManager::GetSystemCount() const
{
    // Includes systems that are still waiting for their delay and show nothing yet.
    int count = 0;
    for (const RyList& list : m_Systems)
        count += list.GetCount();
    return count;
}
