// Scenes: the root nodes the director runs.
#include "Scene.h"

#include "Director.h"

namespace eng {

Scene* Scene::create() { return createNode<Scene>(); }

bool Scene::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace eng
