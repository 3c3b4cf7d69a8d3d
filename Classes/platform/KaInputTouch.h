// The touch device: an input layer whose touches are fanned out to listeners.
#pragma once

namespace eng { class Node; }

class KaInputTouch {
public:
    virtual ~KaInputTouch() {}
    // Creates the layer, with no parent (nothing when it exists).
    static void CreateInstance();
    // Detaches the layer from its scene and deletes it.
    static void DeleteInstance();
    void EnableTouch(bool enabled) { m_bTouchEnabled = enabled; }
    // True once the layer has a parent.
    bool IsAttached() const { return m_pScene != nullptr; }
    // Adds the layer as a child of the scene and records the scene.
    void AttachToScene(eng::Node* scene);

private:
    bool m_bTouchEnabled = false;
    eng::Node* m_pScene = nullptr;
};

extern KaInputTouch* g_pKaInputTouch;
