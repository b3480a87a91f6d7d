#pragma once
// The game screen's canvas: the instruction panel under the safe area's top edge, the lip of the
// box where the two views meet, and the strip under the box that the safe area leaves out.
namespace Kestrum::Engine {
class RectTransform;
}
namespace Kestrum::ApplicationState::GameState::Instruction {
class BricksInstructionView;
}

namespace Kestrum::ApplicationState::GameState::Scene {

struct GameSceneUi {
    Instruction::BricksInstructionView* panel = nullptr;
    /// Sized to the safe area by the layout.
    Engine::RectTransform* safeArea = nullptr;
    Engine::RectTransform* bottomFiller = nullptr;
    /// The model view fades into the box above their border, instead of a hard cut through the plinth.
    Engine::RectTransform* viewsBorderFade = nullptr;
    /// The panel's height in UI units, from the safe area's top.
    float panelHeight = 0.0f;
};

/// Builds the canvas and its widgets in the active scene.
GameSceneUi BuildGameSceneUi();

}  // namespace Kestrum::ApplicationState::GameState::Scene
