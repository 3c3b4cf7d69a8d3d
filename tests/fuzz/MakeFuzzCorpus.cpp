// Writes the fuzzers' seed corpus from real games: seeded all-AiEasy offline games are saved at
// a few points (each save joined into one FuzzSavedGame input: server file, NUL, client file,
// NUL, message file), and the players' moves of the same games become FuzzGameMessages inputs
// (per message a kind byte, a count byte and the ints as 4 little-endian bytes).
//   fuzz_make_corpus OUTPUT_FOLDER     (writes OUTPUT_FOLDER/saved and OUTPUT_FOLDER/messages)
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BoCsvOut.h"
#include "KaAiPlayers.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaNetworkComms.h"
#include "KaUtils.h"

namespace
{
// Saves after this many frames: the lobby, the opening and ever later rounds.
constexpr int kSaveFrames[] = {30, 300, 1000};
// Messages of a move stream: enough for a few turns, small enough to stay a cheap input.
constexpr std::size_t kStreamMessages = 60;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fuzz_make_corpus OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string out = argv[1];
    ::mkdir(out.c_str(), 0755);
    ::mkdir((out + "/saved").c_str(), 0755);
    ::mkdir((out + "/messages").c_str(), 0755);
    char dir[] = "/tmp/vorstal-corpus-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    const std::string root = dir;
    ::mkdir((root + "/Save").c_str(), 0755);
    if (::symlink(VORSTAL_SOURCE_DIR "/Resources/Csv", (root + "/Csv").c_str()) != 0)
        return 1;
    KaUtils::SetDataRoot(root.c_str());

    int written = 0;
    for (int seats = 2; seats <= 4; ++seats)
    {
        // Each game's teardown unbinds the computer players' makers.
        KaAiPlayers::Register();
        KaGameGlobals::CreateNetworkCommsOffline();
        KaGameServer* pServer = KaGameGlobals::CreateServerForLoadGame(0x5EED0000u + static_cast<std::uint32_t>(seats),
                                                                     0xC0DE0000u + static_cast<std::uint32_t>(seats));
        KaGameClient* pClient = KaGameGlobals::CreateClient();
        pClient->ConnectToServer("");
        for (int i = 0; i < seats; ++i)
            pClient->RequestSeatAiEasy();
        KaGameMessage start(pServer->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
        int frame = 0;
        for (int saveAt : kSaveFrames)
        {
            for (; frame < saveAt && pServer->GetGameState()->m_iWinner <= 0; ++frame)
                KaGameGlobals::Update(1.0f / 60.0f);
            if (!KaGameGlobals::SaveGame())
                return 1;
            std::string input = ReadAll(root + "/Save/SavedData_Server.csv");
            input += '\0';
            input += ReadAll(root + "/Save/SavedData_Client.csv");
            input += '\0';
            input += ReadAll(root + "/Save/SavedData_Messages.csv");
            WriteAll(out + "/saved/seats" + std::to_string(seats) + "-frame" + std::to_string(saveAt), input);
            ++written;
        }
        // The moves, cut into streams of a few turns each.
        const RyList& rows = pServer->GetMessageLog().GetRows();
        std::string stream;
        std::size_t inStream = 0;
        int part = 0;
        bool header = true;
        for (RyList::Node* r = rows.First(); r != rows.End(); r = r->pNext)
        {
            if (header)
            {
                header = false;
                continue;
            }
            std::vector<std::int32_t> cells;
            const RyList& row = *static_cast<RyList*>(r->pItem);
            for (RyList::Node* c = row.First(); c != row.End(); c = c->pNext)
                cells.push_back(static_cast<BoCsvOut::Cell*>(c->pItem)->iValue);
            if (cells.size() < 5 || cells[2] < KaGameMessage::PlyrMoveBonusWorkerPick ||
                cells[2] > KaGameMessage::PlyrMoveEndTurn)
                continue;
            const std::size_t ints = cells.size() - 5 < 16 ? cells.size() - 5 : 16;
            stream += static_cast<char>(cells[2]);
            stream += static_cast<char>(ints);
            for (std::size_t i = 0; i < ints; ++i)
                for (int b = 0; b < 4; ++b)
                    stream += static_cast<char>((static_cast<std::uint32_t>(cells[5 + i]) >> (8 * b)) & 0xFFu);
            if (++inStream == kStreamMessages)
            {
                WriteAll(out + "/messages/seats" + std::to_string(seats) + "-part" + std::to_string(part++), stream);
                ++written;
                stream.clear();
                inStream = 0;
                if (part == 3)
                    break;
            }
        }
        if (!stream.empty())
        {
            WriteAll(out + "/messages/seats" + std::to_string(seats) + "-part" + std::to_string(part), stream);
            ++written;
        }
        KaGameGlobals::Deinit();
        KaGameState::SetPlayerMakers(nullptr, nullptr, nullptr);
    }
    std::system(("rm -rf " + root).c_str());
    std::printf("%d corpus files in %s\n", written, out.c_str());
    return 0;
}
