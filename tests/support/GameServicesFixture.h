/*
 * Puts in-memory fakes behind the global service registry around each test, so code that looks a
 * service up through ServicesProvider meets an object the test also holds. SetUp empties the
 * registry, brings the engine up, makes the storage, registers the fakes and makes the items last;
 * TearDown releases the services before the engine and empties the registry at the end. Because
 * the registered pointers are the fixture's own, a test can change a fake or read what it recorded
 * while the game code is running.
 */
#pragma once
// A headless engine with the services the building game needs (GameServices.h). Remote
// configuration, the seasonal event and analytics are fakes a test can fill before MakeModels().
#include <memory>
#include <optional>
#include <string>

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "services/analytics/IAnalyticService.h"
#include "support/EngineFixture.h"
#include "support/GameServices.h"

namespace Kestrum::Tests {

class FakeRemoteConfig : public Infrastructure::Links::IRemoteConfigLink {
public:
    std::optional<std::string> modelsConfig;
    std::optional<std::string> GetString(const std::string& key) override {
        // An unset modelsConfig answers the same as an unknown key: no value.
        return key == "models_config_v1" ? modelsConfig : std::nullopt;
    }
};

class FakeChristmasEvent : public Infrastructure::Links::IChristmasEventLink {
public:
    bool enabled = false;
    int completedSets = 0;
    // Counts even while `enabled` is false, so a test can notice a set reported with the event
    // off.
    void AddCompletedSet() override { ++completedSets; }
    bool IsFeatureEnabled() override { return enabled; }
};

class RecordingAnalytics : public Meta::Analytics::IAnalyticService {
public:
    std::vector<std::pair<std::string, Meta::Analytics::AnalyticParameters>> events;
    void SendCustomData(const std::string& name, const Meta::Analytics::AnalyticParameters& p) override {
        events.emplace_back(name, p);
    }
    int Count(const std::string& name) const {
        int n = 0;
        // Compares the whole name and ignores the parameters.
        for (auto& e : events) n += e.first == name ? 1 : 0;
        return n;
    }
};

class GameServicesFixture : public EngineFixture, public GameServices {
protected:
    void SetUp() override {
        // Cleared before the engine starts, so nothing registered by an earlier test is still
        // found during set-up.
        Infrastructure::Services::ServicesProvider::ClearForTests();
        EngineFixture::SetUp();
        using namespace Infrastructure;
        MakeStorage();
        Services::ServicesProvider::RegisterService<Links::IRemoteConfigLink>(remoteConfig);
        Services::ServicesProvider::RegisterService<Links::IChristmasEventLink>(christmas);
        Services::ServicesProvider::RegisterService<Meta::Analytics::IAnalyticService>(analytics);
        MakeItems();
    }
    void TearDown() override {
        ReleaseServices();
        EngineFixture::TearDown();
        Infrastructure::Services::ServicesProvider::ClearForTests();
    }

    // Made with the fixture object, which GoogleTest builds anew for each test, so recorded events
    // and counters start empty.
    std::shared_ptr<FakeRemoteConfig> remoteConfig = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeChristmasEvent> christmas = std::make_shared<FakeChristmasEvent>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

}  // namespace Kestrum::Tests
