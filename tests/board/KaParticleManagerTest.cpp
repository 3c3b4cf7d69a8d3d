// Particle effects: the shipped tables load and read, damaged tables are refused with a line
// that names the file and the fault, the manager runs every frame with nothing started, and an
// effect that a kill does start waits, follows its piece and ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaCCParticleSystemQuad.h"
#include "KaParticleManager.h"
#include "KaParticleSystem.h"
#include "KaUtils.h"
#include "MistTestSupport.h"
#include "Node.h"

namespace {

// Lines reported by the particle manager are collected in g_lines, so the tests can check that a
// fault is named and that a normal run stays silent. The table tests write CSV files to a scratch
// folder and load them, settings before events, because events are checked against the settings.
// The running tests create the manager, give it a parent node, start an effect by a kill or by
// name, and step Update by hand until no effect is left.
std::vector<std::string> g_lines;
// The text is copied, so a line can still be read after the reporter's own buffer is gone.
void Capture(const char* line) { g_lines.push_back(line); }

// Fixture that points the data root at the source tree's resources and puts the old root back
// afterwards. It does not create the particle manager: a test does that itself, once the files it
// needs are in place.
class Particles : public misttest::CameraTest {
protected:
    void SetUp() override {
        misttest::CameraTest::SetUp();
        if (IsSkipped()) return;
        savedRoot = KaUtils::GetDataRoot();
        KaUtils::SetDataRoot(VORSTAL_SOURCE_DIR "/Resources");
        g_lines.clear();
        // The sink has to be set before CreateInstance, which loads the tables and may already
        // report a fault.
        KaParticleManager::SetReportSink(Capture);
        parent = eng::Node::create();
        parent->retain();
    }
    void TearDown() override {
        // The manager goes while the parent node is alive, since the effects' quads hang on that
        // node, and before the sink is removed.
        KaParticleManager::DeleteInstance();
        KaActorManager::DeleteInstance();
        KaParticleManager::SetReportSink(nullptr);
        KaUtils::SetDataRoot(savedRoot.c_str());
        if (parent) parent->release();
        misttest::CameraTest::TearDown();
    }
    // A file under the scratch folder; returns its full path.
    static std::string Write(const std::string& name, const std::string& text) {
        const std::string path = boardtest::scratchRoot() + "/" + name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anyone opens the returned path.
        std::ofstream(path) << text;
        return path;
    }

    std::string savedRoot;
    eng::Node* parent = nullptr;
};

TEST_F(Particles, ShippedTablesLoadAndEachEffectReadsItsSettings) {
    KaParticleManager::CreateInstance();
    ASSERT_NE(g_pKaParticleManager, nullptr);
    // The message is evaluated only when the check fails, and then there is at least one line, so
    // front() is never called on an empty vector.
    EXPECT_TRUE(g_lines.empty()) << g_lines.front();
    EXPECT_GE(g_pKaParticleManager->GetEvents().GetRowCount(), 2);
    EXPECT_GE(g_pKaParticleManager->GetSettings().GetRowCount(), 2);

    KaParticleSystem dust;
    // ReadSettings finds its row by sName, so the name must be set first.
    dust.sName.SetCString("DustBurst");
    dust.ReadSettings(g_pKaParticleManager->GetSettings());
    EXPECT_FLOAT_EQ(dust.fDelay, 0.0f);
    EXPECT_FLOAT_EQ(dust.fTimeToLive, 1.5f);
    EXPECT_EQ(dust.iBillboardKind, 0);
    EXPECT_TRUE(dust.bFollowActor);
    EXPECT_FALSE(dust.bAnimatedTexture);

    KaParticleSystem fire;
    fire.sName.SetCString("FireBurst");
    fire.ReadSettings(g_pKaParticleManager->GetSettings());
    EXPECT_FLOAT_EQ(fire.fDelay, 0.1f);
    EXPECT_FLOAT_EQ(fire.fOffsetY, 16.0f);
    EXPECT_EQ(fire.iBillboardKind, KaParticleSystem::kBillboardAlongVelocity);
    EXPECT_TRUE(fire.bAnimatedTexture);
    EXPECT_FLOAT_EQ(fire.fFrameInterval, 0.05f);
    EXPECT_EQ(fire.iFrameWidth, 64);
    EXPECT_FALSE(fire.bFollowActor);

    // An unknown name keeps every cleared value.
    KaParticleSystem none;
    none.sName.SetCString("NoSuchEffect");
    none.ReadSettings(g_pKaParticleManager->GetSettings());
    EXPECT_FLOAT_EQ(none.fTimeToLive, 5.0f);
    EXPECT_EQ(none.iBillboardKind, 5);
    EXPECT_EQ(none.iFrameWidth, 32);
    EXPECT_EQ(none.iZOrder, 220000);
    EXPECT_EQ(none.iPlacement, KaParticleSystem::PLACEMENT_NONE);
}

// Needs no fixture, as both functions work on the word alone. Each word goes through both of them,
// and 5 is the answer for a word that does not match. "Kill" by itself is such a word, so the
// short form does not stand for the kill event.
TEST(ParticleKinds, WordsAreMatchedUpperCasedWithTheirPrefix) {
    struct Case { const char* word; int eventKind, billboardKind; };
    const Case cases[] = {
        {"KillTuNuToPuLo", 1, 5},        // the kill event
        {"killtunutopulo", 1, 5},        // any letter case
        {"SpawnDuRoSuMiLe", 0, 5},
        {"ScreenRuNeGaFaGoRo", 5, 0},
        {"VelocityToMuSoBiDuLu", 5, 3},  // particles turned along their velocity
        {"Point", 5, 4},
        {"NoneDoRaGoBuBuKa", 5, 5},      // the table's own "none" word
        {"Kill", 5, 5},
        {"", 5, 5},
        {nullptr, 5, 5},
    };
    for (const Case& c : cases) {
        const char* what = c.word ? c.word : "(null)";
        EXPECT_EQ(KaParticleSystem::EventKindOf(c.word), c.eventKind) << what;
        EXPECT_EQ(KaParticleSystem::BillboardKindOf(c.word), c.billboardKind) << what;
    }
}

// The effect name must be the first column, because rows are looked up by it. The loader refuses a
// table that starts with another one.
const char* const kSettingsHeader =
    "EffectTuTePoKoBa,DelaySoGoRaBaGaSe,LifeZoPeLeBeMuGi,FrameWidthKuNiRuBiFiTo\n";
const char* const kEventsHeader = "ActorReNoDaDeFuVu,EventBuSiBiDeNiTe,EffectTuTePoKoBa\n";

// One damaged file and the fragment its refusal must contain. settingsFile picks the loader, and
// reason holds just the part that names the fault, so the rest of the line is free to change.
struct DamagedCase {
    const char* what;
    bool settingsFile;  // else an events file checked against good settings
    std::string text;
    const char* reason;  // a part of the refusal line
};

TEST_F(Particles, DamagedTableIsRefusedEmptyWithALineNamingFileAndFault) {
    // Smoke is the only effect here, which is what makes Fog unknown in the events case below.
    const std::string goodSettings = std::string(kSettingsHeader) + "Smoke,0,2,32\n";
    // Row numbers in the reasons count data rows from 1 and leave out the header: in the frame
    // width case Smoke is row 1, and Dust with its width of 0 is row 2.
    const DamagedCase cases[] = {
        {"settings keyed by another column", true, "DelaySoGoRaBaGaSe,EffectTuTePoKoBa\n0,Smoke\n",
         "first column is not the effect name"},
        {"a delay that is no number", true, std::string(kSettingsHeader) + "Smoke,soon,2,32\n",
         "row 1, DelaySoGoRaBaGaSe \"soon\" is not a number"},
        {"a frame width of 0 (frames are counted by it)", true,
         std::string(kSettingsHeader) + "Smoke,0,2,32\nDust,0,2,0\n", "row 2, FrameWidthKuNiRuBiFiTo \"0\""},
        {"an effect row without a name", true, std::string(kSettingsHeader) + ",0,2,32\n", "row 1, no effect name"},
        {"events without the event column", false, "ActorReNoDaDeFuVu,EffectTuTePoKoBa\n,Smoke\n",
         "a column is missing"},
        {"an event naming an effect the settings lack", false,
         std::string(kEventsHeader) + ",KillTuNuToPuLo,Smoke\n,KillTuNuToPuLo,Fog\n",
         "row 2, effect \"Fog\" is not in the settings table"},
        {"an event without an effect", false, std::string(kEventsHeader) + ",KillTuNuToPuLo,\n",
         "row 1, no effect name"},
    };
    BoCsvIn settings;
    // Loaded once and shared by the events cases. Without it they would fail for the wrong reason,
    // so the test stops here.
    ASSERT_TRUE(KaParticleManager::LoadSettingsTable(settings, Write("GoodSettings.csv", goodSettings).c_str()));
    for (const DamagedCase& c : cases) {
        // Emptied for each case, so that the single line counted below belongs to this file.
        g_lines.clear();
        const std::string path = Write("Damaged.csv", c.text);
        BoCsvIn table;
        const bool loaded = c.settingsFile ? KaParticleManager::LoadSettingsTable(table, path.c_str())
                                           : KaParticleManager::LoadEventsTable(table, path.c_str(), settings);
        EXPECT_FALSE(loaded) << c.what;
        // The table must come back empty even when good rows came before the fault, as Smoke does
        // in the frame width case. Otherwise a caller could go on with half a table.
        EXPECT_EQ(table.GetRowCount(), 0) << c.what;
        // A refusal reports exactly one line. The ASSERT also guards the reads of g_lines[0] that
        // follow.
        ASSERT_EQ(g_lines.size(), 1u) << c.what;
        EXPECT_NE(g_lines[0].find(path), std::string::npos) << g_lines[0];
        EXPECT_NE(g_lines[0].find(c.reason), std::string::npos) << g_lines[0];
    }

    g_lines.clear();
    BoCsvIn missing;
    EXPECT_FALSE(KaParticleManager::LoadSettingsTable(missing, "/nonexistent/ParticleSettings.csv"));
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find("cannot be read"), std::string::npos) << g_lines[0];
}

TEST_F(Particles, EveryFrameRunsWithNothingStartedAndReadsNoDefinitionFile) {
    KaParticleManager::CreateInstance();
    g_pKaParticleManager->SetParentNode(parent);
    // 600 frames of 1/60 s are ten seconds of play.
    for (int frame = 0; frame < 600; ++frame) g_pKaParticleManager->Update(1.0f / 60.0f);
    EXPECT_EQ(g_pKaParticleManager->GetSystemCount(), 0);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // An effect that starts without its definition file leaves a line, as the delay test shows, so
    // silence here means that none was asked for.
    EXPECT_TRUE(g_lines.empty());
}

TEST_F(Particles, KilledPieceEffectStartsAtThePieceFollowsItAndEndsAfterItsTime) {
    // The definition is looked up under this root, so the root, the folder and the file must all
    // be ready before the effect starts in Update.
    eng::FileUtils::instance().setSearchRoot(boardtest::scratchRoot());
    std::system(("mkdir -p '" + boardtest::scratchRoot() + "/Particles'").c_str());
    // A plist without content is enough, since the test needs a quad that exists and moves, not
    // any particles.
    Write("Particles/DustBurst.plist", "<plist></plist>\n");
    KaParticleManager::CreateInstance();
    g_pKaParticleManager->SetParentNode(parent);
    KaActorManager::CreateInstance();
    KaActorVisible* piece = new KaActorVisible();
    piece->Init(parent);
    g_pKaActorManager->AddActor(piece);
    piece->vPosition = eng::Vec2(100.0f, 0.0f);
    SetCamera(0.0f, 0.0f, 0.5f);

    // Every piece of this game has kind 0, so only the row with an empty kind matches.
    piece->Kill();
    const RyList& systems = g_pKaParticleManager->GetSystems(KaParticleSystem::PLACEMENT_ACTOR);
    ASSERT_EQ(systems.GetCount(), 1);
    KaParticleSystem* dust = static_cast<KaParticleSystem*>(systems.FrontItem());
    EXPECT_STREQ(dust->sName.c_str(), "DustBurst");
    EXPECT_EQ(dust->iEventKind, KaParticleSystem::kEventKill);
    // The effect holds the piece's id and not a pointer, so it can tell later that the piece is
    // gone without touching freed memory.
    EXPECT_EQ(dust->hActorGuid, piece->hGuid);

    // DustBurst has a delay of 0, so it starts on this first update and its quad exists right
    // after it.
    g_pKaParticleManager->Update(0.1f);
    ASSERT_NE(dust->pQuad, nullptr);
    EXPECT_EQ(dust->pQuad->getParent(), parent);
    // World point through the camera, raised 64 x zoom x s above the piece.
    EXPECT_FLOAT_EQ(dust->pQuad->getPositionX(), CentreX() + 50.0f);
    // At zoom 0.5 the piece's x of 100 gives 50 px. Its y of 0 gives 0, and the raise adds 64 x
    // 0.5 = 32.
    EXPECT_FLOAT_EQ(dust->pQuad->getPositionY(), CentreY() + 32.0f);
    EXPECT_FLOAT_EQ(dust->pQuad->getScaleX(), 0.5f);

    piece->vPosition = eng::Vec2(200.0f, 40.0f);
    g_pKaParticleManager->Update(0.1f);
    EXPECT_FLOAT_EQ(dust->pQuad->getPositionX(), CentreX() + 100.0f);
    // 40 x 0.5 = 20 for the piece plus the same raise of 32 gives 52.
    EXPECT_FLOAT_EQ(dust->pQuad->getPositionY(), CentreY() + 52.0f);
    // The previous position is kept in world units: 100 is where the piece stood before this move,
    // not a pixel value.
    EXPECT_FLOAT_EQ(dust->fPreviousPositionX, 100.0f);

    // The killed piece goes with the frame's flush; the effect keeps its last place and runs out.
    g_pKaActorManager->DeleteAllActorsInPendingDeletionList();
    g_pKaParticleManager->Update(0.1f);
    // The id no longer finds an actor. The effect must notice this by itself, as nothing tells it
    // that the piece was deleted.
    EXPECT_TRUE(dust->bActorLost);
    EXPECT_FLOAT_EQ(dust->pQuad->getPositionX(), CentreX() + 100.0f);
    // DustBurst lives 1.5 s and has used about 0.3 s, so 20 more frames of 0.1 s are ample. Its
    // pointer dangles once the count drops to 0 and is not read after this loop.
    for (int frame = 0; frame < 20 && g_pKaParticleManager->GetSystemCount() > 0; ++frame)
        g_pKaParticleManager->Update(0.1f);
    EXPECT_EQ(g_pKaParticleManager->GetSystemCount(), 0);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(g_lines.empty());
}

TEST_F(Particles, EffectWaitsItsDelayAndRunsOutUndrawnWithoutADefinitionFile) {
    KaParticleManager::CreateInstance();
    g_pKaParticleManager->SetParentNode(parent);
    // Started by name with no piece to follow. The manager keeps the effect and removes it when
    // its time is up, so this pointer is valid only until then.
    KaParticleSystem* fire = g_pKaParticleManager->CreateParticleSystemEvent("FireBurst", nullptr, 1.0f, 0.0f);
    g_pKaParticleManager->Update(0.05f);
    EXPECT_FALSE(fire->bStarted);
    // Half of the 0.1 s delay has passed. Waiting does not count as living, so the alive timer has
    // not moved.
    EXPECT_FLOAT_EQ(fire->fAliveTimer, 0.0f);
    // 0.05 + 0.05 just reaches the delay of 0.1, and reaching it is enough to start.
    g_pKaParticleManager->Update(0.05f);
    EXPECT_TRUE(fire->bStarted);
    // Without a definition file there is no quad to draw. The effect still counts as started and
    // lives out its time, so it cannot stay in the list for good.
    EXPECT_EQ(fire->pQuad, nullptr);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find("FireBurst"), std::string::npos) << g_lines[0];

    // Time to live 2 s after the start: removed on the first frame past it.
    int frames = 0;
    // The limit of 100 frames ends the loop if the effect is never removed, and the frame count
    // below then fails.
    while (g_pKaParticleManager->GetSystemCount() > 0 && frames < 100) {
        g_pKaParticleManager->Update(0.25f);
        ++frames;
    }
    // Eight frames of 0.25 s reach exactly 2.0, which is not yet past the time to live, so the
    // ninth removes the effect.
    EXPECT_EQ(frames, 9);
    // Still the one line from the start: the missing file is reported once and not again on each
    // frame.
    EXPECT_EQ(g_lines.size(), 1u);
}

}  // namespace
