// Memory tracker interface: the owner record that allocation sites set, and the log calls.
#pragma once

// The owner of the next tracked operation. Plain constants, so they are valid before any static
// initialiser runs; the tracker resets them after each operation.
inline const char* g_pRyMemOwnerFile = "??";
inline int g_iRyMemOwnerLine = 0;
inline const char* g_pRyMemOwnerMethod = "??";

namespace RyMemoryTracker
{
// Names the source of the next new or delete (shown in the leak report).
inline void SetOwner(const char* file, int line, const char* method)
{
    g_pRyMemOwnerFile = file;
    g_iRyMemOwnerLine = line;
    g_pRyMemOwnerMethod = method;
}

inline void ResetOwner()
{
    g_pRyMemOwnerFile = "??";
    g_iRyMemOwnerLine = 0;
    g_pRyMemOwnerMethod = "??";
}

// Appends one formatted line (CR LF) to "memory.log". Only in executables that link the tracker.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Rewrites "memleaks.log" with every block still allocated. Only with the tracker linked.
void DumpLeakReport();

// Checks the guard words of every live block and the table itself; logs each problem as "[!]"
// lines and returns the number of blocks with problems.
int ValidateAllUnits();

// What the tracker knows of a live block (by the address handed out); false when unknown.
struct BlockInfo
{
    unsigned long reportedSize;
    unsigned long actualSize;
    int allocationNumber;
    int allocationType; // 1 "new", 2 "new[]"
    char sourceFile[40];
    char sourceMethod[40];
    int sourceLine;
    bool foreign; // allocated by a shared library: tracked, but not reported as our leak
};
bool GetBlockInfo(const void* address, BlockInfo* out);
// Live blocks and the bytes they report.
int GetLiveUnitCount();
unsigned long GetLiveReportedBytes();
} // namespace RyMemoryTracker

// Sets the owner of the next allocation to this source line and the named method.
#define RY_MEM_OWNER(method) RyMemoryTracker::SetOwner(__FILE__, __LINE__, method)
