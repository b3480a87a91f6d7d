#pragma once
// Fits the game scene to the screen: the box view at the bottom (above the safe area's lower
// edge), the model view above it up to the top of the screen, the instruction panel under the
// safe area's upper edge. Works for every portrait shape from 9:21 phones to 3:4 tablets, and
// again whenever the window changes size.
#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {
class Camera;
class RectTransform;
}  // namespace Kestrum::Engine
namespace Kestrum::ApplicationState::GameState::Box {
class BuildingBoxBuilder;
}

namespace Kestrum::ApplicationState::GameState::Scene {

/// Where the views go on a screen of a given size and safe area.
struct GameViewLayout {
    /// Viewport rectangles, normalized to the screen.
    Engine::Rect boxView;
    Engine::Rect modelView;
    /// Vertical field of view of the model camera, degrees.
    float modelFieldOfView = 40.0f;
    /// How far the model camera looks up (degrees) so that the model sits in the middle of the
    /// part of its view the panel leaves free.
    float modelLookUp = 0.0f;
    /// The bricks camera: vertical field of view, pitch and position.
    float boxFieldOfView = 36.0f;
    float boxPitch = 70.0f;
    glm::vec3 boxCameraPosition{0.0f};

    /// The layout for a screen of `width` × `height` pixels with `safeArea`, where the panel
    /// takes `panelHeight` pixels below the safe area's top.
    static GameViewLayout For(float width, float height, const Engine::Rect& safeArea, float panelHeight);
};

/// Settings of GameSceneLayout: what a copy made by Instantiate keeps.
struct GameSceneLayoutSettings {
    Engine::Ref<Engine::Camera> bricksCamera;
    Engine::Ref<Engine::Camera> modelCamera;
    /// Draws the dragged brick over the model; follows the model camera's projection.
    Engine::Ref<Engine::Camera> overlayCamera;
    Engine::Ref<Box::BuildingBoxBuilder> box;
    /// The UI area of the safe area (the instruction panel hangs from its top).
    Engine::Ref<Engine::RectTransform> safeAreaRect;
    /// Fills the strip under the box view that the safe area leaves out.
    Engine::Ref<Engine::RectTransform> bottomFiller;
    /// A gradient from the box's colour up into the model view, over their border.
    Engine::Ref<Engine::RectTransform> viewsBorderFade;
    /// The panel's height in UI units (for the model view's framing).
    float panelHeight = 260.0f;
};

class GameSceneLayout final : public Engine::Component, public GameSceneLayoutSettings {
public:
    GameSceneLayout() = default;
    GameSceneLayout(const GameSceneLayout& other);
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    /// World depth the box shows from its near to its far edge; its width follows the screen.
    static constexpr float BoxDepth = 12.0f;
    /// The far edge of the box (world z): below 1.0, where flights cross over to the model.
    static constexpr float BoxFarZ = 0.4f;

    /// Its height, as a part of the screen's height.
    static constexpr float BorderFadeHeight = 0.07f;

    void Awake() override { Apply(); }
    void LateUpdate() override;
    /// Lays everything out for the current screen now.
    void Apply();
    const GameViewLayout& Current() const { return _layout; }

private:
    GameViewLayout _layout;
    glm::ivec2 _screen{0, 0};
    Engine::Rect _safeArea;
};

}  // namespace Kestrum::ApplicationState::GameState::Scene
