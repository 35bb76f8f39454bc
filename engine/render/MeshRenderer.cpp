/*
 * Maps a unit shape to the world: scaled by size, moved to center, then transformed.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

Matrix4 MeshRenderer::PrimitiveMatrix() const {
    Matrix4 m = transform().localToWorldMatrix();
    m = glm::translate(m, center);
    return glm::scale(m, size);
}

}  // namespace engine
