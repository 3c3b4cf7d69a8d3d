// Data-path builders, full-path resolution, scale factors and the seeded hash (no engine).
#include "KaUtils.h"

#include "RyString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Builds data paths in one shared buffer, turns them into full paths, and keeps the screen scale
// factors. Every bounded text goes through FormatBounded, so a path is either whole or "", not cut
// short. FullPath asks the bound resolver first and falls back on JoinPath with the data root only
// when no resolver is set.
float g_fKaScreenScaleX = 1.0f;
float g_fKaScreenScaleY = 1.0f;

namespace
{
char s_aPathBuffer[KaUtils::kPathBufferSize];
char s_aDataRoot[KaUtils::kPathBufferSize];
KaUtils::PathResolver s_pResolver = nullptr;

// snprintf that reports whether the whole text fitted; out is "" when it did not.
bool FormatBounded(char* out, std::size_t outSize, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
bool FormatBounded(char* out, std::size_t outSize, const char* format, ...)
{
    if (outSize == 0)
        return false;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(out, outSize, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needs: with 260 bytes, 259 characters fit beside
    // the terminator and 260 are refused.
    if (n < 0 || static_cast<std::size_t>(n) >= outSize)
    {
        out[0] = 0;
        return false;
    }
    return true;
}
} // namespace

namespace KaUtils
{
char* MakePath(const char* prefix, const char* name)
{
    const char* safeName = name ? name : "";
    // The prefixes end in "%s" and hold no other conversion.
    const char* cut = std::strstr(prefix, "%s");
    // The prefix is passed as text, not as a format: "Textures/%s" gives head 9, so "Textures/" is
    // copied and the name follows it.
    const int head = cut ? static_cast<int>(cut - prefix) : static_cast<int>(std::strlen(prefix));
    if (!FormatBounded(s_aPathBuffer, sizeof s_aPathBuffer, "%.*s%s", head, prefix, safeName))
        std::fprintf(stderr, "Path too long, refused: %.*s%.60s...\n", head, prefix, safeName);
    return s_aPathBuffer;
}

void SetPathResolver(PathResolver resolver) { s_pResolver = resolver; }

void SetDataRoot(const char* directory)
{
    // A null or oversized folder ends as "", which makes JoinPath use relative names unchanged.
    if (directory == nullptr || !FormatBounded(s_aDataRoot, sizeof s_aDataRoot, "%s", directory))
    {
        if (directory != nullptr)
            std::fprintf(stderr, "Data folder path too long, ignored: %.60s...\n", directory);
        s_aDataRoot[0] = 0;
    }
}

const char* GetDataRoot() { return s_aDataRoot; }

bool JoinPath(const char* directory, const char* name, char* out, std::size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    if (name == nullptr || name[0] == 0)
    {
        out[0] = 0;
        return false;
    }
    bool ok;
    // "data" and "data/" both give "data/a.csv" for the name "a.csv".
    if (directory == nullptr || directory[0] == 0)
        ok = FormatBounded(out, outSize, "%s", name);
    else if (directory[std::strlen(directory) - 1] == '/')
        ok = FormatBounded(out, outSize, "%s%s", directory, name);
    else
        ok = FormatBounded(out, outSize, "%s/%s", directory, name);
    if (!ok)
        std::fprintf(stderr, "Path too long, refused: %.60s...\n", name);
    return ok;
}

bool FullPath(const char* relative, char* out, std::size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return false;
    if (relative == nullptr || relative[0] == 0)
    {
        out[0] = 0;
        return false;
    }
    if (s_pResolver != nullptr)
    {
        // The resolver's true is not enough: a terminator must lie within outSize, or the caller
        // would read past its buffer.
        if (s_pResolver(relative, out, outSize) && std::memchr(out, 0, outSize) != nullptr)
            return true;
        out[0] = 0;
        std::fprintf(stderr, "Path could not be resolved: %.60s\n", relative);
        return false;
    }
    // The null directory makes JoinPath a plain bounded copy.
    if (relative[0] == '/')
        return JoinPath(nullptr, relative, out, outSize);
    return JoinPath(s_aDataRoot, relative, out, outSize);
}

void SetScaleFactors(float windowWidth, float windowHeight)
{
    // A 1024 x 768 window gives 1.0 for both; 480 x 320 gives 0.46875 and about 0.4167.
    g_fKaScreenScaleX = windowWidth / 1024.0f;
    g_fKaScreenScaleY = windowHeight / 768.0f;
}

float GetScaleX() { return g_fKaScreenScaleX; }
float GetScaleY() { return g_fKaScreenScaleY; }

std::uint32_t HashStringWithSeed(std::uint32_t seed, const char* name)
{
    return seed ^ RyHashString(name);
}
} // namespace KaUtils
