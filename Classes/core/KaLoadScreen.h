// The load screen singleton: owns the black layer that lies under every screen.
#pragma once

namespace eng { class Node; }
class KaLoadScreenLayer;

class KaLoadScreen
{
public:
    virtual ~KaLoadScreen() = default;
    // Creates the load screen and its layer, added as a child of the scene; nothing when they exist.
    static void CreateInstance(eng::Node* scene);
    // Removes the layer from its parent, releases it and deletes the load screen.
    static void DeleteInstance();
};

extern KaLoadScreen* g_pKaLoadScreen;
extern KaLoadScreenLayer* g_pKaLoadScreenLayer;
