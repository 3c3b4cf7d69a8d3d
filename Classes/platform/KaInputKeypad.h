// The keypad device: an input layer whose back and menu keys are fanned out to listeners.
#pragma once

namespace eng { class Node; }

class KaInputKeypad {
public:
    virtual ~KaInputKeypad() {}
    // Creates the layer, with no parent (nothing when it exists).
    static void CreateInstance();
    // Detaches the layer from its scene and deletes it.
    static void DeleteInstance();
    void EnableKeypad(bool enabled) { m_bKeypadEnabled = enabled; }
    // True once the layer has a parent.
    bool IsAttached() const { return m_pScene != nullptr; }
    // Adds the layer as a child of the scene and records the scene.
    void AttachToScene(eng::Node* scene);

private:
    bool m_bKeypadEnabled = false;
    eng::Node* m_pScene = nullptr;
};

extern KaInputKeypad* g_pKaInputKeypad;
