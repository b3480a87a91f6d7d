#pragma once
// A headless engine with one physics step per frame, and builders for the usual test objects.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {

/// Counts the trigger and collision callbacks its object receives.
class ContactRecorder : public Kestrum::Engine::Component {
public:
    void OnTriggerEnter(Kestrum::Engine::Collider& other) override {
        events.push_back("enter " + other.gameObject().name());
    }
    void OnTriggerExit(Kestrum::Engine::Collider& other) override {
        events.push_back("exit " + other.gameObject().name());
    }
    void OnCollisionEnter(const Kestrum::Engine::Collision& collision) override {
        events.push_back("hit " + collision.collider->gameObject().name());
        collisions.push_back(collision);
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : events) n += e == event ? 1 : 0;
        return n;
    }
    std::vector<std::string> events;
    std::vector<Kestrum::Engine::Collision> collisions;
};

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Kestrum::Engine::Time::SetFixedDeltaTime(1.0f / 60.0f);  // one physics step per frame
    }

    /// A static slab whose top face is at height `top`.
    Kestrum::Engine::GameObject* MakeFloor(float top = 0.0f, const std::string& name = "Floor") {
        auto* floor = Kestrum::Engine::GameObject::Create(name);
        floor->transform().SetPosition({0.0f, top - 0.5f, 0.0f});
        floor->AddComponent<Kestrum::Engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(20.0f, 1.0f, 20.0f));
        return floor;
    }

    /// A simulated cube of side `size` at `position`.
    Kestrum::Engine::Rigidbody* MakeBox(const std::string& name, const glm::vec3& position, float size = 1.0f) {
        auto* box = Kestrum::Engine::GameObject::Create(name);
        box->transform().SetPosition(position);
        box->AddComponent<Kestrum::Engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(size));
        return box->AddComponent<Kestrum::Engine::Rigidbody>();
    }

    /// Steps until every body sleeps (at most `maxFrames`); answers whether it did.
    bool SettleAll(int maxFrames = 600) {
        auto* world = Kestrum::Engine::PhysicsWorld::Instance();
        Step();
        return StepUntil([world] { return world->AwakeBodyCount() == 0; }, maxFrames);
    }
};

}  // namespace Kestrum::Tests
