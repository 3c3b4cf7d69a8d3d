// Opening web addresses in the default browser.
#include "Desktop.h"

#include <SDL.h>

namespace eng {

bool openUrl(const std::string& url) {
    // Only web addresses: anything else (file:, a bare path) could open local programs or files.
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || url.find_first_of("\r\n") != std::string::npos) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace eng
