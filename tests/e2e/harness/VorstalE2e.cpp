// End-to-end test harness: private display, scratch folders, the game process and its output,
// xdotool input and window screenshots.
#include "VorstalE2e.h"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include "../../support/NeededTool.h"

// Runs the real game as a child process on its own Xvfb display and lets a test steer it from
// outside. Game::Start writes the settings, opens the display, spawns the game and finds its
// window, and each step needs the one before it. From then on a test works in a loop: input goes
// out through xdotool, and the answer comes back either as printed lines, which a reader thread
// collects in OutputBuffer, or as window pixels read through Xlib. Positions are given in design
// units and converted to window pixels at the last moment. Waits poll against a deadline stretched
// by Patience, and most failures leave a text that Game::Error joins with the game's output.
extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace e2e
{
namespace
{
// Must equal the window's title exactly, since FindWindow anchors the search at both ends.
constexpr const char* kTitle = "The Vorstal Project";
// What the harness tells about a failure: this much of the game's output, from its end.
constexpr std::size_t kOutputTail = 4000;

Clock::time_point DeadlineAfter(double seconds)
{
    // Patience stretches the time here, so callers pass plain seconds: 2 seconds become 2000 ms,
    // or 10000 ms in a sanitized build. The steady clock keeps a deadline unaffected by changes of
    // the system time.
    return Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * Patience() * 1000.0));
}

// The inherited environment less the display variables, then the entries, each replacing an
// inherited one of the same name.
std::vector<std::string> Environment(const std::vector<std::string>& entries)
{
    // An entry without '=' counts as a name as a whole, because find then gives npos and substr
    // takes everything.
    auto name = [](const std::string& e) { return e.substr(0, e.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry(*e);
        const std::string n = name(entry);
        // Dropped even when no entry replaces them, so a program started without a DISPLAY entry
        // cannot reach the display the tests were launched from.
        if (n == "DISPLAY" || n == "XAUTHORITY" || n == "WAYLAND_DISPLAY")
            continue;
        if (std::none_of(entries.begin(), entries.end(), [&](const std::string& x) { return name(x) == n; }))
            env.push_back(entry);
    }
    for (const std::string& entry : entries)
    {
        // Also removes an earlier entry of the same list, so the last one wins: "A=1" followed by
        // "A=2" leaves only "A=2". StartGame relies on this to let a test override its defaults.
        env.erase(std::remove_if(env.begin(), env.end(), [&](const std::string& x) { return name(x) == name(entry); }),
                  env.end());
        env.push_back(entry);
    }
    return env;
}

// The null-terminated pointer array that exec expects. The pointers lead into the strings' own
// buffers, so the vector must outlive the array and stay unchanged while it is used.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Starts the program (looked up in PATH) with the environment; its standard output goes to
// outFd (and its error too when errToOut), or to /dev/null for -1. The child gets the signal when
// the test process dies, so a crashed test leaves no server or game behind. The pid, or -1.
pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> env, int outFd, bool errToOut,
            const fs::path& cwd = {}, int deathSignal = SIGKILL)
{
    // Everything that allocates is done before the fork. In the child another thread's lock on the
    // heap could stay held for good, and an allocation there would hang.
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    const std::string folder = cwd.string();
    // Remembered so that the child can tell whether its parent died before the death signal was
    // set up.
    const pid_t parent = getpid();
    // Only async-signal-safe calls between fork and exec: the test may run threads.
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // Linux ties this signal to the thread that forked, not to the whole process, so a program
    // must be spawned from a thread that lives as long as the program is needed.
    prctl(PR_SET_PDEATHSIG, deathSignal);
    // The death signal covers only deaths after the prctl call. If the parent ended between fork
    // and prctl, the child already has another parent and must leave by itself.
    if (getppid() != parent)
        _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    // The duplicate made by dup2 does not carry the close-on-exec flag, so the pipe stays open as
    // descriptor 1 although its original end was made with O_CLOEXEC.
    dup2(outFd >= 0 ? outFd : null, 1);
    dup2(errToOut && outFd >= 0 ? outFd : null, 2);
    // An empty folder keeps the working directory of the test process.
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        _exit(127);
    // Returns only on failure; 127 is the shell's status for a command that cannot be run. _exit
    // skips the exit handlers and stream buffers copied from the test process, which would
    // otherwise run or be written twice.
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
}

// The exit status in the shell's convention, once the process ended; -1 while it runs.
int Reap(pid_t pid, bool block)
{
    int status = 0;
    // A process can be collected only once. After a status was returned, another call for the same
    // pid gives -1 again, so the caller has to keep the status, as Running does in m_iExitStatus.
    if (waitpid(pid, &status, block ? 0 : WNOHANG) != pid)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A game killed by SIGKILL, signal 9, yields 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// Runs a program to its end (killed after the seconds); its status and standard output.
int Run(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds, std::string* out)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = Spawn(argv, Environment(env), fds[1], false);
    // While this process held the write end too, the reads below would never see the end of the
    // output.
    close(fds[1]);
    if (pid < 0)
    {
        close(fds[0]);
        return -1;
    }
    const Clock::time_point deadline = DeadlineAfter(seconds);
    int status = -1;
    char buffer[512];
    pollfd p = {fds[0], POLLIN, 0};
    bool open = true;
    while (status < 0)
    {
        if (Clock::now() > deadline)
        {
            // The blocking Reap after the kill collects the child, so no zombie stays behind; the
            // caller gets -1, the same as for a program that could not be started.
            kill(pid, SIGKILL);
            Reap(pid, true);
            status = -1;
            break;
        }
        // The 20 ms limit returns control often enough to check the deadline and the child. After
        // the end of the output poll would return at once every time, so the flag turns it off and
        // the short sleep sets the pace instead.
        if (open && poll(&p, 1, 20) > 0)
        {
            // Read even when the caller wants no output, since a program blocked on a full pipe
            // would never end.
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n > 0 && out != nullptr)
                out->append(buffer, static_cast<std::size_t>(n));
            open = n > 0;
        }
        else if (!open)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        status = Reap(pid, false);
    }
    // The program can write its last bytes and exit between the read and the Reap of the same
    // round, so the rest of the pipe is collected here.
    if (out != nullptr)
        while (true)
        {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            out->append(buffer, static_cast<std::size_t>(n));
        }
    close(fds[0]);
    return status;
}

bool OnPath(const char* program)
{
    // With PATH unset the list of folders is empty and every tool counts as missing.
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Xlib's default error handler ends the process; a test should fail instead.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The running test as a file name: suite and test, slashes of parameterised names replaced.
std::string TestName()
{
    // Null outside a running test, for instance while a suite is being set up; the files are then
    // named "e2e".
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "e2e";
    // "Sizes/Window.Opens/0" becomes "Sizes_Window.Opens_0"; a slash would otherwise name a
    // subfolder of the kept files.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::string Coordinate(int v)
{
    return std::to_string(v);
}
} // namespace

// The game's output, read by a thread of its own so the pipe never fills, and written to the
// kept log as it comes: a test killed at its limit still leaves the game's output for a person.
struct OutputBuffer
{
    // Takes over the descriptor, which the destructor closes; the caller must not close it.
    OutputBuffer(int fd, const fs::path& kept)
        : m_Fd(fd), m_Kept(kept, std::ios::binary | std::ios::trunc), m_Reader([this] { Read(); })
    {
    }
    ~OutputBuffer()
    {
        // The order matters: the flag lets the reader leave its loop, join waits for it, and only
        // then is the descriptor closed. Closed earlier, its number could be given to another file
        // while the reader still polls it.
        m_bStop = true;
        m_Reader.join();
        close(m_Fd);
    }

    // Reads to the end of the output; once told to stop, to the first pause (a program the game
    // started may hold the pipe open after the game ended).
    void Read()
    {
        char buffer[4096];
        pollfd p = {m_Fd, POLLIN, 0};
        while (true)
        {
            // The timeout is what lets the reader notice m_bStop while the pipe is silent, so
            // stopping may take up to 100 ms.
            const int ready = poll(&p, 1, 100);
            // The stop flag counts only when nothing was ready, so output already in the pipe is
            // still collected. A poll interrupted by a signal is repeated.
            if ((ready == 0 && m_bStop) || (ready < 0 && errno != EINTR))
                break;
            if (ready <= 0)
                continue;
            const ssize_t n = read(m_Fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            // Written to the file before the text is shared, so a line that a test has reacted to
            // is already in the kept log.
            m_Kept.write(buffer, n);
            m_Kept.flush();
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Text.append(buffer, static_cast<std::size_t>(n));
            m_Changed.notify_all();
        }
        // Wakes a waiting test at the end of the output, so it fails at once instead of sitting
        // out its deadline, and lets Wait accept a last line without a newline.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bClosed = true;
        m_Changed.notify_all();
    }

    // The first complete line after the cursor that the test accepts; the cursor moves past it.
    std::string Wait(const std::function<bool(const std::string&)>& accept, Clock::time_point deadline, bool& found)
    {
        // Held while accept runs, so accept must not call Text() on this buffer: the mutex is not
        // recursive and the thread would block itself.
        std::unique_lock<std::mutex> lock(m_Mutex);
        found = false;
        while (true)
        {
            // Each round starts again at the cursor, which moves only on a match. After a failed
            // wait the same lines can still be found; after a match the lines before it are gone.
            // With "A\nB\n" printed, waiting for B and then for A fails.
            std::size_t start = m_Cursor;
            while (start < m_Text.size())
            {
                std::size_t end = m_Text.find('\n', start);
                // The rest of this line may still be on its way, so it is judged only when the
                // newline arrives or the output ends.
                if (end == std::string::npos && !m_bClosed)
                    break;
                if (end == std::string::npos)
                    end = m_Text.size();
                const std::string line = m_Text.substr(start, end - start);
                if (accept(line))
                {
                    // A last line without a newline ends at the size of the text, and one more
                    // would be past it: for "ab\ncd" end is 5, and the cursor stays at 5 instead
                    // of 6.
                    m_Cursor = std::min(end + 1, m_Text.size());
                    found = true;
                    return line;
                }
                start = end + 1;
            }
            // The wait gives up the lock, so the reader can append meanwhile. A wake-up without
            // new text only costs another scan.
            if (m_bClosed || m_Changed.wait_until(lock, deadline) == std::cv_status::timeout)
                return "";
        }
    }

    std::string Text()
    {
        // Returns a copy, because the reader may move the text in memory as soon as the lock is
        // gone.
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Text;
    }

    int m_Fd;
    std::ofstream m_Kept;
    // Guards m_Text, m_Cursor and m_bClosed, which the reader and the test share. After
    // construction m_Kept belongs to the reader alone, and m_bStop is atomic because it is read
    // without the lock.
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::string m_Text;
    std::size_t m_Cursor = 0;
    bool m_bClosed = false;
    std::atomic<bool> m_bStop{false};
    // Must stay the last member: members are built in the order of declaration, and the thread
    // starts using the others as soon as it exists.
    std::thread m_Reader;
};

// The factor for every deadline, fixed when the harness is built.
double Patience()
{
#ifdef VORSTAL_SANITIZED
    return 5.0;
#else
    return 1.0;
#endif
}

bool WaitFor(const std::function<bool()>& condition, double seconds)
{
    const Clock::time_point deadline = DeadlineAfter(seconds);
    // The condition is tested before the time, so it runs at least once even with zero seconds,
    // and a success counts even if the check itself ran past the deadline. The condition may block
    // for a while; the deadline is looked at only between two calls.
    while (!condition())
    {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string MissingTool()
{
    // Gives the first one missing in this order, or an empty string when both are found.
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!OnPath(tool))
            return tool;
    return "";
}

bool Rgb::Near(const Rgb& o, int tolerance) const
{
    // Each channel is compared by itself, not the sum: with a tolerance of 16, a red of 204
    // accepts 188 to 220, and one channel outside its range rejects the colour.
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Point DesignToWindow(int width, int height, double x, double y)
{
    // Design space is 768 units high with its origin in the middle and y pointing up. The height
    // alone sets the scale, so a wider window shows more at the sides. At 1920x1080 the scale is
    // 1.40625, and (300, -170) lands at 960 + 421.9 and 540 + 239.1, the pixel (1382, 779).
    const double s = height / 768.0;
    return Point{static_cast<int>(std::lround(width / 2.0 + x * s)), static_cast<int>(std::lround(height / 2.0 - y * s))};
}

int DifferentPixels(const Image& a, const Image& b, int tolerance)
{
    // Pictures of different sizes count as wholly different: 640x480 against 800x600 gives 480000.
    // Two empty pictures give 0.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return std::max(a.Width() * a.Height(), b.Width() * b.Height());
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            count += !a.At(x, y).Near(b.At(x, y), tolerance);
    return count;
}

Rgb Image::At(int px, int py) const
{
    // A point outside gives the default colour instead of an error, so a caller that must tell the
    // two apart has to check the range itself.
    if (px < 0 || py < 0 || px >= m_iWidth || py >= m_iHeight || m_Pixels.empty())
        return Rgb{};
    // Three bytes a pixel and no padding between rows: in a picture 4 wide, pixel (1, 2) starts at
    // byte (2 * 4 + 1) * 3 = 27.
    const std::uint8_t* p = &m_Pixels[(static_cast<std::size_t>(py) * m_iWidth + px) * 3];
    return Rgb{p[0], p[1], p[2]};
}

int Image::Alpha(int px, int py) const
{
    if (px < 0 || py < 0 || px >= m_iWidth || py >= m_iHeight || m_Pixels.empty())
        return 0;
    // A picture stored without alpha is opaque everywhere, while a point outside it counts as
    // transparent.
    return m_Alpha.empty() ? 255 : m_Alpha[static_cast<std::size_t>(py) * m_iWidth + px];
}

Rgb Image::Pixel(double x, double y) const
{
    // Scaled by this picture's own size, so one design point fits captures of windows of different
    // sizes.
    const Point p = DesignToWindow(m_iWidth, m_iHeight, x, y);
    return At(p.x, p.y);
}

bool Image::SavePng(const fs::path& path) const
{
    if (m_Pixels.empty())
        return false;
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    // The surface borrows m_Pixels, which must therefore outlive it; freeing the surface leaves
    // the pixels alone. Alpha is not part of the saved file.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(m_Pixels.data()), m_iWidth,
                                                              m_iHeight, 24, m_iWidth * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr)
        return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

Image Image::LoadPng(const fs::path& path)
{
    Image image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr)
        return image;
    // Alpha is taken from a separate RGBA copy, since the RGB24 conversion further down drops it.
    // RGBA32 means this byte order on every machine, which puts alpha at offset 3.
    if (loaded->format->Amask != 0)
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0))
        {
            image.m_Alpha.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
            for (int y = 0; y < rgba->h; ++y)
                for (int x = 0; x < rgba->w; ++x)
                    image.m_Alpha[static_cast<std::size_t>(y) * rgba->w + x] =
                        static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
            SDL_FreeSurface(rgba);
        }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr)
    {
        // Keeps a failed load entirely empty, not alpha without pixels.
        image.m_Alpha.clear();
        return image;
    }
    image.m_iWidth = rgb->w;
    image.m_iHeight = rgb->h;
    image.m_Pixels.resize(static_cast<std::size_t>(rgb->w) * rgb->h * 3);
    // Copied row by row because SDL may pad its rows: 5 pixels take 15 bytes, but the pitch is 16.
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(&image.m_Pixels[static_cast<std::size_t>(y) * rgb->w * 3],
                    static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch,
                    static_cast<std::size_t>(rgb->w) * 3);
    SDL_FreeSurface(rgb);
    return image;
}

Game::Game()
{
    // Numbered within the test, so that a second game keeps its files beside the first's.
    static std::string s_Test;
    static int s_iGames = 0;
    if (TestName() != s_Test)
    {
        s_Test = TestName();
        s_iGames = 0;
    }
    // The first game of a test is number 1, and a change of the test's name starts the count
    // again.
    m_iNumber = ++s_iGames;
    std::string pattern = (fs::temp_directory_path() / "vorstal-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so afterwards the pattern is the real path.
    // On failure m_Scratch stays empty, which Start and the destructor take as the sign that there
    // is no folder.
    if (mkdtemp(pattern.data()) == nullptr)
    {
        Fail("cannot make a scratch folder");
        return;
    }
    m_Scratch = pattern;
    m_DataFolder = m_Scratch / "Resources";
    m_WorkFolder = m_Scratch / "work";
    std::error_code error;
    fs::create_directories(m_DataFolder / "Ini", error);
    fs::create_directories(m_DataFolder / "Save", error);
    fs::create_directories(m_WorkFolder, error);
    // The shipped data by link; the folders the game writes are the run's own, and only the
    // shipped defaults of the settings come along (never this machine's _Local.ini).
    const fs::path shipped(VORSTAL_RESOURCES_DIR);
    for (const auto& entry : fs::directory_iterator(shipped, error))
    {
        const std::string name = entry.path().filename().string();
        if (name != "Ini" && name != "Save" && name != "Screenshots")
            fs::create_symlink(entry.path(), m_DataFolder / name, error);
    }
    fs::copy_file(shipped / "Ini" / "_First.ini", m_DataFolder / "Ini" / "_First.ini", error);
}

Game::~Game()
{
    // The game has to be gone before its folder is removed, or it could go on writing there.
    // Removing the tree deletes the links to the shipped data, not what they point to.
    Stop();
    std::error_code ignored;
    if (!m_Scratch.empty())
        fs::remove_all(m_Scratch, ignored);
}

bool Game::Fail(const std::string& why) const
{
    // Returning false lets callers write "ok || Fail(...)". A later failure replaces an earlier
    // one, and m_Error has to stay mutable because const methods report failures too.
    m_Error = why;
    return false;
}

std::string Game::Error() const
{
    std::string text = m_Error;
    if (m_pOutput != nullptr)
    {
        const std::string out = m_pOutput->Text();
        text += "\n--- the game's output";
        // With 5000 characters of output the text begins at character 1000, so the latest lines
        // are the ones shown.
        text += out.size() > kOutputTail ? " (its end) ---\n" + out.substr(out.size() - kOutputTail) : " ---\n" + out;
    }
    return text;
}

bool Game::Start(const std::string& settings, const std::vector<std::string>& env)
{
    // The constructor has already recorded the reason, so it is not overwritten.
    if (m_Scratch.empty())
        return false;
    // The pid is kept after the game ended, so one Game runs one process; a restart needs a new
    // object.
    if (m_GamePid > 0)
        return Fail("the game was started already");
    // The temporary stream is closed at the end of this statement, so the settings are written out
    // before the game is spawned.
    std::ofstream(m_DataFolder / "Ini" / "_Local.ini") << settings;
    return OpenDisplay() && StartGame(env) && FindWindow();
}

PrivateDisplay::~PrivateDisplay()
{
    if (m_Pid > 0)
    {
        // SIGTERM lets Xvfb remove its lock file and socket. In a Game this runs after Stop has
        // closed the Xlib connection, since members are destroyed after the destructor's body.
        kill(m_Pid, SIGTERM);
        Reap(m_Pid, true);
    }
}

void PrivateDisplay::SetScreenSize(int width, int height)
{
    // Used when the server is started, so a call after Start has no effect on the running display.
    m_iScreenWidth = width;
    m_iScreenHeight = height;
}

bool PrivateDisplay::Start()
{
    // A second call starts no second server but repeats the result of the first.
    if (m_Pid > 0)
        return !m_Name.empty();
    int fds[2];
    // Plain pipe, not pipe2 with O_CLOEXEC: Xvfb must inherit the write end under the very number
    // passed on its command line. The read end alone is marked close-on-exec.
    if (pipe(fds) != 0)
        return false;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // Xvfb writes its display number to the descriptor once it accepts connections.
    const std::string screen = std::to_string(m_iScreenWidth) + "x" + std::to_string(m_iScreenHeight) + "x24";
    m_Pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                  Environment({}), -1, false, {}, SIGTERM);
    // With this copy closed, a server that dies early ends the pipe, and the loop stops without
    // waiting for the deadline.
    close(fds[1]);
    std::string number;
    const Clock::time_point deadline = DeadlineAfter(kWait);
    pollfd p = {fds[0], POLLIN, 0};
    char c = 0;
    while (m_Pid > 0 && Clock::now() < deadline && poll(&p, 1, 100) >= 0)
    {
        if ((p.revents & (POLLIN | POLLHUP)) == 0)
            continue;
        // Read one character at a time up to the newline: "99\n" gives the display name ":99". An
        // end of the pipe before any digit leaves the name empty, and Start reports failure.
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (!number.empty())
        m_Name = ":" + number;
    return !m_Name.empty();
}

bool Game::OpenDisplay()
{
    if (!m_Display.Start())
        return Fail("Xvfb did not start");
    m_DisplayName = m_Display.Name();
    // Set before the connection is opened and valid for the whole process. A request on a window
    // that has vanished then comes back as a failed call, which FindWindow and Read check for.
    XSetErrorHandler(IgnoreXError);
    m_pDisplay = XOpenDisplay(m_DisplayName.c_str());
    return m_pDisplay != nullptr || Fail("cannot open the display " + m_DisplayName);
}

bool Game::StartGame(const std::vector<std::string>& env)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return Fail("no pipe for the game's output");
    // SDL drops a click handled within 10 ms of the window getting the focus; a test's first
    // click, queued while the game starts, is handled together with that focus.
    std::vector<std::string> entries = {"DISPLAY=" + m_DisplayName, "VORSTAL_RESOURCES=" + m_DataFolder.string(),
                                        "SDL_DISPLAY_USABLE_BOUNDS=0,0," + std::to_string(m_Display.ScreenWidth()) +
                                            "," + std::to_string(m_Display.ScreenHeight()),
                                        "SDL_AUDIODRIVER=dummy",
                                        "SDL_MOUSE_FOCUS_CLICKTHROUGH=1"};
    // The test's entries come last, so they override the defaults above.
    entries.insert(entries.end(), env.begin(), env.end());
    m_GamePid = Spawn({VORSTAL_EXE}, Environment(entries), fds[1], true, m_WorkFolder);
    // Leaves the write end to the game, so the reader sees the end of the output once the game is
    // gone.
    close(fds[1]);
    std::error_code ignored;
    fs::create_directories(KeptFolder(), ignored);
    const std::string game = m_iNumber > 1 ? "-game" + std::to_string(m_iNumber) : "";
    // Made even when the spawn failed, because the buffer owns the read end and closes it. The
    // second game of a test logs to a name ending in "-game2.log".
    m_pOutput = std::make_unique<OutputBuffer>(fds[0], KeptFolder() / (TestName() + game + ".log"));
    return m_GamePid > 0 || Fail(std::string("cannot start ") + VORSTAL_EXE);
}

bool Game::FindWindow()
{
    // --all demands every condition at once: this process, this exact title and a visible window.
    const std::vector<std::string> search = {"xdotool", "search", "--all",      "--onlyvisible", "--pid",
                                             std::to_string(m_GamePid), "--name", std::string("^") + kTitle + "$"};
    std::string id;
    XWindowAttributes attributes = {};
    bool read = false;
    // A window found while the game starts can be gone a moment later (the renderer may make the
    // window again): search until the window found can also be read.
    WaitFor([&] {
        // Run appends to the string, so the result of the last try must go first.
        id.clear();
        Run(search, {"DISPLAY=" + m_DisplayName}, kWait, &id);
        // Takes the first id printed, since strtoul stops at the newline; no output gives 0, which
        // stands for no window.
        m_Window = std::strtoul(id.c_str(), nullptr, 10);
        read = m_Window != 0 && XGetWindowAttributes(static_cast<Display*>(m_pDisplay), m_Window, &attributes) != 0;
        return read || !Running();
    });
    // Checked first, because a game that ended also has no window and its exit status says more.
    // Running has just stored that status.
    if (!read && !Running())
        return Fail("the game ended with status " + std::to_string(m_iExitStatus) + " before its window appeared");
    if (m_Window == 0)
        return Fail(std::string("no window titled \"") + kTitle + "\" appeared");
    if (!read)
        return Fail("cannot read the window's size");
    // Capture and Pixel rely on this size for the area they read.
    m_iWidth = attributes.width;
    m_iHeight = attributes.height;
    return true;
}

bool Game::WaitForLine(const std::string& text, double seconds)
{
    if (m_pOutput == nullptr)
        return false;
    bool found = false;
    // Moves the cursor shared with WaitForMatch, so tests have to wait for lines in the order the
    // game prints them.
    m_pOutput->Wait([&](const std::string& line) { return line.find(text) != std::string::npos; },
                    DeadlineAfter(seconds), found);
    return found || Fail("no line \"" + text + "\" was printed");
}

std::string Game::WaitForMatch(const std::regex& pattern, double seconds)
{
    if (m_pOutput == nullptr)
        return "";
    bool found = false;
    const std::string line =
        m_pOutput->Wait([&](const std::string& l) { return std::regex_search(l, pattern); }, DeadlineAfter(seconds), found);
    if (!found)
        Fail("no line matching the pattern was printed");
    return line;
}

std::string Game::Output() const
{
    return m_pOutput != nullptr ? m_pOutput->Text() : "";
}

bool Game::Running()
{
    // Once a status is stored the process has been collected and is not asked about again.
    if (m_GamePid <= 0 || m_iExitStatus >= 0)
        return false;
    m_iExitStatus = Reap(m_GamePid, false);
    return m_iExitStatus < 0;
}

int Game::WaitForExit(double seconds)
{
    WaitFor([&] { return !Running(); }, seconds);
    // Still -1 when the time ran out with the game running.
    return m_iExitStatus;
}

bool Game::Close()
{
    Display* display = static_cast<Display*>(m_pDisplay);
    if (display == nullptr || m_Window == 0)
        return Fail("no window to close");
    // Destroying the window instead, as "xdotool windowclose" does, kills the game with BadWindow.
    XEvent event = {};
    // The message a window manager sends when the user closes a window. It only asks: the game
    // decides when to end, so a test follows it with WaitForExit.
    event.xclient.type = ClientMessage;
    event.xclient.window = m_Window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, m_Window, False, NoEventMask, &event);
    // Xlib queues requests; without this the message could stay in its buffer while the test
    // already waits for the exit.
    XSync(display, False);
    return sent != 0 || Fail("the close request was not sent");
}

Point Game::Position() const
{
    Display* display = static_cast<Display*>(m_pDisplay);
    Point p;
    Window child = 0;
    // Translates the window's own corner (0, 0) into screen coordinates. Without a window the
    // point keeps its default value.
    if (display != nullptr && m_Window != 0)
        XTranslateCoordinates(display, m_Window, DefaultRootWindow(display), 0, 0, &p.x, &p.y, &child);
    return p;
}

bool Game::Xdotool(const std::vector<std::string>& args) const
{
    if (m_DisplayName.empty() || m_Window == 0)
        return Fail("no window for input");
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The whole chain of commands, its sleeps included, has to finish within kWait, after which
    // Run kills it. Success means the events were sent, not that the game has handled them.
    return Run(argv, {"DISPLAY=" + m_DisplayName}, kWait, nullptr) == 0 || Fail("xdotool " + args.front() + " failed");
}

bool Game::MoveTo(double x, double y)
{
    const Point p = DesignToWindow(x, y);
    return Xdotool({"mousemove", "--window", std::to_string(m_Window), Coordinate(p.x), Coordinate(p.y)});
}

bool Game::Click(double x, double y)
{
    // Held for a moment, as a finger would, so press and release land in different frames.
    const Point p = DesignToWindow(x, y);
    return Xdotool({"mousemove", "--window", std::to_string(m_Window), Coordinate(p.x), Coordinate(p.y),
                    "mousedown", "1", "sleep", "0.1", "mouseup", "1"});
}

bool Game::Drag(double fromX, double fromY, double toX, double toY, int steps)
{
    // At least one step, which avoids a division by zero below and makes sure the pointer reaches
    // the target.
    steps = std::max(steps, 1);
    const std::string window = std::to_string(m_Window);
    const Point from = DesignToWindow(fromX, fromY);
    std::vector<std::string> args = {"mousemove", "--window", window, Coordinate(from.x), Coordinate(from.y),
                                     "mousedown", "1", "sleep", "0.05"};
    for (int i = 1; i <= steps; ++i)
    {
        // Runs from 1/steps to exactly 1: with 4 steps from 0 to 100 the pointer stops at 25, 50,
        // 75 and 100.
        const double t = static_cast<double>(i) / steps;
        const Point p = DesignToWindow(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        for (const std::string& a : {std::string("mousemove"), std::string("--window"), window,
                                     Coordinate(p.x), Coordinate(p.y), std::string("sleep"), std::string("0.03")})
            args.push_back(a);
    }
    args.insert(args.end(), {"mouseup", "1"});
    return Xdotool(args);
}

bool Game::Wheel(int notches, double x, double y)
{
    if (notches == 0)
        return true;
    const Point p = DesignToWindow(x, y);
    // X reports the wheel as buttons, 4 for up and 5 for down: 3 notches click button 4 three
    // times, -2 click button 5 twice.
    return Xdotool({"mousemove", "--window", std::to_string(m_Window), Coordinate(p.x), Coordinate(p.y), "click",
                    "--repeat", std::to_string(std::abs(notches)), notches > 0 ? "4" : "5"});
}

bool Game::Type(const std::string& text)
{
    // Keys go to the window with the focus, so it is set first. The "--" ends the options, so a
    // text beginning with a dash is typed, not parsed.
    return Xdotool({"windowfocus", std::to_string(m_Window), "type", "--delay", "40", "--", text});
}

bool Game::Key(const std::string& name)
{
    // Held for 50 ms, so that press and release do not arrive together. The name is an X key name,
    // such as "Return".
    return Xdotool({"windowfocus", std::to_string(m_Window), "keydown", "--", name, "sleep", "0.05", "keyup", "--", name});
}

namespace
{
// The part of the window at (x, y) of the size as an RGB picture; empty when it cannot be read.
Image Read(Display* display, Window window, int x, int y, int width, int height)
{
    Image image;
    if (display == nullptr || window == 0 || width <= 0 || height <= 0)
        return image;
    XImage* xi = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                           ZPixmap);
    if (xi == nullptr)
        return image;
    auto channel = [](unsigned long pixel, unsigned long mask) {
        // Without this the search for the lowest set bit would never end.
        if (mask == 0)
            return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        // Scales a channel of any width to 0..255. For mask 0xFF0000 the shift is 16 and the
        // maximum 255, so pixel 0xCC473E gives 204; a 5-bit channel has the maximum 31, and 31
        // becomes 255.
        const unsigned long max = mask >> shift;
        return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
    };
    image.m_iWidth = xi->width;
    image.m_iHeight = xi->height;
    image.m_Pixels.resize(static_cast<std::size_t>(xi->width) * xi->height * 3);
    std::uint8_t* out = image.m_Pixels.data();
    for (int py = 0; py < xi->height; ++py)
        for (int px = 0; px < xi->width; ++px)
        {
            const unsigned long pixel = XGetPixel(xi, px, py);
            *out++ = static_cast<std::uint8_t>(channel(pixel, xi->red_mask));
            *out++ = static_cast<std::uint8_t>(channel(pixel, xi->green_mask));
            *out++ = static_cast<std::uint8_t>(channel(pixel, xi->blue_mask));
        }
    XDestroyImage(xi);
    return image;
}
} // namespace

Image Game::Capture() const
{
    return Read(static_cast<Display*>(m_pDisplay), m_Window, 0, 0, m_iWidth, m_iHeight);
}

Rgb Game::Pixel(double x, double y) const
{
    const Point p = DesignToWindow(x, y);
    // XGetImage refuses an area outside the window, so such a point gets the default colour
    // without a request.
    if (p.x < 0 || p.y < 0 || p.x >= m_iWidth || p.y >= m_iHeight)
        return Rgb{};
    // Fetches a single pixel. Two calls may see two different frames, so colours that belong
    // together are better read from one Capture.
    return Read(static_cast<Display*>(m_pDisplay), m_Window, p.x, p.y, 1, 1).At(0, 0);
}

Image Game::Screenshot(const std::string& name)
{
    const Image image = Capture();
    if (image.Empty())
        Fail("the window could not be read");
    else if (!image.SavePng(KeptPath(name + ".png")))
        Fail("the screenshot could not be saved: " + KeptPath(name + ".png").string());
    return image;
}

bool Game::WaitUntilStill(const std::string& name, double x, double y, double seconds, double halfWidth,
                          double halfHeight)
{
    // Empty at first, so the picture must match in at least two captures before it counts as
    // still.
    Image last;
    return WaitForScreen(name, [&](const Image& s) {
        bool same = !last.Empty();
        // Compares points one design unit apart and stops at the first difference: half sizes of
        // 10 and 5 give 21 * 11 = 231 points.
        for (double dy = -halfHeight; same && dy <= halfHeight; dy += 1)
            for (double dx = -halfWidth; same && dx <= halfWidth; dx += 1)
                same = s.Pixel(x + dx, y + dy).Near(last.Pixel(x + dx, y + dy));
        last = s;
        // Widens the gap between two captures beyond the 50 ms of WaitFor, so slow movement is not
        // taken for stillness.
        if (!same)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return same;
    }, seconds);
}

bool Game::WaitForScreen(const std::string& name, const std::function<bool(const Image&)>& check, double seconds)
{
    Image image;
    const bool seen = WaitFor(
        [&] {
            image = Capture();
            return !image.Empty() && check(image);
        },
        seconds);
    // Saves the last capture on success and on failure, so the picture shows what the check
    // finally saw. Whether the saving worked does not change the result.
    image.SavePng(KeptPath(name + ".png"));
    return seen || Fail("the screen \"" + name + "\" did not show what was expected");
}

fs::path Game::KeptFolder()
{
    return fs::path(VORSTAL_E2E_KEPT);
}

fs::path Game::KeptPath(const std::string& name) const
{
    // "page.png" of the second game gets "game2-" before it; the first game's files carry no
    // number.
    const std::string game = m_iNumber > 1 ? "game" + std::to_string(m_iNumber) + "-" : "";
    return KeptFolder() / (TestName() + "-" + game + name);
}

Rgb Game::TextureColour(const std::string& texture, int dx, int dy) const
{
    const Image image = Image::LoadPng(m_DataFolder / "Textures" / texture);
    // The offset counts from the texture's middle with y up, as in design space: in a 200x100
    // texture (10, 20) is the pixel (110, 30).
    return image.At(image.Width() / 2 + dx, image.Height() / 2 - dy);
}

bool Game::WaitForTexture(const std::string& shot, const std::string& texture, double x, double y, int dx, int dy)
{
    const Rgb want = TextureColour(texture, dx, dy);
    // The default colour also stands for a texture that did not load or an offset outside it, so a
    // spot that really has this colour cannot be looked for.
    if (want == Rgb{})
        return Fail("no colour of \"" + texture + "\" to look for at (" + std::to_string(dx) + ", " + std::to_string(dy) + ")");
    // The same offset is applied to the texture in pixels and to the screen in design units, so
    // this fits a texture drawn at one pixel per unit.
    return WaitForScreen(shot, [&](const Image& image) { return image.Pixel(x + dx, y + dy).Near(want, 12); });
}

void Game::Stop()
{
    // May be called repeatedly: a game that has ended is not signalled again, and the display
    // pointer is cleared below. Error no longer includes the game's output afterwards.
    if (m_GamePid > 0 && Running())
    {
        kill(m_GamePid, SIGKILL);
        m_iExitStatus = Reap(m_GamePid, true);
    }
    m_pOutput.reset(); // joins the reader, which kept the output: the pipe closed with the game
    if (m_pDisplay != nullptr)
    {
        XCloseDisplay(static_cast<Display*>(m_pDisplay));
        m_pDisplay = nullptr;
    }
}

void GameTest::SetUp()
{
    // Checked before a test starts any game. A fixture with its own SetUp has to call this one to
    // keep the check.
    const std::string missing = MissingTool();
    if (!missing.empty())
        VORSTAL_NEEDS(missing);
}
} // namespace e2e
