// Data-path builders, full-path resolution, screen scale factors, seeded hash, screenshots.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng
{
class Node;
}
class KaLabelBmFont;
class KaSprite;

namespace KaUtils
{
// Size of the shared path buffer that every builder writes into.
constexpr std::size_t kPathBufferSize = 260;
// Size of the local buffers that loaders resolve a full path into.
constexpr std::size_t kFullPathSize = 256;

// Folder prefixes of the data folders. The first seven resolve through the data root.
constexpr const char* kSavePrefix = "Save/%s";
constexpr const char* kSoundPrefix = "Sounds/%s";
constexpr const char* kTexturePrefix = "Textures/%s";
constexpr const char* kCsvPrefix = "Csv/%s";
constexpr const char* kIniPrefix = "Ini/%s";
constexpr const char* kParticlePrefix = "Particles/%s";
constexpr const char* kFontPrefix = "Fonts/%s";
// Relative to the working directory.
constexpr const char* kScreenshotPrefix = "Screenshots/%s";
constexpr const char* kScriptPrefix = "Scripts/%s";

// Formats the name with a prefix above into the shared buffer and returns it; the text is valid
// until the next builder call. A result that does not fit is refused: "" and a line on stderr.
char* MakePath(const char* prefix, const char* name);
inline char* MakeSavePath(const char* name) { return MakePath(kSavePrefix, name); }
inline char* MakeTexturePath(const char* name) { return MakePath(kTexturePrefix, name); }
inline char* MakeSoundPath(const char* name) { return MakePath(kSoundPrefix, name); }
inline char* MakeCsvPath(const char* name) { return MakePath(kCsvPrefix, name); }
inline char* MakeIniPath(const char* name) { return MakePath(kIniPrefix, name); }
inline char* MakeParticlePath(const char* name) { return MakePath(kParticlePrefix, name); }
inline char* MakeFontPath(const char* name) { return MakePath(kFontPrefix, name); }
inline char* MakeScreenshotPath(const char* name) { return MakePath(kScreenshotPrefix, name); }
inline char* MakeScriptPath(const char* name) { return MakePath(kScriptPrefix, name); }

// Turns a relative data path into a full one; writes at most outSize bytes, zero-terminated.
// Returns false (and out = "") when the input is empty or the result does not fit.
using PathResolver = bool (*)(const char* relative, char* out, std::size_t outSize);
// The app binds the engine's file utilities here; null restores the data-root rule.
void SetPathResolver(PathResolver resolver);
// Without a resolver, relative paths are joined to this folder ("" or null: used unchanged).
void SetDataRoot(const char* directory);
const char* GetDataRoot();
// Resolves through the bound resolver, else the data root. Absolute paths stay unchanged.
bool FullPath(const char* relative, char* out, std::size_t outSize);
// Joins directory and name with one '/', bounded; false (out = "") when it does not fit.
bool JoinPath(const char* directory, const char* name, char* out, std::size_t outSize);

// Screen scale factors: window width / 1024 and window height / 768.
void SetScaleFactors(float windowWidth, float windowHeight);
float GetScaleX();
float GetScaleY();

// A white, centred label of the text in "Fonts/<font file>", wrapped at the window width,
// scaled by the vertical factor, retained, hidden and added to the parent. Null (nothing added)
// when the font cannot be loaded. Needs vorstal_board.
KaLabelBmFont* CreateLabel(eng::Node* parent, const char* text, const char* fontFile);
// A sprite of the image at the path, scaled by the vertical factor, retained, at (0, 0), hidden
// and added to the parent. Null (nothing added) when the image cannot be loaded. Needs
// vorstal_board.
KaSprite* CreateSprite(eng::Node* parent, const char* path);

// The seed XOR the name hash; the seed itself for a null or empty name.
std::uint32_t HashStringWithSeed(std::uint32_t seed, const char* name);

// Saves the running scene as "Screenshots/Vorstal-<local time>.png" (an RGB PNG, relative to
// the working directory). Needs the engine (vorstal_core_app). False when nothing was saved.
bool TakeScreenshot();
} // namespace KaUtils

// The two scale factors as process-wide values (read directly by drawing code).
extern float g_fKaScreenScaleX;
extern float g_fKaScreenScaleY;
