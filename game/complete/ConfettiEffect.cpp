/*
 * Creates four particle emitters under a camera and answers them without starting them: left
 * cannon, right cannon, shower, sparkles. BuildConfetti works out half the height and width of the
 * view at the given distance and states positions, box sizes and cannon speeds as multiples of
 * these, so the effect scales with the view. Emitter creates and aims each object, and Paper sets
 * the look shared by the cannons and the shower. The screen's shape is read once, so a later
 * resize does not move the emitters.
 */
#include "game/complete/ConfettiEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/app/Application.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Kestrum::ApplicationState::GameState::Complete {
namespace {

using Engine::ParticleSystem;

const std::vector<glm::vec4>& Palette() {
    static const std::vector<glm::vec4> colors = {
        {1.00f, 0.30f, 0.43f, 1.0f},  // red
        {1.00f, 0.82f, 0.25f, 1.0f},  // yellow
        {0.24f, 0.65f, 1.00f, 1.0f},  // blue
        {0.31f, 0.80f, 0.43f, 1.0f},  // green
        {0.60f, 0.42f, 1.00f, 1.0f},  // violet
        {1.00f, 0.62f, 0.11f, 1.0f},  // orange
        {1.00f, 0.48f, 0.78f, 1.0f},  // pink
        {0.30f, 0.88f, 0.86f, 1.0f},  // teal
    };
    return colors;
}

/// Paper pieces: strips and squares that tumble, flutter and fade at the very end.
void Paper(ParticleSystem& ps) {
    ps.startColors = Palette();
    // Rectangle is listed three times and Circle once, so an even pick gives three strips to one
    // disc.
    ps.shapes = {ParticleSystem::ParticleShape::Rectangle, ParticleSystem::ParticleShape::Rectangle,
                 ParticleSystem::ParticleShape::Rectangle, ParticleSystem::ParticleShape::Circle};
    ps.startSize = {0.07f, 0.13f};
    ps.startAspect = {0.45f, 1.0f};
    ps.startRotation = {0.0f, 360.0f};
    ps.angularVelocity = {-300.0f, 300.0f};
    ps.flipSpeed = {0.6f, 2.2f};
    // White leaves the start colour as it is; only the alpha drops, after 80 percent of the life.
    // A piece that lives 4 seconds fades during its last 0.8.
    ps.colorOverLifetime.keys = {{0.0f, glm::vec4(1.0f)}, {0.8f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    ps.maxParticles = 600;
}

ParticleSystem* Emitter(Engine::Camera& camera, const char* name, const glm::vec3& localPosition,
                        const glm::vec3& direction, int layer) {
    auto* object = Engine::GameObject::Create(name, &camera.transform());
    object->SetLayer(layer);
    object->transform().SetLocalPosition(localPosition);
    // Turns the emitter's local +Z towards `direction`. glm::rotation expects unit vectors, hence
    // the normalize, and so `direction` must not have zero length.
    object->transform().SetLocalRotation(glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), glm::normalize(direction)));
    return object->AddComponent<ParticleSystem>();
}

}  // namespace

std::vector<ParticleSystem*> BuildConfetti(Engine::Camera& camera, float distance, float fieldOfView, int layer) {
    // `fieldOfView` is the full vertical angle, so half of it gives the half height. The defaults
    // give 5 * tan(25 degrees) = 2.33, and on a 1080 by 1920 screen the half width is 2.33 *
    // 0.5625 = 1.31. Clamping both sides to 1 keeps a zero-sized screen from dividing by zero.
    const float halfHeight = distance * std::tan(glm::radians(fieldOfView * 0.5f));
    const float aspect = static_cast<float>(std::max(1, Engine::Screen::width())) /
                         static_cast<float>(std::max(1, Engine::Screen::height()));
    const float halfWidth = halfHeight * aspect;
    std::vector<ParticleSystem*> systems;

    // Cannons: up and a little inwards from just below the lower corners.
    for (float side : {-1.0f, 1.0f}) {
        // With those numbers the right cannon sits at x 1.21 and y -2.21 and aims up, to the left
        // and slightly back towards the camera; `side` mirrors this for the left one.
        auto* cannon =
            Emitter(camera, side < 0 ? "ConfettiCannonLeft" : "ConfettiCannonRight",
                    {side * halfWidth * 0.92f, -halfHeight * 0.95f, distance}, {-side * 0.42f, 1.0f, -0.12f}, layer);
        Paper(*cannon);
        cannon->shape = ParticleSystem::EmitterShape::Cone;
        cannon->angle = 17.0f;
        cannon->radius = 0.06f;
        cannon->startSpeed = {halfHeight * 2.6f, halfHeight * 4.0f};
        cannon->startLifetime = {3.0f, 4.4f};
        cannon->gravityModifier = 0.32f;
        cannon->drag = 1.5f;
        cannon->swayAmplitude = 0.9f;
        cannon->swayFrequency = 0.8f;
        cannon->duration = 1.0f;
        // Two shots make 170 pieces per cannon, well under the cap of 600 set in Paper.
        cannon->bursts = {{0.0f, 110}, {0.3f, 60}};
        systems.push_back(cannon);
    }

    // A shower from above the view, with a few soft sparkles among the pieces.
    auto* shower =
        Emitter(camera, "ConfettiShower", {0.0f, halfHeight * 1.1f, distance * 1.15f}, {0.0f, -1.0f, 0.0f}, layer);
    Paper(*shower);
    shower->shape = ParticleSystem::EmitterShape::Box;
    // At 1.15 times the distance the view is 2.3 half widths across, so a box of 2.4 reaches past
    // both sides.
    shower->boxSize = {halfWidth * 2.4f, 0.5f, 0.2f};
    shower->startSpeed = {0.3f, 1.0f};
    shower->startLifetime = {4.0f, 5.5f};
    shower->gravityModifier = 0.06f;
    shower->drag = 0.7f;
    shower->swayAmplitude = 1.3f;
    shower->swayFrequency = 0.6f;
    shower->duration = 3.0f;
    shower->rateOverTime = 55.0f;
    systems.push_back(shower);

    auto* sparkles =
        Emitter(camera, "ConfettiSparkles", {0.0f, halfHeight * 0.3f, distance * 1.1f}, {0.0f, 1.0f, 0.0f}, layer);
    // Sparkles skip Paper and set their own look: they swell to full size at 30 percent of their
    // life, then shrink to nothing.
    sparkles->shape = ParticleSystem::EmitterShape::Box;
    sparkles->boxSize = {halfWidth * 1.8f, halfHeight * 1.2f, 0.3f};
    sparkles->shapes = {ParticleSystem::ParticleShape::Glow};
    sparkles->startColors = {{1.0f, 0.95f, 0.7f, 0.9f}, {1.0f, 1.0f, 1.0f, 0.9f}};
    sparkles->startSize = {0.12f, 0.3f};
    sparkles->startSpeed = {0.05f, 0.25f};
    sparkles->startLifetime = {0.6f, 1.3f};
    sparkles->sizeOverLifetime.keys = {{0.0f, 0.2f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
    sparkles->duration = 3.0f;
    sparkles->rateOverTime = 16.0f;
    systems.push_back(sparkles);
    return systems;
}

}  // namespace Kestrum::ApplicationState::GameState::Complete
