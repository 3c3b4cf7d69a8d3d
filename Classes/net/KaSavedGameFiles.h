// The three saved-game files under "Save/": writing them whole, clearing them, and reading them
// back with every check done before a replay starts.
#pragma once

#include <cstdint>

class BoCsvIn;
class BoCsvOut;

namespace KaSavedGameFiles
{
constexpr const char* kMessagesFile = "SavedData_Messages.csv";
constexpr const char* kServerFile = "SavedData_Server.csv";
constexpr const char* kClientFile = "SavedData_Client.csv";

// The ids file: rows (idKey, id), ("MasterRngSeed", seed), ("MasterRngSeedHigh", a),
// ("MasterRngSeedLow", b), values as signed decimals.
bool WriteIds(const char* fileName, const char* idKey, std::uint32_t id, std::uint32_t seed,
              std::uint32_t rngA, std::uint32_t rngB);
// The cleared ids file: (idKey, 0) and ("MasterRngSeed", 0).
bool WriteCleared(const char* fileName, const char* idKey);
bool WriteMessages(const BoCsvOut& log);
// The cleared message file: the single text 0.
bool WriteClearedMessages();

// Loads a saved file into the table (rows indexed when asked); false when it does not open.
bool Load(const char* fileName, BoCsvIn& table, bool indexRows);
// The integer value of a key's row; false when the key is missing or its value is no integer.
bool ReadValue(const BoCsvIn& table, const char* key, std::uint32_t& value);
} // namespace KaSavedGameFiles
