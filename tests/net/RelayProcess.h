// Runs the real relay under PHP's built-in server on 127.0.0.1 for one test, with its own database
// and, when asked, its own clock.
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
#include <string>
#include <thread>

namespace nettest
{

// Starts `php -S` on a port the system picks and stops it when destroyed; the child also ends
// when the test process dies, so a crashed test leaves no server behind. With a manual clock the
// relay's time is Clock() (1000 s at the start), moved only by SetClock and Advance.
class RelayProcess
{
public:
    explicit RelayProcess(const std::map<std::string, std::string>& settings = {}, bool bManualClock = false)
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

private:
    void Start(const std::map<std::string, std::string>& settings)
    {
        // Port 0: the system picks a free port, which the server names in its first line.
        const std::string address = "127.0.0.1:0";
        const std::string root = std::string(VORSTAL_SOURCE_DIR) + "/tools/relay";
        const std::string db = m_sDir + "/relay.sqlite";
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
        ::execlp("php", "php", "-S", address.c_str(), "-t", root.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }

    std::string LogPath() const { return m_sDir + "/php.log"; }

    // The port from the server's line "... Development Server (http://127.0.0.1:<port>) started".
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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            int status = 0;
            if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid)
            {
                m_Pid = -1;
                return false;
            }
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
        for (int i = 0; i < 200 && ::waitpid(m_Pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (::waitpid(m_Pid, &status, WNOHANG) == 0)
        {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, &status, 0);
        }
        m_Pid = -1;
    }

    std::string m_sDir;
    std::string m_sClockFile;
    double m_dClock = 0.0;
    int m_iPort = 0;
    pid_t m_Pid = -1;
};

} // namespace nettest
