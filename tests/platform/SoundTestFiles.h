// Small sound files and data folders written by the sound tests at run time.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace soundtest
{
// Writes a mono 16-bit WAV of a sine tone (amplitude 0 gives silence).
inline void WriteWav(const std::string& path, double seconds, double hz = 440.0, double amplitude = 0.8)
{
    const int rate = 22050;
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return;
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + frames * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
    {
        const int16_t s = static_cast<int16_t>(amplitude * 32000.0 * std::sin(2.0 * 3.14159265358979 * hz * i / rate));
        std::fwrite(&s, 2, 1, f);
    }
    std::fclose(f);
}

// A fresh folder under the temp directory, with Csv/ and Sounds/ inside; removed at the end.
class DataFolder
{
public:
    DataFolder()
    {
        std::string tmpl = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/vorstal_sound_XXXXXX";
        if (char* dir = mkdtemp(&tmpl[0]))
            m_root = dir;
        ::mkdir((m_root + "/Csv").c_str(), 0755);
        ::mkdir((m_root + "/Sounds").c_str(), 0755);
    }
    ~DataFolder()
    {
        std::error_code ec;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};

inline void WriteText(const std::string& path, const std::string& text)
{
    if (std::FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had = false;
};
} // namespace soundtest
