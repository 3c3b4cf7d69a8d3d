// The memory tracker inside a running program, and the logs a whole run leaves behind.
#include "ForeignLib.h"
#include "RyMemoryTracker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Checks the tracker in two ways. The first tests allocate inside this process, where the global
// operators are already the tracker's, and ask it about single blocks. The run tests start a
// separate probe program in a fresh folder and search the two logs it leaves, because the leak
// report covers a whole run. Blocks are looked up by address, so a test must read a block's
// details before releasing it.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the probe in a fresh folder; returns the folder.
std::string RunProbe(const char* mode)
{
    // A writable array, because mkdtemp replaces the X characters in place with the name it
    // picked.
    char pattern[] = "/tmp/vorstal_memtrack_XXXXXX";
    const std::string dir = mkdtemp(pattern);
    // The probe is started from inside the folder, since its logs are then read from there.
    const std::string command = "cd '" + dir + "' && '" MEMTRACK_PROBE "' " + mode;
    // Both modes of the probe return 0, so the faults it commits must not end it early either.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return dir;
}

// Aligned more strictly than plain operator new guarantees, so that new and delete choose the
// overloads that take an alignment.
struct alignas(128) Aligned128
{
    char bytes[128];
};
} // namespace

// A request for nothing is recorded as one byte. The actual size adds 32 bytes of bookkeeping and
// guards: 1 + 32 = 33. Type 1 stands for plain new, while the array form used further down is type
// 2.
TEST(RyMemoryTracker, ZeroBytesGiveDistinctOneByteBlocks)
{
    char* a = static_cast<char*>(::operator new(0));
    char* b = static_cast<char*>(::operator new(0));
    EXPECT_NE(a, b);
    RyMemoryTracker::BlockInfo info;
    ASSERT_TRUE(RyMemoryTracker::GetBlockInfo(a, &info));
    EXPECT_EQ(info.reportedSize, 1u);
    EXPECT_EQ(info.actualSize, 33u);
    EXPECT_EQ(info.allocationType, 1);
    ::operator delete(a);
    ::operator delete(b);
    // The address serves only as a key here; a released block must no longer be found.
    EXPECT_FALSE(RyMemoryTracker::GetBlockInfo(a, &info));
}

// The owner is noted just before an allocation, used up by it and then reset, so a later
// allocation without a note is not blamed on the same place.
TEST(RyMemoryTracker, RecordsTheOwnerAndResetsIt)
{
    const int live = RyMemoryTracker::GetLiveUnitCount();
    RY_MEM_OWNER("KaTest::Owner");
    // Must stay directly below the owner macro, whose line it works out by going back one.
    const int line = __LINE__ - 1;
    int* p = new int[4];
    EXPECT_STREQ(g_pRyMemOwnerMethod, "??");
    EXPECT_EQ(g_iRyMemOwnerLine, 0);
    RyMemoryTracker::BlockInfo info;
    ASSERT_TRUE(RyMemoryTracker::GetBlockInfo(p, &info));
    EXPECT_STREQ(info.sourceFile, "RyMemoryTrackerTest.cpp");
    EXPECT_STREQ(info.sourceMethod, "KaTest::Owner");
    EXPECT_EQ(info.sourceLine, line);
    EXPECT_EQ(info.allocationType, 2);
    EXPECT_EQ(RyMemoryTracker::GetLiveUnitCount(), live + 1);
    delete[] p;
    EXPECT_EQ(RyMemoryTracker::GetLiveUnitCount(), live);

    // A method name of 60 characters is cut to 39 (no std::string here: it would allocate first).
    static const char kLongMethod[] = "KaLongClassName::AVeryLongMethodNameThatGoesOnAndOnAndOnXX";
    // The folders are cut from the path, with backslashes counted as separators too.
    RyMemoryTracker::SetOwner("..\\Classes\\KaGameState.cpp", 7, kLongMethod);
    char* q = new char;
    ASSERT_TRUE(RyMemoryTracker::GetBlockInfo(q, &info));
    EXPECT_STREQ(info.sourceFile, "KaGameState.cpp");
    EXPECT_EQ(std::strlen(info.sourceMethod), 39u);
    delete q;
}

// The fill pattern repeats every four bytes, so ten bytes hold two whole rounds and half of a
// third. The guards sit directly against the block: the rear one starts at byte 10, not at a
// multiple of four, which is why the words are copied out with memcpy.
TEST(RyMemoryTracker, FillsNewBlocksAndGuardsThem)
{
    unsigned char* p = new unsigned char[10];
    const unsigned char fill[] = {0xCE, 0xFA, 0xED, 0xFE, 0xCE, 0xFA, 0xED, 0xFE, 0xCE, 0xFA};
    EXPECT_EQ(std::memcmp(p, fill, sizeof fill), 0);
    // Through a volatile pointer: the guard words lie outside the array on purpose.
    unsigned char* volatile raw = p;
    std::uint32_t before, after;
    std::memcpy(&before, raw - 4, 4);
    std::memcpy(&after, raw + 10, 4);
    EXPECT_EQ(before, 0xBAADF00Du);
    EXPECT_EQ(after, 0xDEADC0DEu);
    // Zero means that no live block has a damaged guard.
    EXPECT_EQ(RyMemoryTracker::ValidateAllUnits(), 0);
    delete[] p;
}

TEST(RyMemoryTracker, AlignedAndNothrowForms)
{
    Aligned128* a = new Aligned128;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 128, 0u);
    RyMemoryTracker::BlockInfo info;
    EXPECT_TRUE(RyMemoryTracker::GetBlockInfo(a, &info));
    delete a;
    // The array form has to keep the alignment as well, even with the tracker's own data placed in
    // front of the block.
    Aligned128* arr = new Aligned128[3];
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(arr) % 128, 0u);
    delete[] arr;
    int* n = new (std::nothrow) int(5);
    EXPECT_EQ(*n, 5);
    delete n;
    EXPECT_EQ(RyMemoryTracker::ValidateAllUnits(), 0);
}

// Outside the test because a new-handler is a plain function pointer, and a lambda can be turned
// into one only if it captures nothing.
int s_iHandlerCalls = 0;

// The mark depends on where the allocation was made, not on who releases it. Both blocks pass
// through the same operators and are found in the same way.
TEST(RyMemoryTracker, BlocksOfSharedLibrariesAreMarkedForeign)
{
    int* theirs = ForeignMakeBlock();
    int* ours = new int(1);
    RyMemoryTracker::BlockInfo info;
    ASSERT_TRUE(RyMemoryTracker::GetBlockInfo(theirs, &info));
    EXPECT_TRUE(info.foreign);
    ASSERT_TRUE(RyMemoryTracker::GetBlockInfo(ours, &info));
    EXPECT_FALSE(info.foreign);
    delete theirs; // released by our code all the same
    delete ours;
    EXPECT_FALSE(RyMemoryTracker::GetBlockInfo(theirs, &info));
}

TEST(RyMemoryTracker, FailedAllocationThrowsBadAllocation)
{
    // Larger than any object may be: refused before malloc is asked.
    // (volatile: the compiler would warn about the constant size)
    static volatile std::size_t s_uHuge = static_cast<std::size_t>(PTRDIFF_MAX) + 1;
    const std::size_t huge = s_uHuge;
    // The nothrow form reports the failure as null; the plain form below throws for the same size.
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
    try
    {
        void* p = ::operator new(huge);
        ::operator delete(p);
        FAIL() << "no exception";
    }
    catch (const std::bad_alloc& e)
    {
        // The tracker throws an exception with its own text, so the exact wording is checked.
        EXPECT_STREQ(e.what(), "bad allocation");
    }
    // The new-handler runs between retries until it removes itself.
    s_iHandlerCalls = 0;
    // The operator tries again after each call of the handler and gives up only when none is set.
    // The third call removes the handler, which ends the loop and leaves none behind for later
    // tests.
    std::set_new_handler([] {
        if (++s_iHandlerCalls == 3)
            std::set_new_handler(nullptr);
    });
    EXPECT_THROW(::operator delete[](::operator new[](huge)), std::bad_alloc);
    EXPECT_EQ(s_iHandlerCalls, 3);
}

// Past the table's first size every block is still found: its details, its release, the
// validation of all units.
TEST(RyMemoryTracker, ManyLiveBlocksAreAllFoundAndReleased)
{
    const int before = RyMemoryTracker::GetLiveUnitCount();
    std::vector<int*> blocks;
    blocks.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        blocks.push_back(new int(i));
    RyMemoryTracker::BlockInfo info;
    int found = 0;
    for (int* p : blocks)
        found += RyMemoryTracker::GetBlockInfo(p, &info) && info.reportedSize == sizeof(int);
    EXPECT_EQ(found, 100000);
    EXPECT_EQ(RyMemoryTracker::ValidateAllUnits(), 0);
    for (int* p : blocks)
        delete p;
    EXPECT_EQ(RyMemoryTracker::GetLiveUnitCount(), before + 1) << "only the vector's own array is left";
}

// Blocks that static destructors release after the exit report leave it, and one they keep
// stays in it.
TEST(RyMemoryTrackerRun, BlocksReleasedByStaticDestructorsLeaveTheReport)
{
    std::string leaks = ReadFile(RunProbe("statics") + "/memleaks.log");
    EXPECT_NE(leaks.find("Congratulations! No memory leaks found!"), std::string::npos) << leaks.substr(0, 400);
    leaks = ReadFile(RunProbe("statics-leak") + "/memleaks.log");
    EXPECT_NE(leaks.find("1 memory leak found:"), std::string::npos) << leaks.substr(0, 400);
}

// The one block still held is the one the shared library keeps until the end. It is mentioned in
// the report but does not count as a leak.
TEST(RyMemoryTrackerRun, CleanRunReportsNoLeaks)
{
    const std::string dir = RunProbe("clean");
    const std::string leaks = ReadFile(dir + "/memleaks.log");
    EXPECT_NE(leaks.find("Memory leak report for:  "), std::string::npos);
    EXPECT_NE(leaks.find("Congratulations! No memory leaks found!\r\n"), std::string::npos) << leaks;
    EXPECT_NE(leaks.find("(1 block allocated inside shared libraries still held; not counted)"), std::string::npos)
        << leaks;
    const std::string log = ReadFile(dir + "/memory.log");
    EXPECT_NE(log.find("      memory.log - Memory logging file created on "), std::string::npos);
    // The legend at the head of the log uses the error mark too, so the absence of errors is
    // checked with the start of a real message.
    EXPECT_NE(log.find("[!] - Error\r\n"), std::string::npos);
    EXPECT_EQ(log.find("[!] Request"), std::string::npos);
}

TEST(RyMemoryTrackerRun, FaultsAreLoggedAndTheLeakReported)
{
    const std::string dir = RunProbe("faults");
    const std::string log = ReadFile(dir + "/memory.log");
    EXPECT_NE(log.find("[!] Request to deallocate RAM that was never allocated\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[!] A memory allocation unit was corrupt because of an overrun:\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("underrun"), std::string::npos);

    const std::string leaks = ReadFile(dir + "/memleaks.log");
    EXPECT_NE(leaks.find("1 memory leak found:\r\n"), std::string::npos) << leaks;
    // The leaked 10 bytes were never written: two whole words of the fill pattern remain.
    const std::size_t row = leaks.find("MemTrackProbe.cpp(");
    ASSERT_NE(row, std::string::npos) << leaks;
    const std::size_t start = leaks.rfind("\r\n", row) + 2;
    const std::string line = leaks.substr(start, leaks.find("\r\n", row) - start);
    EXPECT_NE(line.find("::Probe::LeakSite"), std::string::npos) << line;
    // Number, reported address and size, actual address and size, the fill words: both addresses
    // at their full 64-bit width.
    EXPECT_TRUE(std::regex_search(line, std::regex("^ [0-9]{6}  0x[0-9A-F]{16}  0x0000000A  0x[0-9A-F]{16}  "
                                                   "0x0000002A  0x00000008  new\\[\\] ")))
        << line;
}
