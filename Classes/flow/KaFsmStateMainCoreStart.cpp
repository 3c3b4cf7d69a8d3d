// The in-game core state's game start: new, loaded, hosted and joined games and the seat requests.
#include "KaFsmStateMainCore.h"

#include <cstdio>

#include "BoConfig.h"
#include "KaConfigManager.h"
#include "KaGameClient.h"
#include "KaGameClientScene.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameSetup.h"
#include "KaGameState.h"
#include "KaGuiAnimWinMessageBox.h"
#include "KaGuiManager.h"
#include "KaGuiMessage.h"
#include "KaHudLog.h"
#include "KaLabelBmFont.h"
#include "KaNetworkComms.h"
#include "RyString.h"

namespace
{
// Turns the choices in g_KaGameSetup into a running game, or into a refusal the player can read.
// StartGame checks the game tables, then takes the path for a new, loaded, hosted or joined game.
// The new, hosted and joined paths create the network comms first, then the server if this machine
// runs it, then the client that connects and asks for seats. A new offline game requests its seats
// at once and sends the start message, while a hosted game leaves them to FillSeats, one step per
// call. Refuse records the reason and sets PhaseRefused.
constexpr int kSeats = KaGameSetup::kSeatCount;
// The list holds five keys and is sized by kSeats. A smaller seat count would not compile, and a
// larger one would leave null keys at the end, so both must change together.
constexpr const char* kSettingsKeys[kSeats] = {"sPlayerType1", "sPlayerType2", "sPlayerType3", "sPlayerType4",
                                              "sPlayerType5"};
// Fewer seats give a game that is won at once, or none that ever starts.
constexpr int kMinSeats = 2;

std::uint32_t TypeHash(const char* name) { return RyHashString(name); }

// Word 1 of the settings line, hashed; 0 for an absent key or a key without a value.
std::uint32_t SettingsWordHash(const char* key)
{
    const BoConfig::Line* line = g_pKaConfigManager ? g_pKaConfigManager->Find(key) : nullptr;
    const char* word = line ? line->GetWord(1) : nullptr;
    return (word != nullptr && *word != 0) ? RyHashString(word) : 0;
}

// Choices that request a seat: the rest ("None", 0, anything else) leave it empty.
bool IsSeatType(std::uint32_t choice)
{
    // These types must match the ones RequestSeatForType accepts. FillSeats counts wanted players
    // with this test, so a type known to one of the two alone would upset its count.
    return choice == TypeHash("AiEasy") || choice == TypeHash("AiMedium") || choice == TypeHash("AiMediumLevel2") ||
           choice == KaFsmStateMainCore::kHashHuman;
}
} // namespace

// Answers without starting a game or changing the phase, and builds the same texts StartGame hands
// to Refuse. The saved game is examined only for an offline Continue that is on offer; other
// setups pass once the tables do.
bool KaFsmStateMainCore::CanStartGame(std::string& reason)
{
    reason.clear();
    if (!KaGameGlobals::CheckGameTables())
    {
        reason = "Cannot start a game: " + KaGameGlobals::GetGameStartRefusal();
        return false;
    }
    // Continue on a damaged set (offered so that it is not silently replaced) says why.
    if (g_KaGameSetup.iGameKind == KaGameSetup::GAME_KIND_OFFLINE && g_KaGameSetup.bLoadGame &&
        KaGameGlobals::SavedGameOffered())
    {
        if (KaGameGlobals::CheckSavedGame(reason))
            return true;
        // The right side is built before the assignment, so the detail CheckSavedGame wrote into
        // reason survives behind the prefix.
        reason = "The saved game cannot be loaded: " + reason;
        return false;
    }
    return true;
}

void KaFsmStateMainCore::StartGame(float dt)
{
    const bool known = g_KaGameSetup.iGameKind == KaGameSetup::GAME_KIND_OFFLINE ||
                       g_KaGameSetup.iGameKind == KaGameSetup::GAME_KIND_ONLINE_HOST ||
                       g_KaGameSetup.iGameKind == KaGameSetup::GAME_KIND_ONLINE_JOIN;
    // Tables that cannot give a playable game start none (the replica is built from them too).
    if (known && !KaGameGlobals::CheckGameTables())
    {
        Refuse("Cannot start a game: " + KaGameGlobals::GetGameStartRefusal());
        return;
    }
    const bool savedGame = KaGameGlobals::SavedGameOffered();
    switch (g_KaGameSetup.iGameKind)
    {
    case KaGameSetup::GAME_KIND_OFFLINE:
        // Both conditions are needed: bLoadGame without a saved game on offer falls through to a
        // new game.
        if (savedGame && g_KaGameSetup.bLoadGame)
            StartLoadedGame(dt);
        else
            StartNewOfflineGame();
        break;
    case KaGameSetup::GAME_KIND_ONLINE_HOST:
        StartHostedGame(dt);
        break;
    case KaGameSetup::GAME_KIND_ONLINE_JOIN:
        StartJoinedGame();
        break;
    default:
        // No setup screen ran: nothing to start; asked again next frame.
        break;
    }
}

// The order matters: the client needs the comms and a server to connect to, and the start message
// goes out last, after the seat requests, so that the game starts with its players.
void KaFsmStateMainCore::StartNewOfflineGame()
{
    KaGameGlobals::CreateNetworkCommsOffline();
    KaGameGlobals::CreateServer("");
    m_pClient = KaGameGlobals::CreateClient();
    m_pClient->ConnectToServer("");
    // The presence of the first key alone decides whether the settings are read; a line for a
    // later seat has no effect without it.
    if (g_pKaConfigManager != nullptr && g_pKaConfigManager->Find(kSettingsKeys[0]) != nullptr)
        AddPlayersFromConfig(m_pClient);
    else
        AddPlayersFromSetup(m_pClient);
    SendStartMessage(KaGameGlobals::GetNetworkComms()->GetServerId());
    m_bGameStarted = true;
    m_iPhase = PhasePlaying;
}

// Nothing is assigned until the load succeeds, so a failed load leaves m_pClient and
// m_bGameStarted as they were. No seats are requested and no start message is sent here.
void KaFsmStateMainCore::StartLoadedGame(float dt)
{
    std::string reason;
    if (!KaGameGlobals::LoadSavedGame(dt, &reason))
    {
        Refuse("The saved game cannot be loaded: " + reason);
        return;
    }
    m_pClient = KaGameGlobals::GetFirstClient();
    KaGameClientScene::Snap(*m_pClient);
    m_bGameStarted = true;
    m_iPhase = PhasePlaying;
    AnnounceDigest("Game: loaded", KaGameGlobals::GetLoadedDigest());
}

void KaFsmStateMainCore::StartHostedGame(float dt)
{
    KaGameGlobals::CreateNetworkCommsOnline();
    KaGameGlobals::CreateServer(g_KaGameSetup.sOnlineGameName);
    m_pClient = KaGameGlobals::CreateClient();
    m_pClient->ConnectToServer(g_KaGameSetup.sOnlineGameName);
    // Both values belong to FillSeats and must restart with each hosted game; a stale step would
    // skip seats, and a stale flag would stop this machine's own person from getting one.
    m_bHumanSeatRequested = false;
    m_iSeatFillingStep = 0;
    m_bGameStarted = true;
    m_iPhase = PhaseFillingSeats;
    KaGameGlobals::Update(dt);
}

// Creates no server, and asks for exactly one person's seat; the remaining seats are not this
// machine's concern.
void KaFsmStateMainCore::StartJoinedGame()
{
    KaGameGlobals::CreateNetworkCommsOnline();
    m_pClient = KaGameGlobals::CreateClient();
    m_pClient->ConnectToServer(g_KaGameSetup.sOnlineGameName);
    m_pClient->RequestSeatHuman();
    m_bGameStarted = true;
    m_iPhase = PhasePlaying;
}

void KaFsmStateMainCore::SendStartMessage(std::uint32_t serverId)
{
    KaNetworkComms* comms = KaGameGlobals::GetNetworkComms();
    if (comms == nullptr)
        return;
    KaGameMessage msg(serverId, KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
    msg.MsgNumber = 0;
    comms->SendMessageToServer(msg);
}

void KaFsmStateMainCore::Refuse(const std::string& line)
{
    m_sRefusal = line;
    m_iPhase = PhaseRefused;
    if (g_pKaHudLog != nullptr)
        g_pKaHudLog->AddMessage(line.c_str(), eng::Rgb(255, 80, 80));
    if (g_pKaGuiManager != nullptr)
    {
        auto* box = new KaGuiAnimWinMessageBox();
        // An id of 0 means the manager did not take the box, so it is still owned here and has to
        // be deleted.
        if (g_pKaGuiManager->AddGui(box, nullptr) == 0)
            delete box;
        else
        {
            box->HandleMessage(KaGuiMessage::Show());
            if (KaLabelBmFont* label = box->GetLabel())
                label->setString(line);
        }
    }
    std::printf("Game: %s\n", line.c_str());
    std::fflush(stdout);
}

// Must accept the same words as RequestSeatForSettingsWord, because AddPlayersFromConfig counts
// with this one and requests with the other.
bool KaFsmStateMainCore::IsSettingsSeatWord(std::uint32_t wordHash)
{
    return wordHash == kHashSettingsEasy || wordHash == kHashSettingsMedium || wordHash == kHashHuman;
}

bool KaFsmStateMainCore::RequestSeatForSettingsWord(KaGameClient* client, std::uint32_t wordHash)
{
    if (client == nullptr)
        return false;
    if (wordHash == kHashSettingsEasy)
        client->RequestSeatAiEasy();
    else if (wordHash == kHashSettingsMedium)
        client->RequestSeatAiMedium();
    else if (wordHash == kHashHuman)
        client->RequestSeatHuman();
    else
        return false;
    return true;
}

void KaFsmStateMainCore::AddPlayersFromConfig(KaGameClient* client)
{
    std::uint32_t words[kSeats];
    int seats = 0;
    for (int i = 0; i < kSeats; ++i)
    {
        words[i] = SettingsWordHash(kSettingsKeys[i]);
        if (IsSettingsSeatWord(words[i]))
            ++seats;
    }
    // Counting comes before any request, so the fallback never adds to seats already asked for.
    // With "Human" as the one usable word, seats is 1, below 2, and the setup's choices are used
    // instead.
    if (seats < kMinSeats)
    {
        ConsolePrintf("The sPlayerType settings request %i seat(s); the setup's seat choices are used", seats);
        AddPlayersFromSetup(client);
        return;
    }
    for (int i = 0; i < kSeats; ++i)
        RequestSeatForSettingsWord(client, words[i]);
}

void KaFsmStateMainCore::AddPlayersFromSetup(KaGameClient* client)
{
    bool human = false;
    for (int seat = 1; seat <= kSeats; ++seat)
    {
        const std::uint32_t choice = g_KaGameSetup.GetSeatChoice(seat);
        // Every "Human" choice is a seat at this screen: the players take turns.
        if (choice == kHashHuman && client != nullptr)
            client->RequestSeatHuman();
        else
            RequestSeatForType(client, choice, &human);
    }
}

// Returns true only when a request was sent. The flag lets one "Human" through; later ones return
// false, which FillSeats reads as a seat for a remote person.
bool KaFsmStateMainCore::RequestSeatForType(KaGameClient* client, std::uint32_t typeHash, bool* humanSeatRequested)
{
    if (client == nullptr)
        return false;
    if (typeHash == TypeHash("AiEasy"))
        client->RequestSeatAiEasy();
    else if (typeHash == TypeHash("AiMedium"))
        client->RequestSeatAiMedium();
    else if (typeHash == TypeHash("AiMediumLevel2"))
        client->RequestSeatAiMediumLevel2();
    else if (typeHash == kHashHuman && humanSeatRequested != nullptr && !*humanSeatRequested)
    {
        client->RequestSeatHuman();
        *humanSeatRequested = true;
    }
    else
        return false;
    return true;
}

// Handles at most one seat per call and returns true once all are settled. Take Human, AiEasy,
// Human: the first two calls send requests, then the third seat finds the flag set and waits until
// the server holds 3 players.
bool KaFsmStateMainCore::FillSeats()
{
    if (m_iSeatFillingStep >= kSeats)
        return true;
    const std::uint32_t choice = g_KaGameSetup.GetSeatChoice(m_iSeatFillingStep + 1);
    // Seats are numbered without gaps, so a remote "Human" is settled once the server holds a
    // player for every seat choice up to it that is not empty.
    int wanted = 0;
    for (int seat = 1; seat <= m_iSeatFillingStep + 1; ++seat)
        if (IsSeatType(g_KaGameSetup.GetSeatChoice(seat)))
            ++wanted;
    KaGameServer* server = KaGameGlobals::GetServer();
    // A missing server or state counts as 0 players, which never equals wanted for a remote
    // "Human", as that seat itself makes wanted at least 1.
    const int players = (server && server->GetGameState()) ? server->GetGameState()->GetNumPlayers() : 0;
    // The request stands first so that it is sent even when the player count already matches.
    if (RequestSeatForType(m_pClient, choice, &m_bHumanSeatRequested) || players == wanted || !IsSeatType(choice))
        ++m_iSeatFillingStep;
    return false;
}
