// Data paths: relative names resolved against the Resources folder beside the executable.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Resolves data paths such as "Textures/x.png" against a search root.
class FileUtils {
public:
    // The process-wide instance. Its root is $VORSTAL_RESOURCES when set, else the folder
    // "Resources" beside the executable.
    static FileUtils& instance();
    // Replaces the search root (a folder).
    void setSearchRoot(const std::string& root);
    // The search root, ending in '/'.
    const std::string& getSearchRoot() const { return m_root; }
    // The full path of a data path (absolute paths are returned unchanged).
    std::string fullPathForFilename(const std::string& path) const;
    // True when the data path (or absolute path) names an existing regular file.
    bool isFileExist(const std::string& path) const;
    // The whole file of a data path; false when it cannot be read.
    bool getFileData(const std::string& path, std::vector<uint8_t>& out) const;
    // The whole file as text; false when it cannot be read.
    bool getFileText(const std::string& path, std::string& out) const;

private:
    FileUtils();
    std::string m_root;
};

}  // namespace eng
