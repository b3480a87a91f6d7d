// The start component's configuration assets: LoadConfig reads "ScriptableConfigs/<name>", and the
// offers configuration is reached through the start configuration's link and the resources database.
#include <gtest/gtest.h>

#include "app/start/ApplicationStarter.h"
#include "app/start/StarterConfig.h"
#include "application/assets/resources/ResourceSystem.h"
#include "application/sound/SoundStorage.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "meta/offers/StoreConfig.h"
#include "persistence/itemconfigs/RarityColorsAsset.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;
using Start::ApplicationStarter;
using Vextor::ResourceSystem::ResourceLink;
using Vextor::ResourceSystem::ResourcesHelper;

class StarterConfigTest : public EngineFixture {
protected:
    // Makes a starter whose link points to the given configuration. The object belongs to the
    // world, so the pointer is only good while the fixture's engine lives.
    ApplicationStarter* MakeStarter(const std::string& starterGuid) {
        // Not started: only its settings and loaders are used here.
        auto* starter = GameObject::Create("Starter", nullptr, false)->AddComponent<ApplicationStarter>();
        // The id is computed from the guid without asking the database, so an unknown guid makes a
        // well-formed link too, and the failure shows only when the link is loaded.
        starter->_starterConfig =
            ResourceLink<Start::StarterConfig>(starterGuid, ResourcesHelper::GenerateId(starterGuid));
        return starter;
    }
};

TEST_F(StarterConfigTest, LoadConfigReadsScriptableConfigsByNameAndAnswersNullForAMissingOne) {
    auto colors = ApplicationStarter::LoadConfig<ItemConfigs::RarityColorsAsset>("RarityColors");
    ASSERT_NE(colors, nullptr);
    // Opaque white is ruled out, so a record that merely loads without giving Epic a colour of its
    // own is not enough.
    EXPECT_NE(colors->GetColor(Items::ItemRarity::Epic), glm::vec4(1.0f));
    EXPECT_NE(ApplicationStarter::LoadConfig<Sound::SoundStorage>("SoundStorage"), nullptr);  // through its own loader
    EXPECT_NE(ApplicationStarter::LoadConfig<Start::StarterConfig>("StarterConfig"), nullptr);  // as a JSON record

    // Capturing starts after the successful loads, so the error found belongs to the missing name.
    LogCapture log;
    EXPECT_EQ(ApplicationStarter::LoadConfig<Start::StarterConfig>("NoSuchConfig"), nullptr);
    EXPECT_TRUE(log.Contains("[ApplicationStarter] Config ScriptableConfigs/NoSuchConfig not found", LogLevel::Error));
}

TEST_F(StarterConfigTest, TheOffersConfigComesThroughTheStartConfigurationsLink) {
    // Two steps lie behind this call: the starter's link leads to the start configuration, and
    // that one's own link to the offers.
    auto offers = MakeStarter("starter-config")->GetOffersConfig();
    ASSERT_NE(offers, nullptr);
    EXPECT_TRUE(offers->OfferGroupsJson().is_array());
    // The pointer comes back under a more general type; the cast checks what was really loaded.
    EXPECT_NE(dynamic_cast<Meta::Offers::StoreConfig*>(offers.get()), nullptr);

    // The same configuration read by name, to look at the links it carries instead of following
    // them.
    auto config = ApplicationStarter::LoadConfig<Start::StarterConfig>("StarterConfig");
    ASSERT_NE(config, nullptr);
    // Compared with a computed id, because the number follows from the guid and isn't written down
    // anywhere in the test.
    EXPECT_EQ(config->OffersConfigCommon.Id().Id(), ResourcesHelper::GenerateId("store-config-common"));
    EXPECT_NE(config->OffersConfigIos.Id(), config->OffersConfigCommon.Id());

    LogCapture log;
    // An unknown guid must end in null and a logged error, so callers have to check the result.
    EXPECT_EQ(MakeStarter("not-in-the-database")->GetOffersConfig(), nullptr);
    EXPECT_TRUE(log.Contains("can't be loaded", LogLevel::Error));
}

}  // namespace
}  // namespace Kestrum::Tests
