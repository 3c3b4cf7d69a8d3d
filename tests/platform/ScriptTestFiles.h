// A private working folder for the script tests, and small helpers to run Lua text.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <lua.hpp>
#include <unistd.h>

namespace scripttest
{
// A fresh folder under the temp directory that is the working directory while it lives (the
// script host and the scene save use paths relative to it); the old one comes back after.
class WorkingFolder
{
public:
    WorkingFolder()
    {
        m_old = std::filesystem::current_path();
        std::string tmpl = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/vorstal_script_XXXXXX";
        if (char* dir = mkdtemp(&tmpl[0]))
            m_root = dir;
        std::filesystem::current_path(m_root);
    }
    ~WorkingFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(m_old, ec);
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ec);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    const std::string& Root() const { return m_root; }

private:
    std::filesystem::path m_old;
    std::string m_root;
};

// Writes the text to a path, creating its folders.
inline void WriteText(const std::string& path, const std::string& text)
{
    const std::filesystem::path p(path);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    if (std::FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// The whole file, or "<missing>".
inline std::string ReadText(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return "<missing>";
    std::string text;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

// Runs Lua text in protected mode and leaves the stack as it was; the error text, "" on success.
inline std::string RunLua(lua_State* L, const std::string& code)
{
    const int top = lua_gettop(L);
    std::string error;
    if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0)
        error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_settop(L, top);
    return error;
}

// The value of a global expression as text (tostring), for checks.
inline std::string EvalLua(lua_State* L, const std::string& expression)
{
    const int top = lua_gettop(L);
    std::string text;
    if (luaL_loadstring(L, ("return tostring(" + expression + ")").c_str()) == 0 && lua_pcall(L, 0, 1, 0) == 0)
        text = lua_tostring(L, -1);
    else
        text = std::string("<error> ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
    lua_settop(L, top);
    return text;
}
} // namespace scripttest
