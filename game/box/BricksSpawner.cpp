/*
 * Runs at most one batch at a time: the public Spawn for a list replaces the running batch with a
 * routine that copies one model, drops the copy and waits a random delay. Each copy then goes
 * through the single-brick Spawn, which can also be called directly, so placement and SpawnEvent
 * are the same on both paths. The routine handle, the random generator and the first-brick flag
 * are the state they share.
 */
#include "game/box/BricksSpawner.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Outline.h"
#include "engine/scene/World.h"
#include "game/bricks/GameBrick.h"
#include "game/tutorial/TutorialService.h"

namespace Kestrum::ApplicationState::GameState::Box {

using Bricks::GameBrick;

// Copies just the base component and the settings, so a copy starts with its own seed, no
// listeners and no claim on the other spawner's running routine.
BricksSpawner::BricksSpawner(const BricksSpawner& other) : Component(other), BricksSpawnerSettings(other) {}

float BricksSpawner::Uniform(float min, float max) { return std::uniform_real_distribution<float>(min, max)(_random); }

void BricksSpawner::Spawn(const std::vector<GameBrick*>& bricksTemplates, float spreadMutiplier,
                          Engine::Transform* rootTransform) {
    Stop();
    // Weak references in an own list: the routine outlives this call, and a model destroyed during
    // a wait then reads as null and is skipped.
    std::vector<Engine::Ref<GameBrick>> bricks(bricksTemplates.begin(), bricksTemplates.end());
    Engine::Ref<Engine::GameObject> root = rootTransform ? &rootTransform->gameObject() : nullptr;
    Engine::RoutineHandle handle =
        StartRoutine(BatchRoutine(std::move(bricks), spreadMutiplier, root, rootTransform != nullptr));
    // A batch that is no longer running when StartRoutine returns leaves an empty handle here.
    _spawnRoutine = handle.IsRunning() ? handle : Engine::RoutineHandle();
}

void BricksSpawner::Stop() {
    if (_spawnRoutine.IsValid()) StopRoutine(_spawnRoutine);
    _spawnRoutine = {};
}

// Parameters are taken by value because the routine still uses them after its waits. hasRoot tells
// a root that has vanished from one that was never asked for.
Engine::Routine BricksSpawner::BatchRoutine(std::vector<Engine::Ref<GameBrick>> bricks, float spreadMultiplier,
                                            Engine::Ref<Engine::GameObject> root, bool hasRoot) {
    for (auto& ref : bricks) {
        GameBrick* model = ref.Get();
        if (!model) continue;
        if (hasRoot && !root) break;  // the root went away with its scene
        // The copy starts without the outline the model brick may show as a ghost.
        bool outlineOn = model->IsOutlineEnabled();
        Engine::Outline* outline = model->GetBrickMaterial().Outline();
        if (outline) outline->SetEnabled(false);
        Engine::GameObject* copyObject =
            Engine::Instantiate(model->gameObject(), hasRoot ? &root->transform() : nullptr);
        if (outline) outline->SetEnabled(outlineOn);
        GameBrick* copy = copyObject ? copyObject->GetComponent<GameBrick>() : nullptr;
        if (copy) {
            copy->SetMarked(true);
            copy->ApplyMaterial();
            auto* tutorial = Features::Tutorial::TutorialService::Instance();
            bool tutorialComplete = !tutorial || tutorial->IsModelTutorialComplete();
            // False for randomPosition just when this is the first brick and the tutorial is
            // unfinished; that brick lands exactly on the spawner. A missing service counts as
            // finished.
            Spawn(*copy, spreadMultiplier, !(isFirstBrick && !tutorialComplete));
            isFirstBrick = false;
        }
        // The wait also follows the last brick, so IsSpawning stays true until it has passed.
        co_await Engine::WaitForSeconds(Uniform(minSpawnDelay, maxSpawnDelay));
    }
    _spawnRoutine = {};
}

void BricksSpawner::Spawn(GameBrick& brickInstance, float spreadMultiplier, bool randomPosition) {
    brickInstance.StopMotion();
    // A point inside the unit circle and a radius.
    float angle = Uniform(0.0f, glm::two_pi<float>());
    // The square root spreads points evenly over the disc: 0.25 gives 0.5, and a quarter of the
    // area lies within that radius.
    float length = std::sqrt(Uniform(0.0f, 1.0f));
    glm::vec2 p(std::cos(angle) * length, std::sin(angle) * length);
    float r = Uniform(0.0f, spawnSpread * spreadMultiplier);
    Engine::Transform& t = brickInstance.transform();
    if (randomPosition) {
        // A uniformly random rotation.
        float u1 = Uniform(0.0f, 1.0f), u2 = Uniform(0.0f, glm::two_pi<float>()),
              u3 = Uniform(0.0f, glm::two_pi<float>());
        // The squares of a and b add up to 1, which makes q a unit quaternion: u1 = 0.36 gives 0.8
        // and 0.6.
        float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
        glm::quat q(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3));
        t.SetPositionAndRotation(transform().position() + glm::vec3(p.x * r, 0.0f, p.y * r), glm::normalize(q));
    } else {
        t.SetPositionAndRotation(transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    brickInstance.Spawn();
    // Raised last, so listeners get the brick already placed and spawned.
    SpawnEvent.Raise(&brickInstance);
}

}  // namespace Kestrum::ApplicationState::GameState::Box
