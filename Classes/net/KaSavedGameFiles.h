// The three saved-game files under "Save/": writing them as one set, all or nothing, clearing
// them, and reading them back with every check done before a replay starts.
#pragma once

#include <cstdint>
#include <string>

class BoCsvIn;
class BoCsvOut;

namespace KaSavedGameFiles
{
constexpr const char* kMessagesFile = "SavedData_Messages.csv";
constexpr const char* kServerFile = "SavedData_Server.csv";
constexpr const char* kClientFile = "SavedData_Client.csv";
// Present only while a complete new set waits beside the old one (see Commit).
constexpr const char* kCommitFile = "SavedData_Commit";
// The suffix of the new set's files until they replace the old ones.
constexpr const char* kNewSuffix = ".new";

// The bytes of the three files of one saved game (or of the cleared set).
struct Set
{
    std::string messages;
    std::string server;
    std::string client;
};

// The ids file: rows (idKey, id), ("MasterRngSeed", seed), ("MasterRngSeedHigh", a),
// ("MasterRngSeedLow", b), values as signed decimals.
std::string IdsText(const char* idKey, std::uint32_t id, std::uint32_t seed, std::uint32_t rngA,
                    std::uint32_t rngB);
// The cleared ids file: (idKey, 0) and ("MasterRngSeed", 0).
std::string ClearedIdsText(const char* idKey);
// The cleared message file: the single text 0.
std::string ClearedMessagesText();

// Replaces the saved game with the set, all or nothing: after a crash at any moment the folder
// holds the complete old set or the complete new one. False, with the reason (the file and the
// system's error text) in pWhy, when the new set could not be written; the old one is then kept
// and nothing of the new one stays behind.
bool Commit(const Set& set, std::string* pWhy = nullptr);
// Finishes a save that was committed but not yet put in place, or drops the files of one that
// was never committed. Every read of the saved game runs it first.
void Recover();

// Tests: called before each file-system step of Commit and Recover, numbered from 0 in each
// call, with a few words naming it. A non-zero return fails that step with that errno value.
using StepHook = int (*)(int step, const char* what);
void SetStepHook(StepHook hook);

// Loads a saved file into the table (rows indexed when asked); false when it does not open.
bool Load(const char* fileName, BoCsvIn& table, bool indexRows);
// True when any of the three files is present (damaged or not).
bool AnyFilePresent();
// The integer value of a key's row; false when the key is missing or its value is no integer.
bool ReadValue(const BoCsvIn& table, const char* key, std::uint32_t& value);
} // namespace KaSavedGameFiles
