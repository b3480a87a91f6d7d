#pragma once
// Drops loose copies of model bricks into the box, one after another with a short random delay,
// around the spawner's own position, and announces each through SpawnEvent.
#include <random>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RandomSeeds.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace Kestrum::ApplicationState::GameState::Bricks {
class GameBrick;
}

namespace Kestrum::ApplicationState::GameState::Box {

/// Settings of BricksSpawner: what a copy made by Instantiate keeps.
class BricksSpawnerSettings {
public:
    /// Radius of the spawn area before the caller's multiplier.
    float spawnSpread = 1.0f;
    float minSpawnDelay = 0.02f;
    float maxSpawnDelay = 0.1f;

protected:
    bool isFirstBrick = true;
};

class BricksSpawner final : public Engine::Component, public BricksSpawnerSettings {
public:
    BricksSpawner() = default;
    BricksSpawner(const BricksSpawner& other);

    /// Raised with every brick dropped.
    Engine::Event<Bricks::GameBrick*> SpawnEvent;

    /// Stops a running batch and drops copies of `bricksTemplates` under `rootTransform` (null: the scene's top level).
    void Spawn(const std::vector<Bricks::GameBrick*>& bricksTemplates, float spreadMutiplier,
               Engine::Transform* rootTransform);
    /// Drops one existing loose brick again.
    void Spawn(Bricks::GameBrick& brickInstance, float spreadMultiplier, bool randomPosition);
    /// Stops the running batch; bricks already dropped stay.
    void Stop();
    bool IsSpawning() const { return _spawnRoutine.IsRunning(); }
    /// Seeds the spawner's random numbers (tests).
    void Seed(unsigned seed) { _random.seed(seed); }

private:
    Engine::Routine BatchRoutine(std::vector<Engine::Ref<Bricks::GameBrick>> bricks, float spreadMultiplier,
                                 Engine::Ref<Engine::GameObject> root, bool hasRoot);
    float Uniform(float min, float max);

    Engine::RoutineHandle _spawnRoutine;
    std::mt19937 _random{Engine::RandomSeeds::Next("BricksSpawner")};
};

}  // namespace Kestrum::ApplicationState::GameState::Box
