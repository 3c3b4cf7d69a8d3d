// The gesture recognizer: turns touches into one drag, long press or pinch at a time.
#pragma once

class KaInputGesture {
public:
    virtual ~KaInputGesture() {}
    // Creates the singleton and listens to the touch device.
    static void CreateInstance();
    // Stops listening and deletes the singleton.
    static void DeleteInstance();
    // True while a gesture is in progress.
    bool HasGesture() const { return false; }
    // Fingers down in the current gesture (0 when none).
    int GetFingerCount() const { return 0; }
    // Grows the current gesture's hold time.
    void AddHoldTime(float dt);
    // Turns a still, held one-finger gesture into a long press.
    void CheckLongPress();
};

extern KaInputGesture* g_pKaInputGesture;
