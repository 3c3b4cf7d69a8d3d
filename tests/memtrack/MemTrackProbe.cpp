// A whole program under the memory tracker: "clean" releases everything it allocated (a shared
// library keeps one block), "faults" leaks one block, releases another twice and writes past
// the end of a third; "statics" leaves 200,000 blocks to a static destructor, after the exit
// report ("statics-leak" keeps one of them).
#include "ForeignLib.h"
#include "RyMemoryTracker.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
struct alignas(64) Wide
{
    char bytes[64];
};

// Allocated by a static initialiser, possibly before the tracker's own start-up has run.
std::vector<int>* s_pEarly = new std::vector<int>(10, 1);

// Through a volatile function pointer, so the compiler sees no double release to warn about.
void (*volatile s_pRelease)(void*) noexcept = [](void* p) noexcept { ::operator delete(p); };

// Releases its blocks when statics are destroyed, after the tracker's exit report.
struct HeldUntilExit
{
    std::vector<int*> blocks;
    bool keepOne = false;
    ~HeldUntilExit()
    {
        for (std::size_t i = keepOne ? 1 : 0; i < blocks.size(); ++i)
            delete blocks[i];
    }
};
// Constructed among the static initialisers before the tracker registers its exit report, so
// destroyed after it.
HeldUntilExit s_Held;

int Statics(bool keepOne)
{
    s_Held.keepOne = keepOne;
    s_Held.blocks.reserve(200000);
    for (int i = 0; i < 200000; ++i)
        s_Held.blocks.push_back(new int(i));
    return 0;
}

int Clean()
{
    std::vector<int>* v = new std::vector<int>(100, 7);
    char* a = new char[0];
    int* n = new (std::nothrow) int(3);
    Wide* w = new Wide;
    int* arr = new int[5];
    delete v;
    delete[] a;
    delete n;
    delete w;
    delete[] arr;
    ForeignKeepBlock();
    delete ForeignMakeBlock();
    return 0;
}

int Faults()
{
    RY_MEM_OWNER("Probe::LeakSite");
    char* leak = new char[10];
    (void)leak;
    int* twice = new int(1);
    s_pRelease(twice);
    s_pRelease(twice);
    // Direct operator calls: a new-expression and its delete may be elided by the compiler.
    char* small = static_cast<char*>(::operator new[](8));
    char* volatile past = small;
    past[8] = 'x';
    ::operator delete[](small);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    delete s_pEarly;
    if (argc > 1 && std::strcmp(argv[1], "faults") == 0)
        return Faults();
    if (argc > 1 && std::strncmp(argv[1], "statics", 7) == 0)
        return Statics(std::strcmp(argv[1], "statics-leak") == 0);
    return Clean();
}
