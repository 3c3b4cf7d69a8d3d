// The real game on an X server of its own: its window, its title, and a clean exit when the
// window is closed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
constexpr const char* kTitle = "The Vorstal Project";
// Generous limits for a loaded machine; they only stop a hung game from hanging the run.
constexpr auto kWindowWait = std::chrono::seconds(30);
constexpr auto kExitWait = std::chrono::seconds(30);

// The output of a shell command, trailing line feeds dropped.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// A private Xvfb server, so that the game's window neither takes nor gets the input of other
// windowed tests that share the test run's display.
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_Pid = fork();
        if (m_Pid == 0)
        {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd p = {fds[0], POLLIN, 0};
        char c = 0;
        while (m_Pid > 0 && poll(&p, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            m_Name = ":" + number;
    }
    ~PrivateDisplay()
    {
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    // ":N", or "" when the server did not start.
    const std::string& Name() const { return m_Name; }

private:
    pid_t m_Pid = -1;
    std::string m_Name;
};

// A copy of the build's data folder whose user settings file the test writes.
class ScratchResources
{
public:
    explicit ScratchResources(const std::string& settings)
    {
        m_Root = fs::temp_directory_path() / ("vorstal-process-" + std::to_string(getpid()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root / "Ini");
        const fs::path shipped(VORSTAL_RESOURCES_DIR);
        if (fs::exists(shipped))
            for (const auto& entry : fs::directory_iterator(shipped))
                if (entry.path().filename() != "Ini")
                    fs::create_directory_symlink(entry.path(), m_Root / entry.path().filename());
        for (const char* layer : {"_First.ini", "_Local.ini"})
            if (fs::exists(shipped / "Ini" / layer))
                fs::copy_file(shipped / "Ini" / layer, m_Root / "Ini" / layer);
        std::ofstream(m_Root / "Ini" / "Settings.ini") << settings;
    }
    ~ScratchResources() { fs::remove_all(m_Root); }
    std::string Path() const { return m_Root.string(); }

private:
    fs::path m_Root;
};

// The game process, started with extra environment variables; killed if a test leaves it running.
class GameProcess
{
public:
    GameProcess(const std::vector<std::string>& extraEnv)
    {
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "XAUTHORITY=", 11) != 0)
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& s : env)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(VORSTAL_EXE), nullptr};
        if (posix_spawn(&m_Pid, VORSTAL_EXE, nullptr, nullptr, argv, envp.data()) != 0)
            m_Pid = -1;
    }
    ~GameProcess()
    {
        if (m_Pid > 0 && !m_bExited)
        {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    pid_t Pid() const { return m_Pid; }

    // The exit status, or -1 when the process did not end normally in time.
    int WaitForExit()
    {
        const auto deadline = std::chrono::steady_clock::now() + kExitWait;
        while (std::chrono::steady_clock::now() < deadline)
        {
            int status = 0;
            if (waitpid(m_Pid, &status, WNOHANG) == m_Pid)
            {
                m_bExited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

private:
    pid_t m_Pid = -1;
    bool m_bExited = false;
};

// The id of the game's window found by its title and process, or "" after the wait.
std::string FindWindow(const std::string& display, pid_t pid)
{
    const std::string command = "DISPLAY=" + display + " xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                " --name '^" + kTitle + "$' 2>/dev/null | head -n 1";
    const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
    while (std::chrono::steady_clock::now() < deadline)
    {
        const std::string id = Output(command);
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

struct WindowCase
{
    const char* settings;
    const char* geometry; // as xdotool prints it
};

class GameWindow : public ::testing::TestWithParam<WindowCase>
{
protected:
    void SetUp() override
    {
        if (Output("command -v xdotool").empty() || Output("command -v Xvfb").empty())
            GTEST_SKIP() << "needs xdotool and Xvfb";
    }
};
} // namespace

TEST_P(GameWindow, OpensTitledAndSizedAndExitsCleanlyWhenClosed)
{
    const WindowCase& c = GetParam();
    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const std::string on = "DISPLAY=" + display.Name() + " ";
    ScratchResources resources(c.settings);
    GameProcess game({"DISPLAY=" + display.Name(), "VORSTAL_RESOURCES=" + resources.Path(), "SDL_DISPLAY_USABLE_BOUNDS=0,0,1280,1024",
                      "SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(game.Pid(), 0) << "cannot start " << VORSTAL_EXE;

    const std::string window = FindWindow(display.Name(), game.Pid());
    ASSERT_FALSE(window.empty()) << "no window titled \"" << kTitle << "\" appeared";
    EXPECT_EQ(Output(on + "xdotool getwindowname " + window), kTitle);
    EXPECT_NE(Output(on + "xdotool getwindowgeometry " + window).find(std::string("Geometry: ") + c.geometry),
              std::string::npos)
        << Output(on + "xdotool getwindowgeometry " + window);

    ASSERT_EQ(std::system((on + VORSTAL_CLOSE_WINDOW + " " + window).c_str()), 0);
    EXPECT_EQ(game.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameWindow,
                         ::testing::Values(WindowCase{"SkipToState Credits\niResolution 1023 767\n", "1020x764"},
                                           WindowCase{"SkipToState Tutorial\niResolution 5000 5000\n", "1272x992"},
                                           WindowCase{"iResolution 200 600\n", "480x600"}));
