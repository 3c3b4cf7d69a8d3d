// The base of the touch and keypad devices: an engine layer made once, attached to the running
// scene by the root scene, with a listener list.
#pragma once

#include "KaInputListenerList.h"
#include "Layer.h"

class KaInputLayer : public eng::Layer
{
public:
    // True while the layer has a parent.
    bool IsAttached() const { return getParent() != nullptr; }
    // Adds the layer as a child of the scene and records the scene (nothing when attached).
    void AttachToScene(eng::Node* scene);
    eng::Node* GetScene() const { return m_pScene; }
    bool IsDispatching() const { return m_Listeners.IsDispatching(); }

protected:
    // Makes the singleton layer when there is none; the pointer holds its first reference.
    template <class T> static void CreateLayer(T*& singleton)
    {
        if (singleton != nullptr)
            return;
        T* layer = new T();
        if (!layer->init())
        {
            delete layer;
            return;
        }
        singleton = layer;
    }
    // Detaches the layer from its scene, empties its list and lets the singleton's reference go.
    template <class T> static void DeleteLayer(T*& singleton)
    {
        T* layer = singleton;
        if (layer == nullptr)
            return;
        singleton = nullptr;
        static_cast<KaInputLayer*>(layer)->Detach();
        layer->release();
    }
    // Leaves the scene and empties the listener list.
    virtual void Detach();

    KaInputListenerList m_Listeners;
    eng::Node* m_pScene = nullptr;
};
