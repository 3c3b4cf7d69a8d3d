// A scripted HTTP server on 127.0.0.1 for the HTTP client's tests: records requests, plays replies.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest
{

// All fields stay empty when a connection closes or times out before its header is complete; such
// a request is still recorded and answered.
struct HttpRequest
{
    std::string method;
    std::string target; // path and query
    std::string body;
    std::string contentType;
};

// What the server answers one request with.
struct HttpReply
{
    // Not explicit, so a responder can return a bare status such as 404. The setters return the
    // object itself and can be chained onto it.
    HttpReply(int s = 200, std::string b = std::string()) : status(s), body(std::move(b)) {}
    HttpReply& Chunked(std::size_t bytes) { chunk = bytes; return *this; }
    HttpReply& Delayed(int ms) { delayMs = ms; return *this; }
    HttpReply& CutShort() { cutShort = true; return *this; }
    HttpReply& RedirectTo(std::string where) { location = std::move(where); return *this; }

    int status = 200;
    std::string body;
    // The body goes out in pieces of this many bytes (chunked encoding) when above 0.
    std::size_t chunk = 0;
    // Waits before answering.
    int delayMs = 0;
    // Announces the whole body but closes after half of it.
    bool cutShort = false;
    // A Location header (for redirects).
    std::string location;
};

// A loopback port that refuses connections for the object's life: bound, never listening, so no
// other process can take it between the test's choosing it and connecting to it.
class ClosedPort
{
public:
    // The address leaves the port at 0, so the system picks a free one at bind, and getsockname
    // then reads back which. The socket stays open until destruction to keep the port taken.
    ClosedPort()
    {
        m_iSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_iSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_iSocket, reinterpret_cast<sockaddr*>(&addr), &len);
        m_iPort = ntohs(addr.sin_port);
    }
    ~ClosedPort() { ::close(m_iSocket); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int Port() const { return m_iPort; }
    std::string Url(const std::string& scheme = "http") const
    {
        return scheme + "://127.0.0.1:" + std::to_string(m_iPort) + "/Vorstal.php";
    }

private:
    int m_iSocket = -1;
    int m_iPort = 0;
};

// Serves each connection on a thread of its own; the test thread pumps the client meanwhile.
class LoopbackHttpServer
{
public:
    using Responder = std::function<HttpReply(const HttpRequest&)>;

    // Listening starts before the thread does, so a client may connect as soon as the constructor
    // returns; its connection waits in the queue until accepted. The responder must stay usable
    // until the server is destroyed.
    explicit LoopbackHttpServer(Responder responder) : m_Responder(std::move(responder))
    {
        m_iListen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_iListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(m_iListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_iListen, 16);
        socklen_t len = sizeof addr;
        ::getsockname(m_iListen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_iPort = ntohs(addr.sin_port);
        m_Thread = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackHttpServer()
    {
        m_bStop = true;
        m_Thread.join();
        ::close(m_iListen);
        // Only the accept thread adds workers, so once it is joined this list can be walked
        // without a lock. A worker still waiting for its request can hold this up for about 5
        // seconds, plus any reply delay.
        for (std::thread& t : m_Workers)
            t.join();
    }

    int Port() const { return m_iPort; }
    std::string Url(const std::string& path = "/Vorstal.php") const
    {
        return "http://127.0.0.1:" + std::to_string(m_iPort) + path;
    }

    // Returns a copy made under the lock, since workers may add requests while the test looks at
    // the result.
    std::vector<HttpRequest> Requests()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }

private:
    void AcceptLoop()
    {
        while (!m_bStop)
        {
            // The 20 ms limit lets the loop notice m_bStop soon even when no client connects.
            pollfd p{m_iListen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            int fd = ::accept(m_iListen, nullptr, nullptr);
            if (fd >= 0)
                m_Workers.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // The name must be given in lower case. The search runs on a lowered copy, but the value is
    // cut from the original at the same position, so its case survives. The leading line break
    // keeps the name from matching inside another header's name or value.
    static std::string Header(const std::string& head, const std::string& name)
    {
        std::string lower = head;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string key = "\r\n" + name + ":";
        std::size_t at = lower.find(key);
        if (at == std::string::npos)
            return std::string();
        at += key.size();
        std::size_t end = head.find("\r\n", at);
        // The last header has no line break after it, because the head was cut at the blank line.
        // End is then npos, and substr stops at the end of the text.
        std::string value = head.substr(at, end - at);
        while (!value.empty() && value.front() == ' ')
            value.erase(value.begin());
        return value;
    }

    // Reads one request, records it, plays the reply and closes the connection.
    void Serve(int fd)
    {
        std::string data;
        char buf[4096];
        std::size_t headEnd = std::string::npos;
        // Bounds the wait for a client that never completes its request, so the worker can still
        // be joined.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::size_t need = 0;
        while (std::chrono::steady_clock::now() < deadline)
        {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            data.append(buf, static_cast<std::size_t>(n));
            // The search covers all data so far, so a blank line split between two reads is found.
            // With the head ending at 80 and a content length of 12, need is 80 + 4 + 12 = 96;
            // without that header the request ends at the blank line.
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos)
                need = headEnd + 4 + std::strtoul(Header(data.substr(0, headEnd), "content-length").c_str(), nullptr, 10);
            if (headEnd != std::string::npos && data.size() >= need)
                break;
        }
        HttpRequest req;
        if (headEnd != std::string::npos)
        {
            const std::string head = data.substr(0, headEnd);
            // In "POST /Vorstal.php HTTP/1.1" the spaces are at 4 and 17, so the target is the 12
            // characters from position 5.
            const std::size_t sp1 = head.find(' ');
            const std::size_t sp2 = head.find(' ', sp1 + 1);
            req.method = head.substr(0, sp1);
            req.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
            req.body = data.substr(headEnd + 4);
            req.contentType = Header(head, "content-type");
        }
        {
            // Recorded before the answer goes out, so a test that has the reply will also find the
            // request.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(req);
        }
        // Called outside the lock, so a responder may call Requests(). It runs on worker threads,
        // possibly several at once, and must guard any state it shares.
        const HttpReply reply = m_Responder(req);
        if (reply.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nConnection: close\r\n";
        if (!reply.location.empty())
            out += "Location: " + reply.location + "\r\n";
        if (reply.chunk > 0)
        {
            out += "Transfer-Encoding: chunked\r\n\r\n";
            Send(fd, out);
            // A body of 10 bytes in chunks of 4 goes out as 4, 4 and 2, each with its size in hex.
            // The pause helps the pieces reach the client separately. CutShort has no effect in
            // this branch.
            for (std::size_t at = 0; at < reply.body.size(); at += reply.chunk)
            {
                const std::string piece = reply.body.substr(at, reply.chunk);
                char size[32];
                std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                Send(fd, size + piece + "\r\n");
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
            }
            Send(fd, "0\r\n\r\n");
        }
        else
        {
            // The announced length is always the full one. With CutShort a body of 10 bytes sends
            // 5, and the close that follows leaves the client short.
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
            out += reply.cutShort ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
            Send(fd, out);
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    static void Send(int fd, const std::string& text)
    {
        std::size_t at = 0;
        while (at < text.size())
        {
            // One send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a
            // connection closed by the client into an error here instead of a SIGPIPE that would
            // end the test process.
            ssize_t n = ::send(fd, text.data() + at, text.size() - at, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            at += static_cast<std::size_t>(n);
        }
    }

    Responder m_Responder;
    int m_iListen = -1;
    int m_iPort = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
    std::vector<std::thread> m_Workers;
    // Guards m_Requests only.
    std::mutex m_Mutex;
    std::vector<HttpRequest> m_Requests;
};

// Pumps the HTTP client until the condition holds or the bounded wait ends.
template <class Pump, class Cond>
bool PumpUntil(Pump pump, Cond cond, int timeoutMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond())
    {
        // The condition is tested before the deadline, so one that already holds succeeds without
        // pumping, and the last pump is still followed by a test.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace nettest
