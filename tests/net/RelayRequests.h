// Blocking requests to the real relay from a chosen loopback address (test code only; the game
// never blocks), and a stranger on another machine who keeps attacking one game while it runs.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace nettest
{

struct Answer
{
    long status = 0;
    std::string body;
    bool operator==(const Answer& o) const { return status == o.status && body == o.body; }
};

inline std::ostream& operator<<(std::ostream& os, const Answer& a) { return os << a.status << " '" << a.body << "'"; }

inline std::size_t GatherReply(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// One request: a POST when a body is given, from the loopback address pFrom when one is named.
inline Answer Call(const std::string& url, const char* postBody = nullptr, const char* pFrom = nullptr)
{
    Answer a;
    CURL* h = curl_easy_init();
    if (pFrom)
        curl_easy_setopt(h, CURLOPT_INTERFACE, pFrom);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &GatherReply);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &a.body);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, 10000L);
    if (postBody)
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, postBody);
    if (curl_easy_perform(h) == CURLE_OK)
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &a.status);
    curl_easy_cleanup(h);
    return a;
}

// From 127.0.0.2, while the game lives: in its lobby, the host's start and polls under the host's
// unconnected id; once it has started, connects and moves under made-up ids, the keep-alive under
// them, moves as the host's unconnected id and new games, about fifty requests a second (the relay
// under PHP's built-in server answers one request at a time). Counts the answers by status.
class RelayStranger
{
public:
    RelayStranger(const std::string& url, std::uint32_t serverId) : m_sUrl(url)
    {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", serverId);
        m_sServer = hex;
        m_Thread = std::thread([this] { Run(); });
    }
    ~RelayStranger() { Stop(); }

    void Stop()
    {
        m_bStop = true;
        if (m_Thread.joinable())
            m_Thread.join();
    }
    int Count(long status) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto found = m_Counts.find(status);
        return found == m_Counts.end() ? 0 : found->second;
    }
    int StartsTried() const { return m_iStarts; }

private:
    static constexpr const char* kFrom = "127.0.0.2";

    void Ask(const std::string& query, bool bPost)
    {
        const Answer a = bPost ? Call(m_sUrl, query.c_str(), kFrom) : Call(m_sUrl + "?" + query, nullptr, kFrom);
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Counts[a.status];
    }
    void Send(const std::string& client, int number, int type)
    {
        Ask("Operation=SendMessageToServer&ServerId=" + m_sServer + "&ClientId=" + client + "&Data=" + m_sServer +
                ":" + client + ":" + std::to_string(number) + ":" + std::to_string(type) + ":1:",
            true);
    }

    void Run()
    {
        for (int i = 0; !m_bStop; ++i)
        {
            const std::string status = Call(m_sUrl + "?Operation=GetServerStatus&ServerId=" + m_sServer, nullptr, kFrom).body;
            if (status == "ServerStatus=lobby")
            {
                Ask("Operation=SendMessageToServer&ServerId=" + m_sServer + "&ClientId=ffffffff&Data=" + m_sServer +
                        ":ffffffff:0:4:",
                    true);
                Ask("Operation=GetNextMessageForClient&ServerId=" + m_sServer + "&ClientId=ffffffff", false);
                ++m_iStarts;
            }
            else if (status == "ServerStatus=game_started")
            {
                char id[16];
                std::snprintf(id, sizeof id, "bad%03x", i % 16);
                Send(id, 0, 0);
                Send(id, 1 + i % 50, 27);
                Send("ffffffff", 1 + i, 27);
                Ask("Operation=GetKeepAliveStatus&ServerId=" + m_sServer + "&ClientId=" + id, false);
                std::snprintf(id, sizeof id, "d%x", i);
                if (i % 10 == 0)
                    Ask("Operation=GetNextMessageForServer&ServerId=" + std::string(id), false);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string m_sUrl;
    std::string m_sServer;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_iStarts{0};
    mutable std::mutex m_Mutex;
    std::map<long, int> m_Counts;
    std::thread m_Thread;
};

} // namespace nettest
