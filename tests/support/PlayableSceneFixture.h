#pragma once
// The real game scene (cameras, box, drag planes, picking, dragging, controller) over the services
// of GameServicesFixture, with a model given as model file text, and fingers made by the
// engine's input injection. A recording sound seam hears what picking plays.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "application/links/Links.h"
#include "engine/app/Application.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/box/BricksSpawner.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/ModelCamera.h"
#include "game/controller/GameController.h"
#include "game/dragging/ConstructingBrickDragger.h"
#include "game/picking/BrickPickingController.h"
#include "game/scene/GameScene.h"
#include "support/GameSceneFixture.h"

namespace Kestrum::Tests {

class RecordingSound : public Infrastructure::Links::ISoundLink {
public:
    std::vector<Infrastructure::Links::GameSound> played;
    void Play(Infrastructure::Links::GameSound sound, bool, float, float) override { played.push_back(sound); }
    int Count(Infrastructure::Links::GameSound sound) const {
        int n = 0;
        for (auto s : played) n += s == sound ? 1 : 0;
        return n;
    }
};

class PlayableSceneFixture : public GameSceneFixture {
protected:
    using GameBrick = ApplicationState::GameState::Bricks::GameBrick;

    void SetUp() override {
        GameSceneFixture::SetUp();
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Links::ISoundLink>(sound);
    }

    /// Builds the game scene for `modelText` (the only model of the catalogue, all its bricks in
    /// one batch), loads it and waits until every brick lies still in the box.
    void StartPlayableGame(const std::string& modelText, int bricks = 50) {
        remoteConfig->modelsConfig =
            R"({"ModelsConfigs": [{"id": 70001, "name": "Play", "order": 1, "unlockType": "BuyForCurrency",
            "costType": "Coin", "price": 100, "rewardForBuild": 10, "bricksCount": )" +
            std::to_string(bricks) + R"(, "bricksSpawnSequence": [50]}]})";
        AddModel(70001, modelText);
        models->SetModelSelected(70001);
        scene = ApplicationState::GameState::Scene::BuildGameScene();
        scene.spawner->Seed(11);
        scene.controller->Init();
        ASSERT_TRUE(StepUntil([&] { return scene.controller->LoadIsComplete(); }, 30));
        ASSERT_TRUE(StepUntil([&] { return !scene.spawner->IsSpawning() && AllAtRest(); }, 900))
            << "the bricks never settled";
    }

    bool AllAtRest() {
        if (scene.controller->InGameBricks.empty()) return false;
        for (auto& brick : scene.controller->InGameBricks) {
            if (!brick) continue;
            if (Engine::Collider* main = brick->MainCollider(); main && main->isTrigger()) return false;
            Engine::Rigidbody* body = brick->MainRigidbody();
            if (body && glm::length(body->velocity()) > 0.05f) return false;
        }
        return true;
    }

    /// Loose bricks of a colour id, in the controller's order.
    std::vector<GameBrick*> Loose(const std::string& coloredID) {
        std::vector<GameBrick*> found;
        for (auto& brick : scene.controller->InGameBricks)
            if (brick && brick->ColoredID() == coloredID) found.push_back(brick.Get());
        return found;
    }

    /// The model brick with that model id.
    GameBrick* Spot(int modelID) {
        for (GameBrick* brick : scene.controller->GameModel()->GetBuildingBricks())
            if (brick->ModelID() == modelID) return brick;
        return nullptr;
    }

    /// Where the bricks camera shows a point (a brick's centre: where a finger presses it).
    glm::vec2 BoxScreen(const glm::vec3& world) { return glm::vec2(scene.bricksCamera->WorldToScreenPoint(world)); }
    glm::vec2 ModelScreen(const glm::vec3& world) {
        return glm::vec2(scene.modelCamera->Camera()->WorldToScreenPoint(world));
    }
    /// The top edge of the box view, in pixels from the bottom.
    float BorderY() {
        const Engine::Rect& r = scene.bricksCamera->rect();
        return (r.y + r.height) * static_cast<float>(Engine::Screen::height());
    }

    /// A press of two frames on the brick: well under the tap threshold.
    void Tap(GameBrick& brick) {
        Engine::InputInjector::PressAt(BoxScreen(brick.Center()));
        Step(2);
        Engine::InputInjector::Release();
        Step();
    }
    /// Moves the finger to `to` over `frames` frames.
    void MoveFinger(glm::vec2 from, glm::vec2 to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            Engine::InputInjector::MoveTo(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
    }

    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    ApplicationState::GameState::Scene::GameSceneObjects scene;
};

}  // namespace Kestrum::Tests
