/*
 * Photographs a temporary copy of a brick, so the brick passed in is not moved or altered. Awake
 * must have run first: it picks the depth format and ties the camera to the render texture.
 * GetTexture then places the copy at brickPoint, centres it by its collider bounds, fits the
 * camera to it, renders once, reads the pixels back and destroys the copy.
 */
#include "game/bricks/BrickInstructionTextureCreator.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"
#include "game/bricks/GameBrick.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

void BrickInstructionTextureCreator::Awake() {
    if (camera) camera->gameObject().SetActive(false);  // rendered by hand only
    // Formats are tried in list order and the first supported one wins; if none is, the format
    // stays None.
    for (Engine::DepthStencilFormat format : _formats) {
        if (Engine::RenderTexture::SupportsDepthStencilFormat(format)) {
            _supportedFormat = format;
            break;
        }
    }
    if (renderTexture) {
        renderTexture->SetDepthStencilFormat(_supportedFormat);
        if (camera) camera->SetTargetTexture(renderTexture);
    }
}

std::shared_ptr<Engine::Texture2D> BrickInstructionTextureCreator::GetTexture(Engine::GameObject& brickObject) {
    int width = renderTexture ? renderTexture->width() : 1;
    int height = renderTexture ? renderTexture->height() : 1;
    // Created up front so that callers get a texture of the right size, never null, even when no
    // picture can be taken.
    auto texture = std::make_shared<Engine::Texture2D>(width, height, false);
    if (!brickPoint) return texture;
    Engine::GameObject* copy = Engine::Instantiate(brickObject, &brickPoint->transform());
    if (!copy) return texture;
    // Children need the layer too, or the picture camera would leave them out.
    copy->SetLayerRecursively(brickPoint->layer());
    auto* brick = copy->GetComponent<GameBrick>();
    copy->transform().SetLocalPosition(glm::vec3(0.0f));
    copy->transform().SetLocalEulerAngles(brick ? brick->InstructionRotation() : glm::vec3(0.0f));
    copy->SetActive(false);
    copy->SetActive(true);
    // The picture shows the brick as it lies in the box: solid, with its colour symbols when they are on.
    if (brick) {
        brick->SetMarked(true);
        brick->ApplyMaterial();
    }

    // The brick's size from its physical colliders.
    Engine::Bounds bounds(copy->transform().position(), glm::vec3(0.0f));
    if (brick) {
        // The first collider replaces the starting point instead of extending it, so a pivot
        // outside the brick does not enlarge the box. Each collider is on just while its bounds
        // are read.
        bool first = true;
        for (Engine::Collider* collider : brick->MainColliders()) {
            collider->SetEnabled(true);
            Engine::Bounds b = collider->bounds();
            collider->SetEnabled(false);
            if (first)
                bounds = b;
            else
                bounds.Encapsulate(b);
            first = false;
        }
    }
    // Shifts the copy by the gap between its bounds' centre and brickPoint, since a brick's pivot
    // need not be its middle.
    copy->transform().SetPosition(copy->transform().position() + (brickPoint->transform().position() - bounds.center));

    if (camera && renderTexture) {
        // Extents are half-sizes, so the larger one plus a tenth leaves a margin: 2 by 1 gives
        // 2.2.
        camera->SetOrthographicSize(1.1f * std::max(bounds.extents.x, bounds.extents.y));
        if (camera->Render()) texture->ReadPixels(*renderTexture);
    }
    copy->SetActive(false);
    Engine::Destroy(copy);
    return texture;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
