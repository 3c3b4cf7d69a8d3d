// A scene: the root of what the director draws; covers the window.
#pragma once
#include "Node.h"

namespace eng {

// The root node run by the director; content size = window size, anchor 0, 0.
class Scene : public Node {
public:
    // Allocates and initialises a scene; null when init fails. Autoreleased.
    static Scene* create();
    // Sets the content size to the window size.
    bool init() override;
};

}  // namespace eng
