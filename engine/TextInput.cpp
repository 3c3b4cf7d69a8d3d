// Text input routed to the one attached receiver.
#include "TextInput.h"

#include <SDL.h>

namespace eng {

namespace {
// Routes typed text and backspaces to a single receiver, held here without ownership. Attaching
// replaces the previous receiver without notifying it, and a receiver's destructor detaches it so
// that the pointer does not outlive it.
TextInputReceiver* g_attached = nullptr;
}

TextInputReceiver::~TextInputReceiver() { TextInput::detach(this); }
bool TextInputReceiver::attachWithIME() {
    TextInput::attach(this);
    return true;
}
bool TextInputReceiver::detachWithIME() { return TextInput::detach(this); }
void TextInputReceiver::insertText(const char*, size_t) {}
void TextInputReceiver::deleteBackward() {}

void TextInput::attach(TextInputReceiver* r) {
    g_attached = r;
    // The receiver is recorded even when SDL video is not running; only the SDL call is skipped.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (r)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool TextInput::detach(TextInputReceiver* r) {
    // A receiver that was already replaced must not stop input for its successor.
    if (!r || g_attached != r) return false;
    attach(nullptr);
    return true;
}

TextInputReceiver* TextInput::attached() { return g_attached; }

void TextInput::sendText(const char* text, size_t len) {
    if (g_attached && text && len > 0) g_attached->insertText(text, len);
}

void TextInput::sendDeleteBackward() {
    if (g_attached) g_attached->deleteBackward();
}

}  // namespace eng
