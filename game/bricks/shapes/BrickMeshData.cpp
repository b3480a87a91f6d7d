/*
 * Finds a mesh's bounding box by widening two corners over its vertex positions.
 */
#include "game/bricks/shapes/BrickMeshData.h"

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

BrickBox BrickMeshData::Bounds() const {
    if (positions.empty()) return {};
    // Starting from a real vertex keeps the origin from stretching the box.
    glm::vec3 min = positions.front();
    glm::vec3 max = positions.front();
    for (const auto& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return BrickBox::FromMinMax(min, max);
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
