#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of a node tree the director can run: a node sized to the visible area.
class Scene : public Node {
public:
    static Scene* create();

    bool init() override;

protected:
    Scene() = default;
    friend class Create;
};

}  // namespace engine
