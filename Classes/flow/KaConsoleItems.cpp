// The developer console's 46 game items: variables and the commands' handlers.
#include "KaConsole.h"

#include <string>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Director.h"
#include "KaActor.h"
#include "KaActorSorter.h"
#include "KaActorVisibleCardBomb.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaCodec.h"
#include "KaCurl.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaHudSwooshNoticeManager.h"
#include "KaNetworkComms.h"
#include "KaSceneSaveContext.h"
#include "KaSoundManager.h"
#include "KaStartup.h"
#include "KaTextureUtils.h"
#include "TextureCache.h"

namespace
{
using Tokens = BoConsole::Tokens;

// Closing rule printed after the value by the two texture getters; the setters leave it out.
constexpr const char* kDashes = "------------------------------------------------------";
// Number of easy AI seats AddClients asks for, all through the one client it creates.
constexpr int kDebugSeatsRequested = 5;

// Variables no code reads, kept for experiments at the console.
float s_fA = 0.0f, s_fB = 0.0f, s_fC = 0.0f, s_fX = 0.0f, s_fY = 0.0f;

// An unchecked downcast. It holds because the handlers are local to this source and are registered
// only by KaConsole::RegisterItems, so the console that runs them is a KaConsole.
KaConsole* Drawn(BoConsole* console) { return static_cast<KaConsole*>(console); }

// The format must hold exactly one floating-point conversion, since the value goes through varargs
// as a double. With "%f" a scaler of 0.5 prints as 0.500000. Text beyond 127 characters is cut.
std::string Format(const char* format, double value)
{
    char line[128];
    std::snprintf(line, sizeof line, format, value);
    return line;
}

// Separate from Format because an int handed to "%f", or a double to "%i", is undefined behaviour
// in a varargs call.
std::string FormatInt(const char* format, int value)
{
    char line[128];
    std::snprintf(line, sizeof line, format, value);
    return line;
}

// Token 1 read as the Part's "%f" / "%i"; false when missing or not a number.
bool FloatArgument(const Tokens& tokens, float& out)
{
    // Token 0 is the command itself, so an argument needs at least two tokens. Only the start of
    // the token has to be a number: "1.5x" reads as 1.5. "%f" also takes "inf" and "nan", so a
    // caller that can't use those must test for them. On failure out keeps its old value.
    return tokens.size() > 1 && std::sscanf(tokens[1].c_str(), "%f", &out) == 1;
}

bool IntArgument(const Tokens& tokens, int& out)
{
    // "%i" picks the base from the prefix: "10" reads as 10, "0x10" as 16 and "010" as 8.
    return tokens.size() > 1 && std::sscanf(tokens[1].c_str(), "%i", &out) == 1;
}

// Shared by Quit and DebugSave; the context lives only for the one save.
void SceneSave()
{
    KaSceneSaveContext* context = new KaSceneSaveContext();
    context->Save();
    delete context;
}

void Quit(BoConsole*, const Tokens&)
{
    // The save comes before the director is told to end, so it doesn't depend on what the shutdown
    // leaves standing.
    SceneSave();
    eng::Director::instance().end();
}

void ToggleDisplayStats(BoConsole* console, const Tokens&)
{
    KaConsole* c = Drawn(console);
    // The console's own flag is the state that flips, and the director is then set from it. A
    // change made directly on the director is not seen here, so the next toggle may repeat the
    // setting already in force.
    c->SetDisplayStatsOn(!c->IsDisplayStatsOn());
    eng::Director::instance().setDisplayStats(c->IsDisplayStatsOn());
}

void SetSpriteZoom(BoConsole*, const Tokens& tokens)
{
    float zoom = 0.0f;
    KaCameraGameplay* camera = g_pKaCameraManager != nullptr ? g_pKaCameraManager->FindGameplayCamera() : nullptr;
    // Without a gameplay camera or a readable number the command does nothing and prints nothing.
    if (camera != nullptr && FloatArgument(tokens, zoom))
        camera->fTargetZoom = zoom;
}

void DebugSave(BoConsole*, const Tokens&) { SceneSave(); }

// Handler for names that are registered but have no action: .DebugLoad, .SetLightOverlayBlendMode
// and .LoadGame.
void Nothing(BoConsole*, const Tokens&) {}

void PrintActorCounts(BoConsole* console, const Tokens&)
{
    char line[128];
    // The type value indexes both the name lookup and the count array, so the loop stops before
    // TYPE_ACTOR_COUNT, which is the bound and not a type.
    for (int type = TYPE_ACTOR; type < TYPE_ACTOR_COUNT; ++type)
    {
        std::snprintf(line, sizeof line, "%s: %i", KaActorTypeName(type), g_aKaActorTypeCounts[type]);
        Drawn(console)->PrintColoured(line, KaConsole::kMagenta);
    }
}

void SetTextureScaler(BoConsole* console, const Tokens& tokens)
{
    float scaler = 0.0f;
    // Sprite scales are divided by it: zero, a negative or a missing value would break every piece.
    if (!FloatArgument(tokens, scaler) || !std::isfinite(scaler) || scaler <= 0.0f)
    {
        Drawn(console)->PrintColoured("Texture scaler must be a number above 0.", KaConsole::kGrey);
        return;
    }
    // Runs only after the argument has passed, so a bad value costs no caches or sprites, and
    // before the assignment, so sprites scaled with the old value are gone when the new one takes
    // effect.
    KaTextureUtils::PurgeCachesAndDestroyActorSprites();
    g_fKaTextureScaler = scaler;
    Drawn(console)->PrintColoured(Format("Texture scaler set to: %f", g_fKaTextureScaler), KaConsole::kGrey);
}

void GetTextureScaler(BoConsole* console, const Tokens&)
{
    Drawn(console)->PrintColoured(Format("Texture scaler set to: %f", g_fKaTextureScaler), KaConsole::kGrey);
    Drawn(console)->PrintColoured(kDashes, KaConsole::kGrey);
}

void SetTextureFilter(BoConsole* console, const Tokens& tokens)
{
    int filter = 0;
    if (!IntArgument(tokens, filter))
    {
        Drawn(console)->PrintColoured("Texture filter needs 0 or 1.", KaConsole::kGrey);
        return;
    }
    // Same order as in SetTextureScaler: check the argument, purge, then change the setting.
    KaTextureUtils::PurgeCachesAndDestroyActorSprites();
    // Any non-zero number turns the filter on; an argument of 2 is stored as true and reported as
    // 1.
    g_bKaTextureFilter = filter != 0;
    Drawn(console)->PrintColoured(FormatInt("Texture filter set to: %i", g_bKaTextureFilter ? 1 : 0), KaConsole::kGrey);
}

void GetTextureFilter(BoConsole* console, const Tokens&)
{
    Drawn(console)->PrintColoured(FormatInt("Texture Filter set to: %i", g_bKaTextureFilter ? 1 : 0), KaConsole::kGrey);
    Drawn(console)->PrintColoured(kDashes, KaConsole::kGrey);
}

void GetTextureDump(BoConsole* console, const Tokens&)
{
    // The dump itself goes to the engine's output; the console only gets the confirmation line.
    eng::TextureCache::instance().dumpCachedTextureInfo();
    Drawn(console)->PrintColoured("Texture memory info dumped to debug screen.", KaConsole::kGrey);
}

void ListLightOverlayBlendModes(BoConsole* console, const Tokens&)
{
    static const char* const kLines[] = {
        "0     GL_ZERO",
        "1     GL_ONE",
        "0x300  GL_SRC_COLOR",
        "0x301  GL_ONE_MINUS_SRC_COLOR",
        "0x306  GL_DST_COLOR",
        "0x307  GL_ONE_MINUS_DST_COLOR",
        "0x302  GL_SRC_ALPHA",
        "0x303  GL_ONE_MINUS_SRC_ALPHA",
        "0x308  GL_SRC_ALPHA_SATURATE",
        "0x8001 GL_CONSTANT_COLOR",
        "0x8002 GL_ONE_MINUS_CONSTANT_COLOR",
        "0x8003 GL_CONSTANT_ALPHA",
        "0x8004 GL_ONE_MINUS_CONSTANT_ALPHA",
        "Usage: '\\SetLightOverlayBlendMode SourceInt DestInt'",
        "'\\SetLightOverlayBlendMode 0x301 0x308'",
    };
    // Lines appear in array order, so the usage text has to stay at the end of the table.
    for (const char* line : kLines)
        Drawn(console)->PrintColoured(line, KaConsole::kMagenta);
}

void CreateServer(BoConsole* console, const Tokens&)
{
    // A second server would replace the one the game runs on, orphaning its clients.
    if (KaGameGlobals::GetServer() != nullptr)
    {
        Drawn(console)->AddOutputLine("A game server already exists.");
        return;
    }
    if (KaGameGlobals::GetNetworkComms() == nullptr)
    {
        Drawn(console)->AddOutputLine("No network transport exists.");
        return;
    }
    KaGameGlobals::CreateServer("");
}

// Returns null only when there is no transport, after printing the reason, so callers need no
// message of their own. The id is announced in hex before the connection is requested: an id of 26
// shows as 1a.
KaGameClient* CreateAndConnectClient(BoConsole* console, bool announce)
{
    if (KaGameGlobals::GetNetworkComms() == nullptr)
    {
        Drawn(console)->AddOutputLine("No network transport exists.");
        return nullptr;
    }
    KaGameClient* client = KaGameGlobals::CreateClient();
    if (announce)
    {
        char line[64];
        std::snprintf(line, sizeof line, "Client created.  Client Id: %x", client->GetClientId());
        Drawn(console)->AddOutputLine(line);
    }
    client->ConnectToServer("");
    return client;
}

void AddClients(BoConsole* console, const Tokens&)
{
    KaGameClient* client = CreateAndConnectClient(console, true);
    if (client == nullptr)
        return;
    for (int i = 0; i < kDebugSeatsRequested; ++i)
        client->RequestSeatAiEasy();
}

void StartGame(BoConsole* console, const Tokens&)
{
    KaNetworkComms* comms = KaGameGlobals::GetNetworkComms();
    if (comms == nullptr)
    {
        Drawn(console)->AddOutputLine("No network transport exists.");
        return;
    }
    // Addressed with the transport's server id, so unlike the debug commands this needs no local
    // client.
    KaGameMessage start(comms->GetServerId(), 0, KaGameMessage::CliStartGame);
    comms->SendMessageToServer(start);
}

void EasyStartGameMacro(BoConsole* console, const Tokens& tokens)
{
    // The result of this step isn't checked. If a server already exists, its message is printed
    // and the new client is still created and connected; without a transport both steps print
    // their message and nothing is created.
    CreateServer(console, tokens);
    CreateAndConnectClient(console, false);
}

// A debug command for the seat of token 1, sent to the first client's server.
void SendDebugCommand(BoConsole* console, const Tokens& tokens, int code)
{
    // The -1 is never sent: a missing or unreadable seat returns below with the usage line.
    int seat = -1;
    if (!IntArgument(tokens, seat))
    {
        // Token 0 supplies the name, so one usage text serves every command built on this
        // function.
        Drawn(console)->AddOutputLine("Usage: " + tokens[0] + " Seat");
        return;
    }
    KaNetworkComms* comms = KaGameGlobals::GetNetworkComms();
    const KaGameClient* client = KaGameGlobals::GetFirstClient();
    if (comms == nullptr || client == nullptr)
    {
        Drawn(console)->AddOutputLine("No game client exists.");
        return;
    }
    // The fields must be set before Encode, which builds the message from the codec.
    KaCodecDebugCommand codec;
    codec.iCommand = code;
    codec.iSeat = seat;
    KaGameMessage msg;
    codec.Encode(msg, client->GetServerId(), 0);
    comms->SendMessageToServer(msg);
}

// A handler receives only the console and the tokens, so the command code is fixed as a template
// argument. DebugCommand<4>, for example, calls SendDebugCommand with code 4.
template <int Code> void DebugCommand(BoConsole* console, const Tokens& tokens)
{
    SendDebugCommand(console, tokens, Code);
}

// The three curl commands send fixed sample requests and do nothing, silently, while g_pKaCurl is
// null.
void CurlTest(BoConsole*, const Tokens&)
{
    if (g_pKaCurl != nullptr)
        g_pKaCurl->Test();
}

void CurlTestGet(BoConsole*, const Tokens&)
{
    if (g_pKaCurl != nullptr)
        g_pKaCurl->Get("ComicId=1");
}

void CurlTestPost(BoConsole*, const Tokens&)
{
    if (g_pKaCurl != nullptr)
        g_pKaCurl->Post("param1=5&param2=9");
}

void AddNotice(BoConsole*, const Tokens&)
{
    if (g_pKaHudSwooshNoticeManager != nullptr)
        g_pKaHudSwooshNoticeManager->AddNotices("Textures/HudWins.png", "Textures/ActorVisibleWorkerEngineerGreen.png",
                                                2.0f);
}

void SaveGame(BoConsole* console, const Tokens&)
{
    if (KaGameGlobals::GetServer() != nullptr)
    {
        std::string why;
        // Only a refusal is reported, with the reason SaveGame put in the string; a successful
        // save prints nothing.
        if (!KaGameGlobals::SaveGame(&why))
            Drawn(console)->AddOutputLine(("Not saved: " + why).c_str());
    }
    else
        Drawn(console)->AddOutputLine("No game server exists.");
}

// Clears the saved game only while a server exists, the same condition SaveGame sets.
void InvalidateSaveData(BoConsole* console, const Tokens&)
{
    if (KaGameGlobals::GetServer() != nullptr)
        KaGameGlobals::ClearSavedGame();
    else
        Drawn(console)->AddOutputLine("No game server exists.");
}
} // namespace

// Registers 13 commands, 8 variables and 25 more commands, 46 in all. That sum has to match
// kGameItemCount, so adding or removing an entry means changing the constant too.
void KaConsole::RegisterItems()
{
    struct Command
    {
        const char* name;
        CommandFn fn;
    };
    // Command names start with a dot; variable names don't.
    const Command head[] = {
        {".quit", &Quit},
        {".ToggleDisplayStats", &ToggleDisplayStats},
        {".SetSpriteZoom", &SetSpriteZoom},
        {".DebugSave", &DebugSave},
        {".DebugLoad", &Nothing},
        {".DebugPrintActorCounts", &PrintActorCounts},
        {".SetTextureScaler", &SetTextureScaler},
        {".GetTextureScaler", &GetTextureScaler},
        {".SetTextureFilter", &SetTextureFilter},
        {".GetTextureFilter", &GetTextureFilter},
        {".GetTextureDump", &GetTextureDump},
        {".SetLightOverlayBlendMode", &Nothing},
        {".ListLightOverlayBlendModes", &ListLightOverlayBlendModes},
    };
    for (const Command& c : head)
        AddItem(c.name, c.fn);
    // A variable is registered by address with a type tag, so the tag must match its real type and
    // the variable must outlive the registration. These are all globals or statics.
    AddItem("fVolumeMusic", &g_fKaVolumeMusic, CTYPE_FLOAT);
    AddItem("fVolumeEffects", &g_fKaVolumeEffects, CTYPE_FLOAT);
    AddItem("bShowBombCards", &KaActorVisibleCardBomb::s_bShowBombCards, CTYPE_BOOL);
    AddItem("fA", &s_fA, CTYPE_FLOAT);
    AddItem("fB", &s_fB, CTYPE_FLOAT);
    AddItem("fC", &s_fC, CTYPE_FLOAT);
    AddItem("fX", &s_fX, CTYPE_FLOAT);
    AddItem("fY", &s_fY, CTYPE_FLOAT);
    // The template arguments are the command codes sent to the server. They cover 0 to 13 once
    // each but don't follow the table order, so a row can move freely as long as its name and code
    // stay together.
    const Command tail[] = {
        {".CreateServer", &CreateServer},
        {".AddClients", &AddClients},
        {".StartGame", &StartGame},
        {".EasyStartGameMacro", &EasyStartGameMacro},
        {".GiveAllToPlayer", &DebugCommand<0>},
        {".GivePointsToPlayer", &DebugCommand<1>},
        {".GiveRandomBuildingCardsToPlayer", &DebugCommand<7>},
        {".GiveRandomBombCardsToPlayer", &DebugCommand<6>},
        {".HirePermanentEngineerForPlayer", &DebugCommand<12>},
        {".HirePermanentScientistForPlayer", &DebugCommand<13>},
        {".HireContractEngineerForPlayer", &DebugCommand<10>},
        {".HireContractScientistForPlayer", &DebugCommand<11>},
        {".GiveUraniumToPlayer", &DebugCommand<8>},
        {".GivePlutoniumToPlayer", &DebugCommand<5>},
        {".GiveFighterToPlayer", &DebugCommand<3>},
        {".GiveBomberToPlayer", &DebugCommand<2>},
        {".GiveYellowCakeToPlayer", &DebugCommand<9>},
        {".GiveMoneyToPlayer", &DebugCommand<4>},
        {".NetCurlTest", &CurlTest},
        {".NetCurlTestGet", &CurlTestGet},
        {".NetCurlTestPost", &CurlTestPost},
        {".AddNotice", &AddNotice},
        {".SaveGame", &SaveGame},
        {".LoadGame", &Nothing},
        {".InvalidateSaveData", &InvalidateSaveData},
    };
    for (const Command& c : tail)
        AddItem(c.name, c.fn);
}
