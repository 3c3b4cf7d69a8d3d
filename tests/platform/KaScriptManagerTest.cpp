// The script manager: ownership, deferred deletion and the frame's pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KaScript.h"
#include "KaScriptManager.h"

namespace
{
// Follows scripts through the manager from being added to being deleted. RecordingScript writes
// each update and its own destruction into s_Events, so a test can compare the exact order.
// AddScript puts a script in the held list, marking moves it to the pending list, and it is
// deleted later: by an explicit flush, at the end of a frame pass, or with the manager itself. The
// log is shared by the tests, so SetUp empties it.
std::vector<std::string> s_Events;

// Records its updates and its deletion; may mark every script for deletion from its update.
class RecordingScript : public KaScript
{
public:
    RecordingScript(const char* name, bool markAll = false) : m_sName(name), m_bMarkAll(markAll) {}
    // The destructor does the logging because a deleted script can no longer be asked; a double
    // deletion would show up as a second entry.
    ~RecordingScript() override { s_Events.push_back("delete " + m_sName); }
    void Update(float) override
    {
        s_Events.push_back("update " + m_sName);
        // Reaches the manager while it is still walking its scripts, which is the case the frame
        // pass has to survive.
        if (m_bMarkAll)
            g_pKaScriptManager->MarkAllScriptsForDeletion();
    }
    int GetType() const override { return 7; }
    void Save(KaSceneSaveContext&) override {}

private:
    std::string m_sName;
    bool m_bMarkAll;
};

class ScriptManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Deletions in the previous test's TearDown are logged too, so the log is cleared here and
        // not there.
        s_Events.clear();
        KaScriptManager::CreateInstance();
        ASSERT_NE(g_pKaScriptManager, nullptr);
    }
    void TearDown() override { KaScriptManager::DeleteInstance(); }
    KaScriptManager& Manager() { return *g_pKaScriptManager; }
};

TEST_F(ScriptManagerTest, StartsEmptyWithTheFirstIdAndUpdatesNothing)
{
    EXPECT_EQ(Manager().GetScriptIdAssigner(), 1000);
    EXPECT_TRUE(Manager().GetScriptList().IsEmpty());
    EXPECT_TRUE(Manager().GetPendingDeletionList().IsEmpty());
    Manager().UpdateAllScripts(0.1f);
    EXPECT_TRUE(s_Events.empty());
}

TEST_F(ScriptManagerTest, MarkingTwiceQueuesEachScriptOnceAndOnlyTheFlushDeletes)
{
    Manager().AddScript(new RecordingScript("a"));
    KaScript* b = new RecordingScript("b");
    Manager().AddScript(b);
    Manager().AddScript(b); // already held: stays once
    Manager().MarkAllScriptsForDeletion();
    Manager().AddScript(b); // pending: not brought back
    Manager().MarkAllScriptsForDeletion();
    EXPECT_TRUE(Manager().GetScriptList().IsEmpty());
    // Two marks and two extra AddScript calls still leave two entries, a and b. A duplicate would
    // mean deleting b twice.
    EXPECT_EQ(Manager().GetPendingDeletionList().GetCount(), 2);
    // Marking alone destroys nothing; the scripts stay valid until the flush.
    EXPECT_TRUE(s_Events.empty());
    Manager().DeleteAllScriptsInPendingDeletionList();
    EXPECT_EQ(s_Events, (std::vector<std::string>{"delete a", "delete b"}));
    EXPECT_TRUE(Manager().GetPendingDeletionList().IsEmpty());
}

// A script that marks every script from its update: the pass still finishes over valid scripts,
// and they are deleted once, after it.
TEST_F(ScriptManagerTest, FramePassUpdatesInOrderAndDeletesAfterThePass)
{
    Manager().AddScript(new RecordingScript("a"));
    // b marks all three while the pass is at the second script, yet c still gets its update and a
    // is not deleted before the pass ends.
    Manager().AddScript(new RecordingScript("b", true));
    Manager().AddScript(new RecordingScript("c"));
    Manager().UpdateAllScripts(0.1f);
    EXPECT_EQ(s_Events, (std::vector<std::string>{"update a", "update b", "update c", "delete a", "delete b",
                                                  "delete c"}));
    EXPECT_TRUE(Manager().GetScriptList().IsEmpty());
    EXPECT_TRUE(Manager().GetPendingDeletionList().IsEmpty());
}

TEST_F(ScriptManagerTest, DeletingTheManagerDeletesHeldAndPendingScripts)
{
    // a is pending and b is held when the manager goes away, so the test covers both lists; each
    // script is deleted once.
    Manager().AddScript(new RecordingScript("a"));
    Manager().MarkAllScriptsForDeletion();
    Manager().AddScript(new RecordingScript("b"));
    KaScriptManager::DeleteInstance();
    EXPECT_EQ(g_pKaScriptManager, nullptr);
    EXPECT_EQ(s_Events, (std::vector<std::string>{"delete a", "delete b"}));
    // With no instance left this does nothing, and TearDown calls it once more.
    KaScriptManager::DeleteInstance();
}
} // namespace
