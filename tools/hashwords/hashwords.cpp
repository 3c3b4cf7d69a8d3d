// Finds readable words with a given name hash: a base word plus a few syllables.
//
// The board table names each location type by a word whose RyHashString must equal a fixed
// value. The hash is FNV-1a, invertible one byte at a time, so a meet-in-the-middle search
// finds base + syllables that reach the value: hashes of base + k syllables forward, and the
// target walked back through m syllables; a common middle value gives the word.
//
// Usage: hashwords                (the 20 location types of BoardLocations.csv)
//        hashwords BASE HEXVALUE  (one word)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "RyString.h"

namespace
{
constexpr u32 kPrime = 16777619u;

u32 InversePrime()
{
    // Newton's iteration for the inverse of an odd number modulo 2^32.
    u32 x = kPrime;
    for (int i = 0; i < 5; ++i)
        x *= 2u - kPrime * x;
    return x;
}

// One byte of RyHashString undone: the running hash before the byte c.
u32 StepBack(u32 h, char c, u32 inverse)
{
    const u32 v = static_cast<u32>(static_cast<std::int32_t>(static_cast<signed char>(c))) | 0x20u;
    return (h * inverse) ^ v;
}

std::vector<std::string> Syllables()
{
    const char* consonants = "bdfgklmnprstvz";
    const char* vowels = "aeiou";
    std::vector<std::string> out;
    for (const char* c = consonants; *c; ++c)
        for (const char* v = vowels; *v; ++v)
            out.push_back(std::string(1, static_cast<char>(*c - 32)) + *v);
    return out;
}

// Every sequence of n syllables, as indexes, in counting order.
template <typename F> void ForEachSequence(int count, int n, F&& f)
{
    std::vector<int> idx(static_cast<std::size_t>(n), 0);
    while (true)
    {
        f(idx);
        int i = n - 1;
        while (i >= 0 && ++idx[static_cast<std::size_t>(i)] == count)
            idx[static_cast<std::size_t>(i--)] = 0;
        if (i < 0)
            return;
    }
}

std::string Find(const std::string& base, u32 target)
{
    if (RyHashString(base.c_str()) == target)
        return base;
    const std::vector<std::string> syl = Syllables();
    const int count = static_cast<int>(syl.size());
    const u32 inverse = InversePrime();
    for (int total = 2; total <= 6; ++total)
    {
        const int forward = (total + 1) / 2;
        const int backward = total - forward;
        std::unordered_map<u32, std::string> middle;
        ForEachSequence(count, forward, [&](const std::vector<int>& idx) {
            std::string s = base;
            for (int i : idx)
                s += syl[static_cast<std::size_t>(i)];
            middle.emplace(RyHashString(s.c_str()), s);
        });
        std::string best;
        ForEachSequence(count, backward, [&](const std::vector<int>& idx) {
            std::string tail;
            for (int i : idx)
                tail += syl[static_cast<std::size_t>(i)];
            u32 h = target;
            for (auto it = tail.rbegin(); it != tail.rend(); ++it)
                h = StepBack(h, *it, inverse);
            auto hit = middle.find(h);
            if (hit != middle.end() && best.empty())
                best = hit->second + tail;
        });
        if (!best.empty() && RyHashString(best.c_str()) == target)
            return best;
    }
    return std::string();
}

struct Wanted
{
    const char* pBase;
    // A digit to end the word with, or 0. Related types differ only in their last byte of the
    // hash, so one base with the digits 1, 2, ... gives a family of words.
    char cDigit;
    u32 uHash;
};

// The location types in type order, with the hash their Type word must have.
const Wanted kLocations[] = {
    {"Construction", 0, 0xCA043C40u}, {"Airstrike", '1', 0xFCC209CEu}, {"Airstrike", '2', 0xFBC2083Bu},
    {"Repair", 0, 0x3CF926C8u},       {"Factory", '1', 0xBFB89159u},   {"Factory", '2', 0xBCB88CA0u},
    {"Factory", '3', 0xBDB88E33u},    {"Factory", '4', 0xC2B89612u},   {"Factory", '5', 0xC3B897A5u},
    {"Mine", '1', 0xA640586Au},       {"Mine", '2', 0xA54056D7u},      {"Mine", '3', 0xA4405544u},
    {"University", '1', 0x64964A55u}, {"University", '2', 0x6196459Cu}, {"University", '3', 0x6296472Fu},
    {"University", '4', 0x5F964276u}, {"DesignBomb", 0, 0xB0737EFCu},  {"Plant", 0, 0x45D3A336u},
    {"Reactor", 0, 0xA15B322Au},      {"Espionage", 0, 0xBA189882u},
};

// The word for one wanted hash: base + syllables, then the digit when there is one.
std::string FindWanted(const Wanted& w)
{
    if (w.cDigit == 0)
        return Find(w.pBase, w.uHash);
    const std::string stem = Find(w.pBase, StepBack(w.uHash, w.cDigit, InversePrime()));
    return stem.empty() ? stem : stem + w.cDigit;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3)
    {
        const u32 target = static_cast<u32>(std::strtoul(argv[2], nullptr, 16));
        const std::string word = Find(argv[1], target);
        std::printf("%s\n", word.empty() ? "(none found)" : word.c_str());
        return word.empty() ? 1 : 0;
    }
    int type = 0;
    for (const Wanted& w : kLocations)
    {
        const std::string word = FindWanted(w);
        if (!word.empty() && RyHashString(word.c_str()) != w.uHash)
        {
            std::printf("%2d internal error: %s does not hash to 0x%08X\n", type, word.c_str(), w.uHash);
            return 1;
        }
        std::printf("%2d 0x%08X %s\n", type++, w.uHash, word.empty() ? "(none found)" : word.c_str());
    }
    return 0;
}
