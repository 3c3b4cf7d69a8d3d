// Finds readable names for fixed name hashes: prefix + four (or five) words from a small
// vocabulary, met in the middle (FNV-1a steps can be run backwards). Prints one line per hash.
// Run by hand when a new hash needs a name; the build does not run it.
//   sound_name_search 0x1497F8E2 SfxWindow [0xHASH Prefix ...]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "RyString.h"

namespace {

// Entries can be added or reordered freely, since indices into this table live only within one
// Search call; order merely decides which of two equally short names is met first. Size matters
// more: the five-word pass stores one table entry for each combination of three words, so memory
// grows with the cube of the count.
const char* const kWords[] = {
    "Ash", "Bay", "Bell", "Birch", "Blue", "Bold", "Bone", "Brass", "Brick", "Bright", "Brook",
    "Calm", "Cape", "Cedar", "Chalk", "Clay", "Clear", "Cliff", "Cloud", "Coal", "Cold", "Copper",
    "Coral", "Crisp", "Crow", "Dale", "Dark", "Dawn", "Deep", "Dew", "Dove", "Dry", "Dune", "Dusk",
    "Dust", "East", "Echo", "Elm", "Ember", "Far", "Fern", "Field", "Fir", "Firm", "Flat", "Flint",
    "Foam", "Fog", "Ford", "Fox", "Frost", "Gale", "Glade", "Glass", "Glen", "Gold", "Grain",
    "Granite", "Grass", "Gray", "Green", "Grove", "Gull", "Hail", "Hall", "Hare", "Hawk", "Haze",
    "Heath", "High", "Hill", "Hollow", "Horn", "Ice", "Inlet", "Iron", "Isle", "Ivory", "Jade",
    "Jet", "Keel", "Kelp", "Key", "Kite", "Lake", "Lamp", "Lark", "Late", "Lead", "Leaf", "Ledge",
    "Light", "Lime", "Linen", "Loch", "Long", "Low", "Lynx", "Maple", "Marsh", "Meadow", "Mesa",
    "Mill", "Mint", "Mist", "Moor", "Moss", "Moth", "Mild", "North", "Oak", "Oat", "Ochre", "Old",
    "Olive", "Onyx", "Opal", "Orbit", "Owl", "Pale", "Palm", "Peak", "Pearl", "Pebble", "Pier",
    "Pike", "Pine", "Plain", "Plum", "Pond", "Port", "Quartz", "Quiet", "Rain", "Rapid", "Raven",
    "Red", "Reed", "Reef", "Ridge", "Rime", "Ring", "River", "Road", "Rock", "Rose", "Round",
    "Rust", "Sage", "Salt", "Sand", "Shale", "Shore", "Silk", "Silver", "Slate", "Slope", "Snow",
    "Soft", "South", "Spruce", "Star", "Steel", "Stone", "Storm", "Straw", "Stream", "Sun", "Swift",
    "Tall", "Teal", "Thorn", "Tide", "Timber", "Tin", "Torch", "Tower", "Trail", "Vale", "Vast",
    "Velvet", "Vine", "Warm", "Wave", "West", "Wheat", "White", "Wide", "Wild", "Willow", "Wind",
    "Wolf", "Wood", "Wren", "Yard", "Yew", "Zinc", "Acorn", "Alder", "Amber", "Anchor", "Apple",
    "Arch", "Arrow", "Aspen", "Badger", "Banner", "Barley", "Basin", "Beacon", "Beam", "Bear",
    "Berry", "Bison", "Blade", "Bloom", "Bluff", "Bough", "Bow", "Branch", "Bridge", "Bronze",
    "Brush", "Cabin", "Canal", "Candle", "Canyon", "Castle", "Cave", "Chain", "Cherry", "Circle",
    "Clover", "Coast", "Comet", "Cove", "Crane", "Creek", "Crest", "Crown", "Crystal", "Delta",
    "Ditch", "Drum", "Eagle", "Falcon", "Feather", "Fiddle", "Flame", "Flower", "Forest", "Forge",
    "Fort", "Fountain", "Garden", "Gate", "Gem", "Glow", "Grove", "Harbor", "Harp", "Hazel",
    "Hearth", "Heron", "Honey", "Hood", "Island", "Ivy", "Jasper", "Juniper", "Kettle", "Lantern",
    "Laurel", "Lily", "Lodge", "Lotus", "Lute", "Magpie", "Mantle", "Marble", "Meteor", "Mirror",
    "Moon", "Mountain", "Nectar", "Nest", "Nettle", "Night", "Noon", "Oasis", "Ocean", "Orchard",
    "Otter", "Paddle", "Path", "Pepper", "Petal", "Pillar", "Planet", "Plume", "Poplar", "Prairie",
    "Quail", "Quill", "Rabbit", "Rampart", "Ranger", "Ripple", "Robin", "Saddle", "Sail", "Shell",
    "Shield", "Signal", "Sky", "Spark", "Spire", "Spring", "Stag", "Summit", "Swan", "Thistle",
    "Thunder", "Tulip", "Tundra", "Valley", "Violet", "Wagon", "Walnut", "Water", "Whale", "Winter",
};
constexpr int kWordCount = sizeof(kWords) / sizeof(kWords[0]);
// Being odd is what makes this multiplier invertible modulo 2^32, and Backward depends on that.
constexpr uint32_t kPrime = 16777619u;

uint32_t Inverse(uint32_t a)
{
    // For odd a, a * a is 1 modulo 8, so a itself is already right in its low 3 bits. Each round
    // doubles that: 6, 12, 24, 48, which covers all 32 bits.
    uint32_t x = a; // Newton's iteration for the inverse of an odd number modulo 2^32
    for (int i = 0; i < 5; ++i)
        x *= 2u - a * x;
    return x;
}

// Setting bit 0x20 makes letter case irrelevant: 'A' (0x41) and 'a' both give 0x61. Bytes from
// 0x80 up are sign-extended first, so they also flip the upper 24 bits of the state.
uint32_t Fold(char c) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c))) | 0x20u; }

// Takes the running state as input, so hashing can continue word by word: "Ash" and then "Bay"
// gives the same state as "AshBay".
uint32_t Forward(uint32_t h, const char* text)
{
    for (const char* p = text; *p; ++p)
        h = (h ^ Fold(*p)) * kPrime;
    return h;
}

uint32_t Backward(uint32_t h, const char* text, uint32_t inv)
{
    // Undoes Forward exactly: last character first, and the multiplication before the xor. Given
    // the state after text, it returns the state before it.
    for (const char* e = text + std::char_traits<char>::length(text); e != text; --e)
        h = (h * inv) ^ Fold(e[-1]);
    return h;
}

// The best name prefix + words for the target, or "" when none is found.
std::string Search(uint32_t target, const std::string& prefix, int freeWords)
{
    const uint32_t inv = Inverse(kPrime);
    const int back = freeWords / 2;
    // The front half takes the odd word: 3 splits into 2 + 1, 4 into 2 + 2, 5 into 3 + 2. The work
    // is then about the sum of the two halves' combinations, not their product.
    const int front = freeWords - back;
    // States after the prefix and `front` words.
    std::unordered_map<uint32_t, std::vector<uint32_t>> fwd;
    const uint32_t start = Forward(0x811C9DC5u, prefix.c_str());
    std::vector<int> idx(front, 0);
    // Packs the indices as digits in base kWordCount, first word most significant. Three digits
    // fit in 32 bits only while kWordCount is at most 1625.
    auto encode = [](const std::vector<int>& v) {
        uint32_t code = 0;
        for (int i : v) code = code * kWordCount + static_cast<uint32_t>(i);
        return code;
    };
    for (;;)
    {
        uint32_t h = start;
        for (int i : idx) h = Forward(h, kWords[i]);
        // Different word choices can reach the same state, so each state keeps a list of them.
        fwd[h].push_back(encode(idx));
        // Counts like an odometer: the last index moves fastest and carries left on wrapping. k
        // drops below zero once every combination has been visited.
        int k = front - 1;
        while (k >= 0 && ++idx[k] == kWordCount) idx[k--] = 0;
        if (k < 0) break;
    }
    std::string best;
    std::vector<int> tail(back, 0);
    for (;;)
    {
        uint32_t h = target;
        // Peels the tail words off the target, last one first. A state also present in fwd means
        // that front and this tail join into a full match.
        for (int i = back - 1; i >= 0; --i) h = Backward(h, kWords[tail[i]], inv);
        auto it = fwd.find(h);
        if (it != fwd.end())
            for (uint32_t code : it->second)
            {
                std::vector<int> head(front);
                // Digits come out last word first, hence the downward loop. code is a copy, so
                // dividing it leaves the table intact.
                for (int i = front - 1; i >= 0; --i) { head[i] = static_cast<int>(code % kWordCount); code /= kWordCount; }
                std::string name = prefix;
                for (int i : head) name += kWords[i];
                for (int i : tail) name += kWords[i];
                // The shortest name wins, and a tie keeps the earlier find.
                if (best.empty() || name.size() < best.size()) best = name;
            }
        int k = back - 1;
        while (k >= 0 && ++tail[k] == kWordCount) tail[k--] = 0;
        if (k < 0) break;
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (argc - 1) % 2 != 0)
    {
        std::fprintf(stderr, "usage: %s 0xHASH Prefix [0xHASH Prefix ...]\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (int a = 1; a + 1 < argc; a += 2)
    {
        const uint32_t target = static_cast<uint32_t>(std::strtoul(argv[a], nullptr, 16));
        std::string name;
        // Longer names are tried only when fewer words gave nothing.
        for (int words = 3; words <= 5 && name.empty(); ++words)
            name = Search(target, argv[a + 1], words);
        // The search uses its own hash steps, so the result counts only if RyHashString agrees.
        if (name.empty() || RyHashString(name.c_str()) != target)
        {
            std::printf("0x%08X none\n", target);
            ++failures;
            continue;
        }
        std::printf("0x%08X %s\n", target, name.c_str());
        // The next pair may take long, so a found name is pushed out now even when stdout is a
        // pipe or file.
        std::fflush(stdout);
    }
    // Exit status is 1 if at least one hash stayed unnamed; 2 is kept for wrong usage.
    return failures == 0 ? 0 : 1;
}
