// Runs the real relay on 127.0.0.1 for one test, with its own database and, when asked, its own
// clock: through tools/relay's run-local.sh (PHP's built-in server) or run-hosted.sh (nginx +
// php-fpm).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <thread>

namespace nettest
{

enum class RelayHost
{
    Local,
    Hosted,
};

inline const char* RelayHostName(RelayHost host) { return host == RelayHost::Hosted ? "Hosted" : "Local"; }
inline void PrintTo(RelayHost host, std::ostream* os) { *os << RelayHostName(host); }

// Starts the relay and stops it when destroyed; its servers also end when the test process dies,
// so a crashed test leaves no server behind. PHP's built-in server takes a port the system picks;
// nginx a free one found first. With a manual clock the relay's time is Clock() (1000 s at the
// start), moved only by SetClock and Advance.
class RelayProcess
{
public:
    explicit RelayProcess(const std::map<std::string, std::string>& settings = {}, bool bManualClock = false,
                          RelayHost host = RelayHost::Local)
        : m_Host(host)
    {
        char dirTemplate[] = "/tmp/vorstal-relay-test-XXXXXX";
        m_sDir = ::mkdtemp(dirTemplate) ? dirTemplate : "/tmp";
        if (bManualClock)
        {
            m_sClockFile = m_sDir + "/clock";
            SetClock(1000.0);
        }
        for (int attempt = 0; attempt < 5 && m_Pid <= 0; ++attempt)
        {
            m_iPort = m_Host == RelayHost::Hosted ? FreePort() : 0;
            Start(settings);
            if (!WaitReady())
                Stop();
        }
    }

    ~RelayProcess()
    {
        Stop();
        const std::string cmd = "rm -rf '" + m_sDir + "'";
        if (m_sDir.rfind("/tmp/vorstal-relay-test-", 0) == 0)
            (void)::system(cmd.c_str());
    }

    // The relay reads its clock file at every request; the new time is written whole first.
    void SetClock(double seconds)
    {
        m_dClock = seconds;
        const std::string tmp = m_sClockFile + ".new";
        {
            std::ofstream out(tmp, std::ios::trunc);
            char text[64];
            std::snprintf(text, sizeof text, "%.6f", seconds);
            out << text;
        }
        std::rename(tmp.c_str(), m_sClockFile.c_str());
    }
    void Advance(double seconds) { SetClock(m_dClock + seconds); }
    double Clock() const { return m_dClock; }

    bool Running() const { return m_Pid > 0; }
    int Port() const { return m_iPort; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_iPort) + "/Vorstal.php"; }
    const std::string& Dir() const { return m_sDir; }
    std::string DbPath() const { return m_sDir + (m_Host == RelayHost::Hosted ? "/data" : "") + "/relay.sqlite"; }

private:
    // Binds to port 0 so the system picks a free port, then closes the socket again so that PHP
    // can bind to it.
    static int FreePort()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

    void Start(const std::map<std::string, std::string>& settings)
    {
        const std::string port = std::to_string(m_iPort);
        const std::string tools = std::string(VORSTAL_SOURCE_DIR) + "/tools/relay";
        const std::string db = DbPath();
        const pid_t parent = ::getpid();
        // The child must not write out the test's own buffered output.
        std::fflush(stdout);
        std::fflush(stderr);
        m_Pid = ::fork();
        if (m_Pid != 0)
            return;
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        // A group of its own, so that stopping it stops nginx and php-fpm as well.
        ::setpgid(0, 0);
        ::setenv("VORSTAL_RELAY_DB", db.c_str(), 1);
        // Faults and the clock file are read only by a relay under test.
        ::setenv("VORSTAL_RELAY_TEST", "1", 1);
        if (!m_sClockFile.empty())
            ::setenv("VORSTAL_RELAY_CLOCK", m_sClockFile.c_str(), 1);
        for (const auto& kv : settings)
            ::setenv(("VORSTAL_RELAY_" + kv.first).c_str(), kv.second.c_str(), 1);
        if (FILE* f = std::freopen(LogPath().c_str(), "w", stderr))
            (void)f;
        if (FILE* f = std::freopen("/dev/null", "w", stdout))
            (void)f;
        if (m_Host == RelayHost::Hosted)
            ::execl("/bin/sh", "sh", (tools + "/run-hosted.sh").c_str(), port.c_str(), m_sDir.c_str(),
                    static_cast<char*>(nullptr));
        else
            ::execl("/bin/sh", "sh", (tools + "/run-local.sh").c_str(), port.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }

    std::string LogPath() const { return m_sDir + "/php.log"; }

    // The port from PHP's line "... Development Server (http://127.0.0.1:<port>) started".
    int ReadPort() const
    {
        std::ifstream in(LogPath());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string mark = "(http://127.0.0.1:";
        const std::size_t at = text.find(mark);
        if (at == std::string::npos || text.find(") started", at) == std::string::npos)
            return 0;
        return std::atoi(text.c_str() + at + mark.size());
    }

    bool WaitReady()
    {
        const bool bPicked = m_iPort == 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            int status = 0;
            if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid)
            {
                m_Pid = -1;
                return false;
            }
            if (bPicked)
                m_iPort = ReadPort();
            if (m_iPort > 0)
            {
                int fd = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in addr{};
                addr.sin_family = AF_INET;
                addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                addr.sin_port = htons(static_cast<uint16_t>(m_iPort));
                const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
                ::close(fd);
                if (ok)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void Stop()
    {
        if (m_Pid <= 0)
            return;
        ::kill(m_Pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 300 && ::waitpid(m_Pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (::waitpid(m_Pid, &status, WNOHANG) == 0)
        {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, &status, 0);
        }
        // Whatever of the group outlived its leader.
        ::kill(-m_Pid, SIGKILL);
        m_Pid = -1;
    }

    RelayHost m_Host;
    std::string m_sDir;
    std::string m_sClockFile;
    double m_dClock = 0.0;
    int m_iPort = 0;
    pid_t m_Pid = -1;
};

} // namespace nettest
