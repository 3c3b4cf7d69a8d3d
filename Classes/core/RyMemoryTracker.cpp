// The memory tracker: replaces the global new and delete, guards and fills every block, logs
// errors to "memory.log" and writes the blocks never released to "memleaks.log" at exit.
#include "RyMemoryTracker.h"

#include <cinttypes>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <pthread.h>

// Everything below is plain data with constant initialisers: the tracker must work for the
// first allocation of the process, before any static constructor has run.
namespace
{
// Each global new runs through AllocateOrThrow into Allocate, which takes a Unit record from the
// reservoir, lays the block between two guards and links the record into a hash table keyed by the
// address handed out. Release finds the record by that address, checks the guards, frees the block
// and puts the record back. The tracker's own tables come from malloc and calloc, so it does not
// re-enter itself. An allocation site's owner globals are copied into the record and then reset,
// so they must be set right before the allocation. After ExitHandler has written the leak report,
// Release keeps it current or marks it stale for FinalLeakReport.
constexpr const char* kLogFile = "memory.log";
constexpr const char* kLeakFile = "memleaks.log";
// Size of each of the two guards, written as four 4-byte words. A multiple of 16 also keeps the
// 16-byte alignment of a malloc block when the reported address is moved past the front guard.
constexpr std::size_t kGuardBytes = 16;
constexpr std::uint32_t kPrefixGuard = 0xBAADF00Du;
constexpr std::uint32_t kSuffixGuard = 0xDEADC0DEu;
// Fills a new block; UnusedBytes later counts the words that still hold it, so changing the fill
// changes the report's Unused column.
constexpr std::uint32_t kNewPattern = 0xFEEDFACEu;
constexpr std::uint32_t kReleasedPattern = 0xDEADBEEFu;
// The table starts with 4096 buckets and grows fourfold whenever it holds more than two units
// a bucket, so that finding a block stays cheap with millions of live blocks.
constexpr std::size_t kFirstBuckets = 4096;
constexpr int kUnitsPerBlock = 256;
constexpr std::size_t kTextChars = 40; // 39 characters and the terminator

// Switches of the tracker; nothing changes them.
constexpr bool kLogEveryOperation = false;
constexpr bool kValidateAllOnEveryOperation = false;
constexpr bool kRandomFill = false;
constexpr bool kFillMemory = true;

// Indexed by Unit::allocationType and by the type passed to Release, so the order must match the
// enum below: entry 6 is "delete", the value of kDelete.
const char* const kTypeNames[] = {"Unknown", "new", "new[]", "malloc", "calloc", "realloc", "delete", "delete[]", "free"};
enum Type { kUnknown = 0, kNew = 1, kNewArray = 2, kDelete = 6, kDeleteArray = 7 };

// The record of one live block, kept apart from the block so that a write outside the block does
// not reach it directly. A record is either in a bucket chain or in the reservoir, not both.
struct Unit
{
    // Bytes asked of malloc: the reported size, two guards and any alignment room. A plain request
    // for 10 bytes has 10 reported and 10 + 32 = 42 actual.
    std::size_t actualSize;
    std::size_t reportedSize;
    // What malloc returned and what std::free must get; reportedAddress is the one the program
    // sees and the hash key.
    void* actualAddress;
    void* reportedAddress;
    // The owner's texts are the compiler's own literals (__FILE__ and the method named at the
    // allocation site): kept as pointers and formatted only when a report is written.
    const char* sourceFile;
    const char* sourceMethod;
    int sourceLine;
    int allocationType;
    bool breakOnDealloc;
    bool breakOnRealloc;
    int allocationNumber;
    bool foreign; // allocated by code outside the executable (a shared library)
    // Links the bucket chain while the block lives and the free records while the unit waits in
    // the reservoir; prev is used in the bucket chain only.
    Unit* next;
    Unit* prev;
};

// Remembers the start of each array of units, since std::free needs that address and the units
// themselves get scattered over chains and reservoir.
struct ReservoirBlock
{
    Unit* units;
    ReservoirBlock* next;
};

// Guards all the tracker state below. It is not recursive: code that holds it must call the
// LogLine and ...Locked functions, not the public ones, which lock it again.
pthread_mutex_t s_Lock = PTHREAD_MUTEX_INITIALIZER;
// Static storage, so the first allocation needs no table from the heap.
Unit* s_aFirstBuckets[kFirstBuckets];
Unit** s_ppBuckets = s_aFirstBuckets;
// Bucket count minus one, used as a bit mask; this works only while the count is a power of two,
// which 4096 and fourfold growth keep.
std::size_t s_uBucketMask = kFirstBuckets - 1;
// A release after the exit report changed what the report would say.
bool s_bReportStale = false;
Unit* s_pReservoir = nullptr;
ReservoirBlock* s_pReservoirBlocks = nullptr;
// Counts requests, failed ones included, so the allocation numbers in a report can have gaps.
int s_iAllocationCount = 0;
// "Reported" sums count the bytes asked for, "Actual" sums add guards and alignment room.
std::size_t s_uReportedNow = 0, s_uActualNow = 0, s_uReportedPeak = 0, s_uActualPeak = 0;
std::size_t s_uReportedTotal = 0, s_uActualTotal = 0;
// Includes the blocks of shared libraries; our own live blocks are s_iUnitsNow - s_iForeignNow.
int s_iUnitsNow = 0, s_iUnitsPeak = 0, s_iUnitsTotal = 0;
int s_iForeignNow = 0;
bool s_bLogCreated = false;
// Set once the exit report is written; from then on Release has to keep that report up to date.
bool s_bExiting = false;

// Allocation failures are never thrown from inside the tracker; the operators throw this.
class BadAllocation : public std::bad_alloc
{
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

// Holds the lock for a scope, so the early returns in Allocate and Release unlock it too.
struct Guard
{
    Guard() { pthread_mutex_lock(&s_Lock); }
    ~Guard() { pthread_mutex_unlock(&s_Lock); }
};

// The executable's own code lies between these two linker symbols. Blocks that shared
// libraries allocate (a GL driver's compiler keeps thousands until the process ends) are
// tracked like ours but not reported as our leaks.
extern "C" char __executable_start;
extern "C" char etext;

// Judges by the address that called the operator. A container template compiled into the
// executable counts as ours, while code inside a shared library counts as foreign even when the
// game called it. An unknown (null) caller counts as ours.
bool IsForeignCaller(const void* caller)
{
    const char* c = static_cast<const char*>(caller);
    return c != nullptr && (c < &__executable_start || c >= &etext);
}

void CopyText(char* out, const char* text)
{
    std::snprintf(out, kTextChars, "%s", text ? text : "??");
}

// The owner's file without its folders.
const char* BaseName(const char* path)
{
    if (path == nullptr)
        return "??";
    // Moves past each slash or backslash, so "a/b/c.cpp" ends as "c.cpp"; the result points into
    // the given text and copies nothing.
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    return base;
}

// The owner's file (without folders) and method as the reports show them, cut to 39 characters.
struct OwnerText
{
    char file[kTextChars];
    char method[kTextChars];
    // Works in fixed arrays on the stack, so writing a report allocates nothing through the
    // tracked operators.
    explicit OwnerText(const Unit* u)
    {
        CopyText(file, BaseName(u->sourceFile));
        CopyText(method, u->sourceMethod);
    }
};

void ResetOwnerRecord()
{
    g_pRyMemOwnerFile = "??";
    g_iRyMemOwnerLine = 0;
    g_pRyMemOwnerMethod = "??";
}

void CreateLogFile()
{
    // Set before the file is opened: if opening fails, the heading is not tried again for each
    // later line.
    s_bLogCreated = true;
    std::remove(kLogFile);
    // Binary mode, so the "\r\n" written below reaches the file unchanged.
    std::FILE* f = std::fopen(kLogFile, "ab");
    if (f == nullptr)
        return;
    const char* dashes = "--------------------------------------------------------------------------------";
    std::time_t now = std::time(nullptr);
    char when[64] = "";
    if (const std::tm* t = std::localtime(&now))
    {
        std::snprintf(when, sizeof when, "%s", std::asctime(t));
        // asctime ends its text with a newline, which would break the heading line in two.
        if (char* nl = std::strchr(when, '\n'))
            *nl = 0;
    }
    std::fprintf(f, "%s\r\n\r\n", dashes);
    std::fprintf(f, "      %s - Memory logging file created on %s\r\n", kLogFile, when);
    std::fprintf(f, "%s\r\n\r\n", dashes);
    std::fprintf(f, "This file holds the memory operations of the last run that the tracker was told to log:\r\n");
    std::fprintf(f, "errors always, every allocation and release only when that switch is on.\r\n\r\n");
    std::fprintf(f, "[!] - Error\r\n");
    std::fprintf(f, "[+] - Allocation\r\n");
    std::fprintf(f, "[~] - Reallocation\r\n");
    std::fprintf(f, "[-] - Deallocation\r\n");
    std::fprintf(f, "[I] - Generic information\r\n");
    std::fprintf(f, "[F] - Failure induced for the purpose of stress-testing your application\r\n");
    std::fprintf(f, "[D] - Information used for debugging this memory manager\r\n\r\n");
    std::fprintf(f, "...so, to find memory errors, search for \"[!]\"\r\n\r\n");
    std::fprintf(f, "%s\r\n", dashes);
    std::fclose(f);
}

void LogV(const char* format, va_list args)
{
    // An error can be logged before s_Startup is constructed, so the file is also created on first
    // use.
    if (!s_bLogCreated)
        CreateLogFile();
    // A longer line is cut to 2047 characters.
    char line[2048];
    std::vsnprintf(line, sizeof line, format, args);
    // Opened and closed for each line, so what was logged is out of the process's buffers if the
    // program crashes right after.
    std::FILE* f = std::fopen(kLogFile, "ab");
    if (f == nullptr)
        return;
    std::fprintf(f, "%s\r\n", line);
    std::fclose(f);
}

// The attribute lets the compiler check the arguments against the format; 1 and 2 are the
// positions of the format and of the first argument.
void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}

std::size_t BucketOf(const void* reported)
{
    // The low four bits are dropped because they are 0 in 16-byte aligned addresses and would
    // leave most buckets empty. With 4096 buckets, 0x12340 becomes 0x1234, and masked with 0xFFF
    // gives bucket 0x234 = 564. The result changes with the mask, so each unit must be relinked
    // when the table grows.
    return (reinterpret_cast<std::uintptr_t>(reported) >> 4) & s_uBucketMask;
}

std::size_t BucketCount() { return s_uBucketMask + 1; }

void LinkAtHead(Unit* u)
{
    // A reference to the bucket's slot, so the assignment at the end updates the table. Both links
    // of the unit are overwritten, and a caller walking a chain must save next first.
    Unit*& head = s_ppBuckets[BucketOf(u->reportedAddress)];
    u->prev = nullptr;
    u->next = head;
    if (head != nullptr)
        head->prev = u;
    head = u;
}

// Four times the buckets, every unit moved; without the memory the table stays as it is.
void GrowBucketsLocked()
{
    const std::size_t oldCount = BucketCount();
    // calloc rather than new: the lock is held here, and a tracked allocation would wait for it
    // forever. The zeroed slots are the empty chains.
    Unit** fresh = static_cast<Unit**>(std::calloc(oldCount * 4, sizeof(Unit*)));
    if (fresh == nullptr)
        return;
    Unit** old = s_ppBuckets;
    // The new table and mask must be in place before the loop, because LinkAtHead picks the bucket
    // through them.
    s_ppBuckets = fresh;
    s_uBucketMask = oldCount * 4 - 1;
    for (std::size_t b = 0; b < oldCount; ++b)
        for (Unit* u = old[b]; u != nullptr;)
        {
            Unit* next = u->next;
            LinkAtHead(u);
            u = next;
        }
    // The first table is a static array and must not reach std::free.
    if (old != s_aFirstBuckets)
        std::free(old);
}

Unit* FindUnit(const void* reported)
{
    // Matches the exact address handed out; a pointer into the middle of a block finds nothing.
    // New units sit at the head, so short-lived blocks are found quickly.
    for (Unit* u = s_ppBuckets[BucketOf(reported)]; u != nullptr; u = u->next)
        if (u->reportedAddress == reported)
            return u;
    return nullptr;
}

void FillWords(void* address, std::size_t bytes, std::uint32_t pattern)
{
    // Copies with memcpy, so the size needs no rounding: 10 bytes get two whole words and then 2
    // bytes of a third.
    unsigned char* p = static_cast<unsigned char*>(address);
    const std::size_t words = bytes / 4;
    for (std::size_t i = 0; i < words; ++i)
        std::memcpy(p + i * 4, &pattern, 4);
    // The last partial word gets the pattern's low bytes first.
    std::memcpy(p + words * 4, &pattern, bytes % 4);
}

void WriteGuards(const Unit* u)
{
    // The front guard lies directly before the reported address, which for an over-aligned block
    // is not the start of the malloc block. The rear guard starts right after the last requested
    // byte: for 10 bytes it covers offsets 10 to 25, so writing even one byte too many hits it.
    unsigned char* reported = static_cast<unsigned char*>(u->reportedAddress);
    for (std::size_t i = 0; i < kGuardBytes / 4; ++i)
    {
        std::memcpy(reported - kGuardBytes + i * 4, &kPrefixGuard, 4);
        std::memcpy(reported + u->reportedSize + i * 4, &kSuffixGuard, 4);
    }
}

bool GuardIntact(const unsigned char* at, std::uint32_t pattern)
{
    for (std::size_t i = 0; i < kGuardBytes / 4; ++i)
    {
        std::uint32_t w;
        std::memcpy(&w, at + i * 4, 4);
        if (w != pattern)
            return false;
    }
    return true;
}

std::size_t UnusedBytes(const Unit* u)
{
    // An estimate: whole words that still hold the fill pattern. An untouched block of 10 bytes
    // counts 8, since the last 2 are not a whole word, and a word where the program stored that
    // same value counts as unused.
    const unsigned char* p = static_cast<const unsigned char*>(u->reportedAddress);
    std::size_t unused = 0;
    for (std::size_t i = 0; i < u->reportedSize / 4; ++i)
    {
        std::uint32_t w;
        std::memcpy(&w, p + i * 4, 4);
        if (w == kNewPattern)
            unused += 4;
    }
    return unused;
}

void LogUnitDetails(const Unit* u)
{
    LogLine("[I] Address (reported): 0x%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(u->reportedAddress));
    LogLine("[I] Address (actual)  : 0x%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(u->actualAddress));
    LogLine("[I] Size (reported)   : 0x%08zX", u->reportedSize);
    LogLine("[I] Size (actual)     : 0x%08zX", u->actualSize);
    const OwnerText owner(u);
    LogLine("[I] Owner             : %s(%d)::%s", owner.file, u->sourceLine, owner.method);
    LogLine("[I] Allocation type   : %s", kTypeNames[u->allocationType]);
    LogLine("[I] Allocation number : %d", u->allocationNumber);
}

// Logs a damaged guard of one unit; true when both guards hold.
bool ValidateUnit(const Unit* u)
{
    // Checks the two guards separately, so a block damaged at both ends logs both errors. Nothing
    // is repaired here.
    const unsigned char* reported = static_cast<const unsigned char*>(u->reportedAddress);
    bool ok = true;
    if (!GuardIntact(reported - kGuardBytes, kPrefixGuard))
    {
        LogLine("[!] A memory allocation unit was corrupt because of an underrun:");
        LogUnitDetails(u);
        ok = false;
    }
    if (!GuardIntact(reported + u->reportedSize, kSuffixGuard))
    {
        LogLine("[!] A memory allocation unit was corrupt because of an overrun:");
        LogUnitDetails(u);
        ok = false;
    }
    return ok;
}

int ValidateAllLocked()
{
    int problems = 0;
    int counted = 0;
    for (std::size_t b = 0; b < BucketCount(); ++b)
        for (const Unit* u = s_ppBuckets[b]; u != nullptr; u = u->next)
        {
            ++counted;
            if (!ValidateUnit(u))
                ++problems;
        }
    // A difference means that a chain was broken or a counter went wrong; it is logged but not
    // included in the returned number of problems.
    if (counted != s_iUnitsNow)
        LogLine("[!] Memory tracking hash table corrupt!");
    if (problems > 0)
        LogLine("[!] While validting all allocation units, %d allocation unit(s) were found to have problems", problems);
    return problems;
}

bool GrowReservoir()
{
    Unit* units = static_cast<Unit*>(std::calloc(kUnitsPerBlock, sizeof(Unit)));
    ReservoirBlock* block = static_cast<ReservoirBlock*>(std::malloc(sizeof(ReservoirBlock)));
    if (units == nullptr || block == nullptr)
    {
        // Either of the two may have succeeded; std::free ignores the null one.
        std::free(units);
        std::free(block);
        LogLine("[!] %s", "Unable to allocate RAM for internal memory tracking data");
        return false;
    }
    // Chains the new units in array order and hangs the former reservoir behind the last, so no
    // free record is lost.
    for (int i = 0; i < kUnitsPerBlock; ++i)
        units[i].next = (i + 1 < kUnitsPerBlock) ? &units[i + 1] : s_pReservoir;
    s_pReservoir = units;
    block->units = units;
    block->next = s_pReservoirBlocks;
    s_pReservoirBlocks = block;
    return true;
}

void ReleaseReservoir()
{
    // Frees the arrays that hold the records themselves, so it may run only when no block is live.
    // Afterwards the reservoir is empty and the next Allocate builds a new one.
    while (s_pReservoirBlocks != nullptr)
    {
        ReservoirBlock* next = s_pReservoirBlocks->next;
        std::free(s_pReservoirBlocks->units);
        std::free(s_pReservoirBlocks);
        s_pReservoirBlocks = next;
    }
    s_pReservoir = nullptr;
}

// One tracked block; alignment above the guard size moves the reported address up.
void* Allocate(int type, std::size_t size, std::size_t alignment, const void* caller)
{
    Guard lock;
    ++s_iAllocationCount;
    // C++ requires a non-null address even for a request of 0 bytes, so one byte is reserved and
    // counted.
    const std::size_t reportedSize = size == 0 ? 1 : size;
    // Up to 16, the front guard alone keeps malloc's alignment; above that, one whole alignment of
    // room is added for moving the address up.
    const std::size_t extra = alignment > kGuardBytes ? alignment : 0;
    // No object may be larger than PTRDIFF_MAX; refusing here also keeps the sums below exact.
    if (reportedSize > static_cast<std::size_t>(PTRDIFF_MAX) - 2 * kGuardBytes - extra)
    {
        LogLine("[!] %s", "Request for allocation failed. Out of memory.");
        ResetOwnerRecord();
        return nullptr;
    }
    // Gets the record before the block, so that a block without a record cannot arise.
    if (s_pReservoir == nullptr && !GrowReservoir())
    {
        ResetOwnerRecord();
        return nullptr;
    }
    // For 100 bytes aligned to 64: 100 + 32 + 64 = 196.
    const std::size_t actualSize = reportedSize + 2 * kGuardBytes + extra;
    void* actual = std::malloc(actualSize);
    if (actual == nullptr)
    {
        LogLine("[!] %s", "Request for allocation failed. Out of memory.");
        ResetOwnerRecord();
        return nullptr;
    }
    // Taken only after malloc succeeded, so a failed request leaves the reservoir as it was.
    Unit* u = s_pReservoir;
    s_pReservoir = u->next;
    // Room for the front guard comes first, then the rounding up. With alignment 64 and a block at
    // 0x1010, 0x1020 rounds to 0x1040; the guard takes 0x1030 to 0x103F. Rounding adds less than
    // one alignment, which the extra room covers.
    std::uintptr_t reported = reinterpret_cast<std::uintptr_t>(actual) + kGuardBytes;
    if (extra != 0)
        reported = (reported + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    u->actualSize = actualSize;
    u->reportedSize = reportedSize;
    u->actualAddress = actual;
    u->reportedAddress = reinterpret_cast<void*>(reported);
    // The owner globals must be read before ResetOwnerRecord at the end clears them.
    u->sourceFile = g_pRyMemOwnerFile;
    u->sourceMethod = g_pRyMemOwnerMethod;
    u->sourceLine = g_iRyMemOwnerLine;
    u->allocationType = type;
    u->breakOnDealloc = false;
    u->breakOnRealloc = false;
    u->allocationNumber = s_iAllocationCount;
    // Decided once, here; Release goes by the stored flag and not by who calls delete, so
    // s_iForeignNow stays balanced when a library frees our block or we free one of its blocks.
    u->foreign = IsForeignCaller(caller);
    if (u->foreign)
        ++s_iForeignNow;

    // Checked before linking, so the new unit goes straight into the larger table. The first
    // growth comes with 8192 live units, to 16384 buckets.
    if (static_cast<std::size_t>(s_iUnitsNow) >= 2 * BucketCount())
        GrowBucketsLocked();
    LinkAtHead(u);

    s_uReportedNow += reportedSize;
    s_uActualNow += actualSize;
    s_uReportedTotal += reportedSize;
    s_uActualTotal += actualSize;
    ++s_iUnitsNow;
    ++s_iUnitsTotal;
    if (s_uReportedNow > s_uReportedPeak)
        s_uReportedPeak = s_uReportedNow;
    if (s_uActualNow > s_uActualPeak)
        s_uActualPeak = s_uActualNow;
    if (s_iUnitsNow > s_iUnitsPeak)
        s_iUnitsPeak = s_iUnitsNow;
    // Fills only the requested bytes, so a member read before it is set shows the pattern instead
    // of a chance value.
    if (kFillMemory)
        FillWords(u->reportedAddress, reportedSize, kRandomFill ? 0u : kNewPattern);
    WriteGuards(u);
    if (kValidateAllOnEveryOperation)
        ValidateAllLocked();
    ResetOwnerRecord();
    return u->reportedAddress;
}

// Declared ahead because Release rewrites the report after exit has begun.
void WriteLeakReportLocked();

void Release(int type, void* address)
{
    // Deleting null is legal in C++: it touches no block, but still spends the owner record.
    if (address == nullptr)
    {
        if (kLogEveryOperation)
            LogLine("[-] ----- %8s of NULL                      by %s", kTypeNames[type], g_pRyMemOwnerMethod);
        ResetOwnerRecord();
        return;
    }
    Guard lock;
    Unit* u = FindUnit(address);
    // An address without a record is logged and left alone; passing it to std::free could corrupt
    // the heap.
    if (u == nullptr)
    {
        LogLine("[!] %s", "Request to deallocate RAM that was never allocated");
        LogLine("[I] Address: 0x%016" PRIXPTR " by %s(%d)::%s", reinterpret_cast<std::uintptr_t>(address),
                BaseName(g_pRyMemOwnerFile), g_iRyMemOwnerLine, g_pRyMemOwnerMethod);
        ResetOwnerRecord();
        return;
    }
    // A damaged guard means a write outside the block: say so before the evidence is freed.
    ValidateUnit(u);
    // Must follow ValidateUnit, since WriteGuards below overwrites any damage. The pattern makes a
    // read through a stale pointer easier to recognise until the allocator reuses the memory.
    if (kFillMemory)
        FillWords(u->reportedAddress, u->reportedSize, kReleasedPattern);
    WriteGuards(u);
    // The malloc address, not the one the program held; the record stays readable, as it lies
    // outside the block.
    std::free(u->actualAddress);

    // A unit without a predecessor is the head of its chain, so the bucket itself must move on to
    // the next one.
    if (u->prev != nullptr)
        u->prev->next = u->next;
    else
        s_ppBuckets[BucketOf(u->reportedAddress)] = u->next;
    if (u->next != nullptr)
        u->next->prev = u->prev;
    s_uReportedNow -= u->reportedSize;
    s_uActualNow -= u->actualSize;
    --s_iUnitsNow;
    // Saved now because the memset below wipes the record, and the exit branch still needs it.
    const bool ours = !u->foreign;
    if (u->foreign)
        --s_iForeignNow;
    std::memset(u, 0, sizeof *u);
    u->next = s_pReservoir;
    s_pReservoir = u;
    if (kValidateAllOnEveryOperation)
        ValidateAllLocked();
    ResetOwnerRecord();
    // Blocks released by static destructors after the exit report leave the report. Writing it
    // on every such release walked the whole table each time (minutes for a large settings
    // file); it is written again when the last of our blocks goes, or once at the very end.
    if (s_bExiting && ours)
    {
        // With blocks of ours left, the rewrite is put off to FinalLeakReport; when the last one
        // goes, the report is written at once.
        s_bReportStale = s_iUnitsNow - s_iForeignNow != 0;
        if (!s_bReportStale)
            WriteLeakReportLocked();
    }
}

void WriteLeakReportLocked()
{
    // "wb" empties the file, so each report replaces the previous one.
    std::FILE* f = std::fopen(kLeakFile, "wb");
    if (f == nullptr)
        return;
    std::time_t now = std::time(nullptr);
    // Stays zeroed if the local time cannot be had; the heading then reads 01/00/1900 00:00:00.
    std::tm t{};
    if (const std::tm* local = std::localtime(&now))
        t = *local;
    const char* border = " --------------------------------------------------------------------------------------------------------------------------------------------------------------";
    std::fprintf(f, "%s\r\n", border);
    std::fprintf(f, "                                                        Memory leak report for:  %02d/%02d/%04d %02d:%02d:%02d\r\n",
                 t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    std::fprintf(f, "%s\r\n\r\n\r\n", border);
    const int leaks = s_iUnitsNow - s_iForeignNow;
    if (leaks == 0)
    {
        std::fprintf(f, "Congratulations! No memory leaks found!\r\n");
        if (s_iForeignNow > 0)
            std::fprintf(f, "\r\n(%d block%s allocated inside shared libraries still held; not counted)\r\n",
                         s_iForeignNow, s_iForeignNow == 1 ? "" : "s");
        std::fclose(f);
        // The unit records of blocks still held live in the reservoir blocks.
        if (s_iUnitsNow == 0)
            ReleaseReservoir();
        return;
    }
    std::fprintf(f, "%d memory leak%s found:\r\n\r\n", leaks, leaks == 1 ? "" : "s");
    std::fprintf(f, " Alloc.  Address             Size        Address             Size                                BreakOn BreakOn\r\n");
    std::fprintf(f, " Number  Reported            Reported    Actual              Actual      Unused      Method      Dealloc Realloc Allocated by\r\n");
    std::fprintf(f, " ------  ------------------  ----------  ------------------  ----------  ----------  --------    ------- ------- ---------------------------------------------------\r\n");
    // Rows come out in bucket order, not by allocation number.
    for (std::size_t b = 0; b < BucketCount(); ++b)
        for (const Unit* u = s_ppBuckets[b]; u != nullptr; u = u->next)
            if (!u->foreign)
            {
                const OwnerText owner(u);
                std::fprintf(f,
                         " %06d  0x%016" PRIXPTR "  0x%08zX  0x%016" PRIXPTR "  0x%08zX  0x%08zX  %-8s       %c       %c    %s(%05d)::%s\r\n",
                         u->allocationNumber, reinterpret_cast<std::uintptr_t>(u->reportedAddress), u->reportedSize,
                         reinterpret_cast<std::uintptr_t>(u->actualAddress), u->actualSize, UnusedBytes(u),
                         kTypeNames[u->allocationType], u->breakOnDealloc ? 'Y' : 'N', u->breakOnRealloc ? 'Y' : 'N',
                         owner.file, u->sourceLine, owner.method);
            }
    std::fclose(f);
}

// Runs with the executable's finalisers, after every static destructor.
__attribute__((destructor)) void FinalLeakReport()
{
    Guard lock;
    // Only a report that later releases made out of date is written again; otherwise the one from
    // ExitHandler stands.
    if (s_bReportStale)
        WriteLeakReportLocked();
    s_bReportStale = false;
}

void ExitHandler()
{
    // DumpLeakReport takes the lock itself, so the guard may start only after it; the other order
    // would deadlock.
    RyMemoryTracker::DumpLeakReport();
    Guard lock;
    s_bExiting = true;
}

// Runs among the static initialisers: starts the log and registers the exit report.
struct Startup
{
    Startup()
    {
        {
            Guard lock;
            if (!s_bLogCreated)
                CreateLogFile();
        }
        // Exit handlers and static destructors run in reverse order of registration. Statics
        // constructed after this point are destroyed before the report; those constructed earlier
        // are destroyed after it, and their blocks are first listed and then dealt with by
        // Release.
        std::atexit(ExitHandler);
    }
};
Startup s_Startup;

void* AllocateOrThrow(int type, std::size_t size, std::size_t alignment, const void* caller)
{
    for (;;)
    {
        // Allocate has released the lock by the time it returns, so the new-handler below may
        // itself delete blocks to make room.
        if (void* p = Allocate(type, size, alignment, caller))
            return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw BadAllocation();
        // The handler must free memory, install another handler, throw or end the process; one
        // that does none of these keeps the loop going.
        handler();
    }
}

void* AllocateNoThrow(int type, std::size_t size, std::size_t alignment, const void* caller) noexcept
{
    // Also stops exceptions thrown by the new-handler, which would otherwise end the process at
    // the noexcept boundary.
    try
    {
        return AllocateOrThrow(type, size, alignment, caller);
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace

namespace RyMemoryTracker
{
void Log(const char* format, ...)
{
    // Takes the lock for callers outside the tracker; code that already holds it uses LogLine.
    Guard lock;
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}

void DumpLeakReport()
{
    Guard lock;
    WriteLeakReportLocked();
}

int ValidateAllUnits()
{
    Guard lock;
    return ValidateAllLocked();
}

bool GetBlockInfo(const void* address, BlockInfo* out)
{
    Guard lock;
    // Finds only the exact address that new returned, and only while the block is live.
    const Unit* u = address ? FindUnit(address) : nullptr;
    if (u == nullptr || out == nullptr)
        return false;
    out->reportedSize = u->reportedSize;
    out->actualSize = u->actualSize;
    out->allocationNumber = u->allocationNumber;
    out->allocationType = u->allocationType;
    const OwnerText owner(u);
    // The length is that of the caller's array, which therefore must not be larger than the 40
    // characters of OwnerText.
    std::memcpy(out->sourceFile, owner.file, sizeof out->sourceFile);
    std::memcpy(out->sourceMethod, owner.method, sizeof out->sourceMethod);
    out->sourceLine = u->sourceLine;
    out->foreign = u->foreign;
    return true;
}

int GetLiveUnitCount()
{
    Guard lock;
    // Counts shared-library blocks as well, unlike the number of leaks in the report.
    return s_iUnitsNow;
}

unsigned long GetLiveReportedBytes()
{
    Guard lock;
    // Bytes as requested, without guards or alignment room; a request for 0 counts as 1.
    return s_uReportedNow;
}
} // namespace RyMemoryTracker

// The global operators, every form. Each notes its caller, to tell our blocks from a library's.
#define RY_CALLER __builtin_return_address(0)
// RY_CALLER has to be expanded in the operator itself: there the return address is the allocation
// site, while inside AllocateOrThrow it would be an address in this code, and each block would
// pass as ours. Alignment 0 means malloc's own alignment is enough.
void* operator new(std::size_t size) { return AllocateOrThrow(kNew, size, 0, RY_CALLER); }
void* operator new[](std::size_t size) { return AllocateOrThrow(kNewArray, size, 0, RY_CALLER); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(kNew, size, 0, RY_CALLER); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(kNewArray, size, 0, RY_CALLER);
}
// Chosen by the compiler for types whose alignment exceeds the default of operator new.
void* operator new(std::size_t size, std::align_val_t al)
{
    return AllocateOrThrow(kNew, size, static_cast<std::size_t>(al), RY_CALLER);
}
void* operator new[](std::size_t size, std::align_val_t al)
{
    return AllocateOrThrow(kNewArray, size, static_cast<std::size_t>(al), RY_CALLER);
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(kNew, size, static_cast<std::size_t>(al), RY_CALLER);
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(kNewArray, size, static_cast<std::size_t>(al), RY_CALLER);
}
#undef RY_CALLER

// All the delete forms end in Release, which takes size and malloc address from the record; the
// size and alignment arguments of the other forms are therefore ignored.
void operator delete(void* p) noexcept { Release(kDelete, p); }
void operator delete[](void* p) noexcept { Release(kDeleteArray, p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(kDelete, p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(kDeleteArray, p); }
void operator delete(void* p, std::size_t) noexcept { Release(kDelete, p); }
void operator delete[](void* p, std::size_t) noexcept { Release(kDeleteArray, p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(kDelete, p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(kDeleteArray, p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(kDelete, p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(kDeleteArray, p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(kDelete, p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(kDeleteArray, p); }
