// Layers: a full-window node that can take touches and keypad keys, and the coloured layer.
#pragma once
#include "Keypad.h"
#include "Node.h"
#include "Touch.h"

namespace eng {

// A full-window node; with touch or keypad enabled it receives those events while running.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    // Allocates and initialises a layer; null when init fails. Autoreleased.
    static Layer* create();
    ~Layer() override;
    // Sets the content size to the window size.
    bool init() override;

    // Receives touches (touchesBegan ...) while running.
    void setTouchEnabled(bool on);
    // True when touch is enabled.
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Receives keyBackClicked (Escape) and keyMenuClicked (F1) while running.
    void setKeypadEnabled(bool on);
    // True when the keypad is enabled.
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    void onEnter() override;
    void onExit() override;

private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
};

// A layer filled with one RGBA colour (the alpha is its opacity).
class ColorLayer : public Layer {
public:
    // A full-window layer of the colour; null when init fails. Autoreleased.
    static ColorLayer* create(const Rgba& color);
    // A layer of the colour and size; null when init fails. Autoreleased.
    static ColorLayer* create(const Rgba& color, float width, float height);
    // Full-window, transparent black.
    bool init() override;
    // Full-window layer of the colour.
    virtual bool initWithColor(const Rgba& color);
    // Layer of the colour and size.
    virtual bool initWithColor(const Rgba& color, float width, float height);

    void draw() override;
};

}  // namespace eng
