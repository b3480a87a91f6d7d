#pragma once
// The celebration of a finished model: two confetti cannons in the lower corners of the model's
// view fire paper pieces up and inwards, and a gentle shower of pieces and sparkles falls from
// the top. The emitters hang under the camera, so they frame whatever it shows.
#include <vector>

namespace Kestrum::Engine {
class Camera;
class ParticleSystem;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Complete {

/// Emitters under `camera`, `distance` in front of it, framed for its field of view and the
/// screen's shape once the view is widened (`fieldOfView`); they play when told to. `layer` is the
/// layer the camera draws.
std::vector<Engine::ParticleSystem*> BuildConfetti(Engine::Camera& camera, float distance = 5.0f,
                                                   float fieldOfView = 50.0f, int layer = 0);

}  // namespace Kestrum::ApplicationState::GameState::Complete
