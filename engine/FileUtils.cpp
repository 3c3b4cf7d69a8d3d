// Data path resolution against the Resources folder.
#include "FileUtils.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace eng {

// Resolves relative data names against one search root and reads whole files through C stdio. The
// root is chosen when the singleton is first used and can be replaced later. Existence checks and
// reads share the same path join, so they agree on which file a name means. Reading text is the
// byte read followed by a copy into a string.
FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

FileUtils::FileUtils() {
    const char* env = std::getenv("VORSTAL_RESOURCES");
    // A variable that is set but empty counts as unset.
    if (env && *env) {
        setSearchRoot(env);
        return;
    }
    char* base = SDL_GetBasePath();
    // SDL's base path already ends in a separator, so the folder name is appended directly.
    setSearchRoot(std::string(base ? base : "./") + "Resources");
    if (base) SDL_free(base);
}

void FileUtils::setSearchRoot(const std::string& root) {
    m_root = root.empty() ? std::string("./") : root;
    // The trailing slash lets fullPathForFilename join by plain concatenation: root "data" and
    // name "a.png" give "data/a.png".
    if (m_root.back() != '/') m_root += '/';
}

std::string FileUtils::fullPathForFilename(const std::string& path) const {
    if (path.empty() || path[0] == '/') return path;
    return m_root + path;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    struct stat st;
    return stat(fullPathForFilename(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::getFileData(const std::string& path, std::vector<uint8_t>& out) const {
    out.clear();
    if (!isFileExist(path)) return false;
    FILE* f = std::fopen(fullPathForFilename(path).c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    // After an error, out keeps the bytes read so far.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool FileUtils::getFileText(const std::string& path, std::string& out) const {
    std::vector<uint8_t> data;
    if (!getFileData(path, data)) return false;
    out.assign(data.begin(), data.end());
    return true;
}

}  // namespace eng
