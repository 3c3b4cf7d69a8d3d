// The process-wide transport, server and client list of a game, with their create, update and
// delete operations, the saved-game check and the load by replay.
#pragma once

#include <cstdint>
#include <string>

#include "RyList.h"

class KaGameClient;
class KaGameServer;
class KaGameState;
class KaNetworkComms;

namespace KaGameGlobals
{
// The one transport (null when none).
KaNetworkComms* GetNetworkComms();
// The server this process hosts (null when none).
KaGameServer* GetServer();
// KaGameClient* in creation order.
RyList& GetClients();
// The first client, or null.
KaGameClient* GetFirstClient();

// Create the transport when none exists; otherwise nothing.
void CreateNetworkCommsOffline();
void CreateNetworkCommsOnline();
// Installs a transport made elsewhere (tests); ignored when one exists (then it is deleted).
void SetNetworkComms(KaNetworkComms* pComms);

// A server for a new game ("" for an offline game), or for a saved game.
KaGameServer* CreateServer(const std::string& gameName);
KaGameServer* CreateServerForLoadGame(std::uint32_t serverId, std::uint32_t masterSeed);
// A new client (Init run) appended to the list.
KaGameClient* CreateClient();
void AddClient(KaGameClient* pClient);
void ClearClientList();

// The transport, then the server, then every client in list order.
void Update(float dt);
// The server, then every client with its replica, then the transport.
void Deinit();

// Checks the data tables a game is built from (board locations, bomb and building cards). True
// when a playable game can be built. Otherwise the reason, "<file>, row R, column C: <what>",
// goes to standard error and stays readable through GetGameStartRefusal until the next check.
// The server runs it on every start request and refuses the start when it fails; a saved game
// is not replayed either.
bool CheckGameTables();
// The reason the last check refused a game, or "" when it passed (or never ran).
const std::string& GetGameStartRefusal();

// True when "Save/SavedData_Server.csv" holds a non-zero server id and master seed.
bool SavedGameExists();
// True when the setup screen offers Continue: a saved game exists, or saved files are present
// that are not the cleared set (a damaged saved game, which Continue then refuses with its reason).
bool SavedGameOffered();
// Writes the saved game of the server and the first client (or the cleared set) as one set, all
// or nothing (KaSavedGameFiles::Commit). False, with the reason in pWhy, when it could not be
// written; the previous saved game then stays as it was.
bool SaveGame(std::string* pWhy = nullptr);
bool ClearSavedGame(std::string* pWhy = nullptr);
// Rebuilds the saved game by replaying its message log through a fresh offline transport,
// server and client (one step of dt per update). A saved game that does not parse is refused
// with a console line before anything is created, and left on disk untouched; the reason goes
// to pReason when given.
bool LoadSavedGame(float dt, std::string* pReason = nullptr);
// The checks of LoadSavedGame alone: false, with the reason, for a saved game that would be
// refused (a missing key, no messages, a log that ends before the game started).
bool CheckSavedGame(std::string& reason);

// The hash of the state's rules fields without its generator words, which a server's and a
// client's state draw apart: equal for a saved game and its load.
std::uint64_t RulesDigest(const KaGameState& state);
// That digest of the client's state once the last load had replayed the whole log and the
// server's sequencer had caught up, before any new move; 0 before a load.
std::uint64_t GetLoadedDigest();

// Set while a saved game is replayed (the client then keeps its status box hidden).
bool IsReplaying();
void SetReplaying(bool replaying);
} // namespace KaGameGlobals
