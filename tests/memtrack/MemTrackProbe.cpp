// A whole program under the memory tracker: "clean" releases everything it allocated (a shared
// library keeps one block), "faults" leaks one block, releases another twice and writes past
// the end of a third.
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
    return Clean();
}
