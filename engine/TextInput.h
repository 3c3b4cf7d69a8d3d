// Text input: one attached receiver gets typed UTF-8 text, Backspace and Return.
#pragma once
#include <cstddef>

namespace eng {

// Receives typed text while attached. Return arrives as insertText("\n", 1).
class TextInputReceiver {
public:
    virtual ~TextInputReceiver();
    // Attaches this receiver (detaching any other) and starts SDL text input; true on success.
    virtual bool attachWithIME();
    // Detaches this receiver when attached and stops SDL text input; true when it was attached.
    virtual bool detachWithIME();
    // Typed text, UTF-8, len bytes (also zero-terminated).
    virtual void insertText(const char* text, size_t len);
    // Backspace was pressed.
    virtual void deleteBackward();
};

// The process-wide text-input routing.
class TextInput {
public:
    // Attaches a receiver (null detaches); starts or stops SDL text input accordingly.
    static void attach(TextInputReceiver* r);
    // Detaches the receiver when it is the attached one; true when it was.
    static bool detach(TextInputReceiver* r);
    // The attached receiver, or null.
    static TextInputReceiver* attached();
    // Sends text to the attached receiver (nothing when none).
    static void sendText(const char* text, size_t len);
    // Sends a delete-backward to the attached receiver.
    static void sendDeleteBackward();
};

}  // namespace eng
