// Lookups in the shipped data tables that several textures draw from.
#include "ArtData.h"

#include "ArtRegistry.h"

namespace {
// The Type hash of each location type 0..19, as the rules fix them.
const uint32_t kTypeHashes[20] = {0xCA043C40, 0xFCC209CE, 0xFBC2083B, 0x3CF926C8, 0xBFB89159, 0xBCB88CA0, 0xBDB88E33,
                                  0xC2B89612, 0xC3B897A5, 0xA640586A, 0xA54056D7, 0xA4405544, 0x64964A55, 0x6196459C,
                                  0x6296472F, 0x5F964276, 0xB0737EFC, 0x45D3A336, 0xA15B322A, 0xBA189882};
}  // namespace

uint32_t ArtNameHash(const std::string& s) {
  uint32_t h = 0x811C9DC5u;
  for (char ch : s) {
    h ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(ch)) | 0x20);
    h *= 16777619u;
  }
  return s.empty() ? 0 : h;
}

const ArtRow* LocationRow(int type) {
  if (type < 0 || type >= 20) return nullptr;
  for (const ArtRow& r : ArtTable("BoardLocations.csv")) {
    auto t = r.find("Type");
    if (t != r.end() && ArtNameHash(t->second) == kTypeHashes[type]) return &r;
  }
  return nullptr;
}

std::string LocationName(int type, const char* fallback) {
  const ArtRow* r = LocationRow(type);
  if (r) {
    auto it = r->find("Name");
    if (it != r->end() && !it->second.empty()) return it->second;
  }
  return fallback;
}
