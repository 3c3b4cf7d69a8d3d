// The desktop: open a web address in the default browser.
#pragma once
#include <string>

namespace eng {

// Opens an http:// or https:// address in the default browser (SDL_OpenURL: no shell, no
// wait). False for any other address or when the desktop cannot open it.
bool openUrl(const std::string& url);

}  // namespace eng
