// Load generator for the relay: plays many online games at once as the game's own processes talk
// to it, and reports requests per second, latency and whether every message arrived.
//
// Each simulated process (a host runs the server and its own client, every other seat is a joining
// machine) has its own loopback address and keeps its own connection, and runs the game's poll
// cycle: ten steps, one per 1/60 s frame, at most one request at a time, the cycle halting while a
// request is out: 0 the server's queue (host), 1 the client's queue, 2 one send to the server,
// 3 one send to a client (host), 6 the game-started status (host, once), 7 the connect message
// (once), 8 the keep-alive (every 5 s). A game connects, takes its seats and starts as the game
// does; then one seat moves every 3 s and the server tells every client.
//
// Usage: relay_load [--url U] [--two N] [--five N] [--seconds S] [--ramp S] [--warmup S]
//                   [--drain S] [--first-address A] [--threads N]
//   --url       the relay (http://127.0.0.1:8080/Vorstal.php)
//   --two/five  concurrent two-seat and five-seat games (100 and 0)
//   --seconds   the measured time (60), after --ramp (5) for the games to start and --warmup (10)
//   --drain     at most this many seconds of polling without moves at the end, until every
//               message has arrived (30)
//   --first-address  the first of the loopback addresses (127.1.0.1; each thread takes the next
//               65,536)
//   --threads   the generator's threads, each with its share of the games (4)
// Exit status 0 when no message was lost and no request failed, 1 otherwise.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "KaGameMessage.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kKeepAlive = 5.0;
constexpr double kMoveEvery = 3.0;
// The joining machine's look-up of the game, and how many frames apart it is asked again.
constexpr int kStepLookUp = 100;
constexpr int kLookUpEvery = 30;
constexpr std::uint32_t kAllClients = KaGameMessage::kAllClients;
// The game's message kinds that the simulation sends.
enum Kind
{
    CliConnect = KaGameMessage::CliConnect,
    SvrCommandAddCli = KaGameMessage::SvrCommandAddCli,
    CliRequestsSeat = KaGameMessage::CliRequestsSeat,
    SvrCommandSeatAssignment = KaGameMessage::SvrCommandSeatAssignment,
    CliStartGame = KaGameMessage::CliStartGame,
    SvrCommandNewGame = KaGameMessage::SvrCommandNewGame,
    SvrCommandPlyrTakeTurn = KaGameMessage::SvrCommandPlyrTakeTurn,
    PlyrMoveEndTurn = KaGameMessage::PlyrMoveEndTurn,
};

struct Message
{
    std::uint32_t server = 0;
    std::uint32_t client = 0;
    int number = 0;
    int kind = 0;
    std::vector<int> ints;

    std::string Text() const
    {
        char head[64];
        std::snprintf(head, sizeof head, "%x:%x:%d:%d:", server, client, number, kind);
        std::string text = head;
        for (int i : ints)
            text += std::to_string(i) + ":";
        return text;
    }
};

bool Parse(const std::string& body, const char* key, Message& m)
{
    const std::size_t keyLength = std::strlen(key);
    if (body.compare(0, keyLength, key) != 0 || body.size() <= keyLength || body[keyLength] != ':')
        return false;
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t i = keyLength + 1; i < body.size(); ++i)
    {
        if (body[i] == ':')
        {
            fields.push_back(field);
            field.clear();
        }
        else
            field += body[i];
    }
    if (fields.size() < 4)
        return false;
    m.server = static_cast<std::uint32_t>(std::strtoul(fields[0].c_str(), nullptr, 16));
    m.client = static_cast<std::uint32_t>(std::strtoul(fields[1].c_str(), nullptr, 16));
    m.number = std::atoi(fields[2].c_str());
    m.kind = std::atoi(fields[3].c_str());
    m.ints.clear();
    for (std::size_t i = 4; i < fields.size(); ++i)
        m.ints.push_back(std::atoi(fields[i].c_str()));
    return true;
}

struct Stats
{
    bool measuring = false;
    long requests = 0;
    long requestsAll = 0; // from the first request to the last, ramp and drain included
    long failed = 0;
    std::map<long, long> failures; // HTTP status (0: no answer) -> count
    std::vector<float> latencyMs;
    long framesLate = 0;
    long frames = 0;
};

struct Game;

struct Process
{
    Game* game = nullptr;
    bool host = false;
    std::uint32_t clientId = 0;
    std::string address;
    CURL* easy = nullptr;
    std::string reply;
    std::string body;
    std::string url;
    bool inFlight = false;
    Clock::time_point sentAt;
    int step = 0;
    double keepAlive = 0.0;
    bool connectAsked = false;
    // What the request in flight was: 2 and 3 keep their message until the relay took it.
    int flightStep = -1;
    std::deque<Message> toServer;
    std::deque<Message> toClient;
    int lastSent = -1;
    bool answered = false;
    // A joining machine first asks, as the game-name window does, until the game is in its lobby.
    bool lobbySeen = false;
    int lookUpWait = 0;
    bool connectQueued = false;
    bool seatAsked = false;
    std::set<int> seen; // numbers taken from this client's queue
    std::set<std::pair<std::uint32_t, int>> serverSeen; // (client, number) taken by the host's server
};

struct Game
{
    std::uint32_t serverId = 0;
    int seats = 2;
    std::vector<Process*> procs; // procs[0] is the host
    // The host's server: clients it knows, its numbering per client, the seats given.
    std::vector<std::uint32_t> known;
    std::map<std::uint32_t, int> nextToClient;
    int seatsGiven = 0;
    bool startSent = false;
    bool started = false;
    bool statusToPost = false;
    double nextMove = 0.0;
    int turn = 0;
};

struct Totals
{
    long sentToServer = 0, sentToClient = 0;
    long takenByServer = 0, takenByClients = 0;
    long duplicates = 0;
};

class Load
{
public:
    Load(std::string url, int two, int five, std::uint32_t firstAddress, std::uint32_t seed)
        : m_sUrl(std::move(url)), m_Rng(seed)
    {
        m_pMulti = curl_multi_init();
        const int games = two + five;
        m_Games.resize(static_cast<std::size_t>(games));
        const std::uint32_t base = m_Rng();
        std::uint32_t address = firstAddress;
        for (int g = 0; g < games; ++g)
        {
            Game& game = m_Games[static_cast<std::size_t>(g)];
            game.serverId = (base + static_cast<std::uint32_t>(g) * 2654435761u) | 1u;
            game.seats = g < two ? 2 : 5;
            for (int s = 0; s < game.seats; ++s)
            {
                auto* p = new Process;
                p->game = &game;
                p->host = s == 0;
                p->lobbySeen = p->host;
                do
                    p->clientId = m_Rng();
                while (p->clientId == 0 || p->clientId == kAllClients);
                in_addr a{};
                a.s_addr = htonl(address++);
                p->address = std::string("host!") + inet_ntoa(a);
                p->easy = curl_easy_init();
                game.procs.push_back(p);
                m_Procs.push_back(p);
            }
        }
        curl_multi_setopt(m_pMulti, CURLMOPT_MAXCONNECTS, static_cast<long>(m_Procs.size() * 2 + 16));
    }

    ~Load()
    {
        for (Process* p : m_Procs)
        {
            if (p->inFlight)
                curl_multi_remove_handle(m_pMulti, p->easy);
            curl_easy_cleanup(p->easy);
            delete p;
        }
        curl_multi_cleanup(m_pMulti);
    }

    // Runs the whole load: ramp (games start spread over it), warm-up, measured time, drain.
    void Run(Clock::time_point start, double ramp, double warmup, double seconds, double drain)
    {
        m_Start = start;
        const double measureFrom = ramp + warmup;
        const double movesUntil = measureFrom + seconds;
        const double end = movesUntil + drain;
        using Item = std::pair<double, std::size_t>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> frames;
        // A process's frames begin when its game starts, each process at its own phase.
        std::uniform_real_distribution<double> phase(0.0, kFrame);
        for (std::size_t g = 0; g < m_Games.size(); ++g)
        {
            const double startAt = ramp * static_cast<double>(g) / static_cast<double>(m_Games.size());
            m_Games[g].nextMove = startAt + kMoveEvery;
        }
        for (std::size_t i = 0; i < m_Procs.size(); ++i)
        {
            const std::size_t g = static_cast<std::size_t>(m_Procs[i]->game - m_Games.data());
            frames.push({ramp * static_cast<double>(g) / static_cast<double>(m_Games.size()) + phase(m_Rng), i});
        }
        bool measuring = false;
        while (true)
        {
            const double now = Now();
            if (!measuring && now >= measureFrom)
            {
                measuring = m_Stats.measuring = true;
                m_MeasureStart = Clock::now();
                getrusage(RUSAGE_THREAD, &m_UsageStart);
            }
            if (measuring && m_Stats.measuring && now >= movesUntil)
            {
                m_Stats.measuring = false;
                m_MeasureEnd = Clock::now();
                getrusage(RUSAGE_THREAD, &m_UsageEnd);
            }
            // The drain ends early once every message has arrived.
            if (now >= end || (now >= movesUntil && Delivered()))
                break;
            m_bMoves = now < movesUntil;
            // Frames due within half a millisecond run now: the wait below counts whole ones.
            while (!frames.empty() && frames.top().first <= now + 0.0005)
            {
                auto [due, i] = frames.top();
                frames.pop();
                if (m_Stats.measuring)
                {
                    ++m_Stats.frames;
                    if (now - due > kFrame)
                        ++m_Stats.framesLate;
                }
                Frame(*m_Procs[i], now);
                // Frames keep their grid; a generator that fell behind skips the frames it missed.
                double next = due + kFrame;
                if (next < now)
                    next = now + kFrame - std::fmod(now - due, kFrame);
                frames.push({next, i});
            }
            const double wait = frames.empty() ? 0.01 : std::max(0.0, frames.top().first - Now());
            int fds = 0;
            curl_multi_poll(m_pMulti, nullptr, 0, static_cast<int>(std::ceil(wait * 1000.0)), &fds);
            int running = 0;
            curl_multi_perform(m_pMulti, &running);
            Collect();
        }
    }

    // The figures of all the generator's threads together.
    static void Report(const std::vector<const Load*>& loads, double seconds)
    {
        const Load& first = *loads.front();
        const double measured = std::chrono::duration<double>(first.m_MeasureEnd - first.m_MeasureStart).count();
        std::vector<float> lat;
        Stats all;
        Totals t;
        int two = 0, five = 0, started = 0;
        std::size_t procs = 0;
        double cpu = 0.0;
        auto secondsOf = [](const timeval& v) { return v.tv_sec + v.tv_usec / 1e6; };
        for (const Load* l : loads)
        {
            lat.insert(lat.end(), l->m_Stats.latencyMs.begin(), l->m_Stats.latencyMs.end());
            all.requests += l->m_Stats.requests;
            all.requestsAll += l->m_Stats.requestsAll;
            all.failed += l->m_Stats.failed;
            for (const auto& f : l->m_Stats.failures)
                all.failures[f.first] += f.second;
            all.frames += l->m_Stats.frames;
            all.framesLate += l->m_Stats.framesLate;
            t.sentToServer += l->m_Totals.sentToServer;
            t.sentToClient += l->m_Totals.sentToClient;
            t.takenByServer += l->m_Totals.takenByServer;
            t.takenByClients += l->m_Totals.takenByClients;
            t.duplicates += l->m_Totals.duplicates;
            for (const Game& g : l->m_Games)
            {
                (g.seats == 2 ? two : five)++;
                started += g.started;
            }
            procs += l->m_Procs.size();
            cpu += secondsOf(l->m_UsageEnd.ru_utime) - secondsOf(l->m_UsageStart.ru_utime) +
                   secondsOf(l->m_UsageEnd.ru_stime) - secondsOf(l->m_UsageStart.ru_stime);
        }
        std::sort(lat.begin(), lat.end());
        auto pct = [&](double p) {
            return lat.empty() ? 0.0
                               : static_cast<double>(lat[std::min(lat.size() - 1, static_cast<std::size_t>(p * lat.size()))]);
        };
        std::printf("relay %s\n", first.m_sUrl.c_str());
        std::printf("games %d two-seat + %d five-seat (%zu processes, %zu threads), %d started; measured %.1f s "
                    "(asked %.0f)\n",
                    two, five, procs, loads.size(), started, measured, seconds);
        std::printf("requests %ld = %.0f/s (%ld in the whole run); failed %ld", all.requests, all.requests / measured,
                    all.requestsAll, all.failed);
        for (const auto& f : all.failures)
            std::printf(" [%ld: %ld]", f.first, f.second);
        std::printf("\nlatency ms p50 %.1f  p90 %.1f  p99 %.1f  max %.1f\n", pct(0.50), pct(0.90), pct(0.99),
                    lat.empty() ? 0.0 : static_cast<double>(lat.back()));
        const long sent = t.sentToServer + t.sentToClient;
        const long taken = t.takenByServer + t.takenByClients;
        std::printf("messages sent %ld (to server %ld, to clients %ld), received %ld (server %ld, clients %ld), "
                    "undelivered at the end %ld, repeats dropped %ld\n",
                    sent, t.sentToServer, t.sentToClient, taken, t.takenByServer, t.takenByClients, sent - taken,
                    t.duplicates);
        std::printf("generator: frames late %.2f%%, cpu %.0f%% of one core\n",
                    all.frames ? 100.0 * all.framesLate / all.frames : 0.0, 100.0 * cpu / measured);
    }

    bool Delivered() const
    {
        return m_Totals.sentToServer + m_Totals.sentToClient == m_Totals.takenByServer + m_Totals.takenByClients;
    }
    bool Clean() const { return m_Stats.failed == 0 && Delivered(); }

private:
    double Now() const { return std::chrono::duration<double>(Clock::now() - m_Start).count(); }

    void Frame(Process& p, double now)
    {
        p.keepAlive += kFrame;
        Game& g = *p.game;
        if (!p.lobbySeen)
        {
            if (!p.inFlight && --p.lookUpWait <= 0)
            {
                p.lookUpWait = kLookUpEvery;
                Get(p, kStepLookUp, "Operation=GetServerStatus&ServerId=" + Hex(g.serverId));
            }
            return;
        }
        if (!p.connectQueued)
        {
            p.connectQueued = true;
            Queue(p, CliConnect, {});
        }
        if (p.host)
            HostServerWork(g, now);
        if (p.inFlight)
            return;
        const int step = p.step;
        p.step = (p.step + 1) % 10;
        char query[160];
        switch (step)
        {
        case 0:
            if (p.host)
            {
                std::snprintf(query, sizeof query, "Operation=GetNextMessageForServer&ServerId=%x", g.serverId);
                Get(p, step, query);
            }
            break;
        case 1:
            std::snprintf(query, sizeof query, "Operation=GetNextMessageForClient&ServerId=%x&ClientId=%x", g.serverId,
                          p.clientId);
            Get(p, step, query);
            break;
        case 2:
            if (!p.toServer.empty())
            {
                const Message& m = p.toServer.front();
                Post(p, step, "Operation=SendMessageToServer&ServerId=" + Hex(m.server) + "&ClientId=" + Hex(m.client) +
                                  "&Data=" + m.Text());
            }
            break;
        case 3:
            if (p.host && !p.toClient.empty())
            {
                const Message& m = p.toClient.front();
                Post(p, step, "Operation=SendMessageToClient&ServerId=" + Hex(m.server) + "&ClientId=" + Hex(m.client) +
                                  "&Data=" + m.Text());
            }
            break;
        case 6:
            if (p.host && g.statusToPost)
            {
                g.statusToPost = false;
                Post(p, step, "Operation=PostNewServerStatus&ServerId=" + Hex(g.serverId) + "&Data=game_started");
            }
            break;
        case 7:
            if (!p.connectAsked)
            {
                p.connectAsked = true;
                Get(p, step, "Operation=GetWebServersOnConnectMessage");
            }
            break;
        case 8:
            if (p.keepAlive > kKeepAlive)
            {
                p.keepAlive -= kKeepAlive;
                std::snprintf(query, sizeof query, "Operation=GetKeepAliveStatus&ServerId=%x&ClientId=%x", g.serverId,
                              p.clientId);
                Get(p, step, query);
            }
            break;
        default:
            break;
        }
        if (step == 1 && !p.seatAsked && p.answered)
        {
            p.seatAsked = true;
            Queue(p, CliRequestsSeat, {1, 2});
        }
    }

    // The server's own turn of the host's frame: the start once every seat is given, and the moves.
    void HostServerWork(Game& g, double now)
    {
        Process& host = *g.procs[0];
        if (!g.startSent && g.seatsGiven == g.seats)
        {
            g.startSent = true;
            Message start;
            start.server = g.serverId;
            start.client = kAllClients;
            start.kind = CliStartGame;
            host.toServer.push_back(start);
            ++m_Totals.sentToServer;
        }
        if (g.started && m_bMoves && now >= g.nextMove)
        {
            g.nextMove += kMoveEvery;
            Process& mover = *g.procs[static_cast<std::size_t>(g.turn % g.seats)];
            Queue(mover, PlyrMoveEndTurn, {g.turn % g.seats});
            ++g.turn;
        }
    }

    void Queue(Process& p, int kind, std::vector<int> ints)
    {
        Message m;
        m.server = p.game->serverId;
        m.client = p.clientId;
        m.number = ++p.lastSent;
        m.kind = kind;
        m.ints = std::move(ints);
        p.toServer.push_back(m);
        ++m_Totals.sentToServer;
    }

    // The host's server answers what it took: a connection with the client list, a seat request
    // with the seat, the start with the new game, a move with the next turn; to every client it knows.
    void ServerTakes(Game& g, const Message& m)
    {
        std::vector<std::pair<int, std::vector<int>>> out;
        switch (m.kind)
        {
        case CliConnect:
            if (std::find(g.known.begin(), g.known.end(), m.client) == g.known.end())
                g.known.push_back(m.client);
            out.push_back({SvrCommandAddCli, {static_cast<int>(m.client)}});
            break;
        case CliRequestsSeat:
            out.push_back({SvrCommandSeatAssignment, {static_cast<int>(m.client), 1, g.seatsGiven++}});
            break;
        case CliStartGame:
            g.started = true;
            g.statusToPost = true;
            out.push_back({SvrCommandNewGame, {g.seats}});
            break;
        case PlyrMoveEndTurn:
            out.push_back({SvrCommandPlyrTakeTurn, {(m.ints.empty() ? 0 : m.ints[0] + 1) % g.seats}});
            break;
        default:
            break;
        }
        Process& host = *g.procs[0];
        for (const auto& [kind, ints] : out)
            for (std::uint32_t client : g.known)
            {
                Message c;
                c.server = g.serverId;
                c.client = client;
                c.number = g.nextToClient[client]++;
                c.kind = kind;
                c.ints = ints;
                host.toClient.push_back(c);
                ++m_Totals.sentToClient;
            }
    }

    static std::string Hex(std::uint32_t v)
    {
        char t[16];
        std::snprintf(t, sizeof t, "%x", v);
        return t;
    }

    static std::size_t Gather(char* data, std::size_t size, std::size_t count, void* user)
    {
        static_cast<Process*>(user)->reply.append(data, size * count);
        return size * count;
    }

    void Setup(Process& p, int step)
    {
        curl_easy_reset(p.easy);
        curl_easy_setopt(p.easy, CURLOPT_INTERFACE, p.address.c_str());
        curl_easy_setopt(p.easy, CURLOPT_WRITEFUNCTION, &Gather);
        curl_easy_setopt(p.easy, CURLOPT_WRITEDATA, &p);
        curl_easy_setopt(p.easy, CURLOPT_PRIVATE, &p);
        curl_easy_setopt(p.easy, CURLOPT_TIMEOUT_MS, 15000L);
        curl_easy_setopt(p.easy, CURLOPT_NOSIGNAL, 1L);
        p.reply.clear();
        p.flightStep = step;
        p.inFlight = true;
        p.sentAt = Clock::now();
    }

    void Get(Process& p, int step, const std::string& query)
    {
        Setup(p, step);
        p.url = m_sUrl + "?" + query;
        curl_easy_setopt(p.easy, CURLOPT_URL, p.url.c_str());
        curl_multi_add_handle(m_pMulti, p.easy);
    }

    void Post(Process& p, int step, const std::string& body)
    {
        Setup(p, step);
        p.body = body;
        curl_easy_setopt(p.easy, CURLOPT_URL, m_sUrl.c_str());
        curl_easy_setopt(p.easy, CURLOPT_POSTFIELDS, p.body.c_str());
        curl_easy_setopt(p.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(p.body.size()));
        curl_multi_add_handle(m_pMulti, p.easy);
    }

    void Collect()
    {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m_pMulti, &left))
        {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Process* p = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&p));
            long status = 0;
            if (msg->data.result == CURLE_OK)
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            curl_multi_remove_handle(m_pMulti, msg->easy_handle);
            p->inFlight = false;
            const float ms = std::chrono::duration<float, std::milli>(Clock::now() - p->sentAt).count();
            ++m_Stats.requestsAll;
            if (m_Stats.measuring)
            {
                ++m_Stats.requests;
                m_Stats.latencyMs.push_back(ms);
            }
            if (status != 200)
            {
                // Counted whenever it happens: a failure in the ramp or the drain matters too.
                ++m_Stats.failed;
                ++m_Stats.failures[status];
                if (m_Stats.failed <= 5)
                    std::fprintf(stderr, "step %d: HTTP %ld (curl %d) %s\n", p->flightStep, status,
                                 static_cast<int>(msg->data.result), p->reply.substr(0, p->reply.find('\n')).substr(0, 80).c_str());
                continue; // a send stays queued and goes again next cycle
            }
            Replied(*p);
        }
    }

    void Replied(Process& p)
    {
        Game& g = *p.game;
        Message m;
        switch (p.flightStep)
        {
        case 0:
            if (Parse(p.reply, "NextMessageForServer", m))
            {
                if (p.serverSeen.insert({m.client, m.number}).second)
                {
                    ++m_Totals.takenByServer;
                    ServerTakes(g, m);
                }
                else
                    ++m_Totals.duplicates;
            }
            break;
        case 1:
            if (Parse(p.reply, "NextMessageForClient", m))
            {
                if (p.seen.insert(m.number).second)
                {
                    ++m_Totals.takenByClients;
                    p.answered = true;
                }
                else
                    ++m_Totals.duplicates;
            }
            break;
        case 2:
            p.toServer.pop_front();
            break;
        case kStepLookUp:
            if (p.reply == "ServerStatus=lobby")
            {
                p.lobbySeen = true;
                p.keepAlive = 0.0;
            }
            break;
        case 3:
            p.toClient.pop_front();
            break;
        default:
            break;
        }
    }

    std::string m_sUrl;
    std::mt19937 m_Rng;
    CURLM* m_pMulti = nullptr;
    std::vector<Game> m_Games;
    std::vector<Process*> m_Procs;
    Clock::time_point m_Start, m_MeasureStart, m_MeasureEnd;
    rusage m_UsageStart{}, m_UsageEnd{};
    Stats m_Stats;
    Totals m_Totals;
    bool m_bMoves = true;
};

} // namespace

int main(int argc, char** argv)
{
    std::string url = "http://127.0.0.1:8080/Vorstal.php";
    int two = 100, five = 0;
    double seconds = 60, ramp = 5, warmup = 10, drain = 30;
    std::string first = "127.1.0.1";
    int threads = 4;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string a = argv[i];
        const char* v = argv[i + 1];
        if (a == "--url")
            url = v;
        else if (a == "--two")
            two = std::atoi(v);
        else if (a == "--five")
            five = std::atoi(v);
        else if (a == "--seconds")
            seconds = std::atof(v);
        else if (a == "--ramp")
            ramp = std::atof(v);
        else if (a == "--warmup")
            warmup = std::atof(v);
        else if (a == "--drain")
            drain = std::atof(v);
        else if (a == "--first-address")
            first = v;
        else if (a == "--threads")
            threads = std::atoi(v);
        else
        {
            std::fprintf(stderr, "relay_load: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    in_addr firstAddress{};
    if (inet_aton(first.c_str(), &firstAddress) == 0 || two < 0 || five < 0 || two + five == 0 || seconds <= 0 || threads < 1)
    {
        std::fprintf(stderr, "usage: relay_load [--url U] [--two N] [--five N] [--seconds S] [--ramp S] [--warmup S] "
                             "[--drain S] [--first-address A] [--threads N]\n");
        return 2;
    }
    // Every process keeps a connection open.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max)
    {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    curl_global_init(CURL_GLOBAL_ALL);
    // Games are dealt to the threads in turn; each thread has its own block of addresses.
    std::vector<std::unique_ptr<Load>> loads;
    const std::uint32_t seed = static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
    for (int i = 0; i < threads; ++i)
    {
        const int myTwo = two / threads + (i < two % threads);
        const int myFive = five / threads + (i < five % threads);
        if (myTwo + myFive > 0)
            loads.push_back(std::make_unique<Load>(url, myTwo, myFive,
                                                   ntohl(firstAddress.s_addr) + static_cast<std::uint32_t>(i) * 0x10000u,
                                                   seed + static_cast<std::uint32_t>(i) * 7919u));
    }
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> running;
    for (auto& l : loads)
        running.emplace_back([&, p = l.get()] { p->Run(start, ramp, warmup, seconds, drain); });
    for (std::thread& t : running)
        t.join();
    std::vector<const Load*> all;
    bool clean = true;
    for (auto& l : loads)
    {
        all.push_back(l.get());
        clean = clean && l->Clean();
    }
    Load::Report(all, seconds);
    loads.clear();
    curl_global_cleanup();
    return clean ? 0 : 1;
}
