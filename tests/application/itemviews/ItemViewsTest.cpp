// Views of stored items: they follow the item's changes, count the amount up in the increase
// colour with the coin sound (down in the decrease colour), show the rarity and name, and a gems
// counter hides itself while the player has no gems.
#include <gtest/gtest.h>

#include "application/itemviews/AmountItemEntityViewComponent.h"
#include "application/itemviews/AnimateAmountChange.h"
#include "application/itemviews/GemsEmptyHandler.h"
#include "application/itemviews/ItemEntityViewComponent.h"
#include "application/itemviews/NameItemEntityViewComponent.h"
#include "application/itemviews/RarityColorItemEntityViewComponent.h"
#include "application/itemviews/StoragedItemViewComponent.h"
#include "application/localization/LocalizationManager.h"
#include "application/localization/LocalizeText.h"
#include "application/services/ServicesProvider.h"
#include "application/settings/SettingsManager.h"
#include "application/sound/SoundPlayerService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/itemconfigs/RarityColorsAsset.h"
#include "persistence/itementities/ItemEntityFactory.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/items/RarityParameter.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;
using namespace Kestrum::Infrastructure::ItemViews;
using Items::ItemIds;

// Steps in one simulated second: the engine advances 1/60 s per step, so Step(Fps / 2) is 30
// steps, or half a second.
constexpr int Fps = 60;

// Builds an item with the given id and a single amount parameter. The same shape serves as the
// stack to add and as the price to spend.
Items::ItemParameters Amount(std::int32_t id, std::int32_t amount) {
    return {id, {std::make_shared<Items::AmountParameter>(amount)}};
}

class ItemViewsTest : public EngineFixture {
protected:
    // The static registry and localization are emptied first, so nothing left by an earlier test
    // is found while the engine starts. After that the order follows the dependencies: the items
    // manager takes the storage and the converter by reference, and the sound player needs the
    // settings, so those must exist before it.
    void SetUp() override {
        Services::ServicesProvider::ClearForTests();
        Localization::LocalizationManager::ResetForTests();
        EngineFixture::SetUp();
        Items::ParametersConverterCache::Instance().Initialize();
        storage = std::make_shared<Storage::DataStorageService>();
        converter = std::make_shared<Serialization::JsonAdapter>(Serialization::JsonAdapter::TypeNameSettings());
        items = std::make_shared<Items::ItemsManager>(*storage, *converter);
        // Registered under the interface because lookups match the exact type given at
        // registration; views asking for IItemsManager would not find an entry made under
        // ItemsManager.
        Services::ServicesProvider::RegisterService<Items::IItemsManager>(items);
        Services::ServicesProvider::RegisterService<ItemEntities::IItemEntityFactory>(
            std::make_shared<ItemEntities::ItemEntityFactory>());

        // The real sound player, with a clip for the coin sound (silent backend in tests).
        settings = std::make_shared<Settings::SettingsManager>(*storage, Settings::InputType::Drag);
        AudioData data;
        data.channels = 1;
        data.frequency = 22050;
        // 11025 zero samples on one channel at 22050 per second make half a second of silence.
        data.samples.assign(11025, 0);
        auto* soundObject = GameObject::Create("SoundPlayer");
        sound = soundObject->AddComponent<Sound::SoundPlayerService>();
        // The audio data is moved into the clip here, so it must not be read after this call.
        sound->Initialize(
            std::make_shared<Sound::SoundStorage>(std::vector<Sound::SoundTypeEntry>{
                {Sound::SoundType::GetCoins, {{Sound::AudioClip::Create("coin", std::move(data)), 1.0f}}}}),
            settings.get());
        Services::ServicesProvider::RegisterService<Sound::SoundPlayerService>(sound);
    }
    // The reverse of SetUp: the engine goes down while the services are still registered, so
    // components that look one up on their way out can find it. The static state is cleared
    // afterwards for the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        Services::ServicesProvider::ClearForTests();
        Localization::LocalizationManager::ResetForTests();
    }

    /// A coins counter as a header has it: the stored item's view with an animated amount.
    struct Counter {
        // These pointers own nothing. They lead to components of one object and dangle once that
        // object is destroyed.
        Text* label;
        AnimateAmountChange* animation;
        StoragedItemViewComponent* storaged;
    };
    // Wires the chain storaged view, entity view, amount view, animation, label. The object is
    // created inactive, so the components get their fields and item id before anything runs on
    // them. Activating it shows the stored amount at once: the tests read the label straight after
    // this call, without a step.
    Counter MakeCounter(std::int32_t itemId) {
        auto* object = GameObject::Create("Counter", nullptr, false);
        auto* label = object->AddComponent<Text>();
        auto* animation = object->AddComponent<AnimateAmountChange>();
        auto* amount = object->AddComponent<AmountItemEntityViewComponent>();
        amount->_text = label;
        amount->_animate = true;
        amount->_animateAmountChange = animation;
        auto* view = object->AddComponent<ItemEntityViewComponent>();
        // The entity view passes an entity on to the components in this list; a component left out
        // of it would not be updated.
        view->_itemEntityViewComponents = {amount};
        auto* storaged = object->AddComponent<StoragedItemViewComponent>();
        storaged->_entityViewComponent = view;
        storaged->itemId = itemId;
        object->SetActive(true);
        return {label, animation, storaged};
    }

    // Members are destroyed from last to first, so the items manager's pointer is released before
    // those of the converter and the storage it was built on.
    std::shared_ptr<Storage::DataStorageService> storage;
    std::shared_ptr<Serialization::JsonAdapter> converter;
    std::shared_ptr<Items::ItemsManager> items;
    std::shared_ptr<Settings::SettingsManager> settings;
    // Not owned here: it points at the component on the SoundPlayer object made in SetUp.
    Sound::SoundPlayerService* sound = nullptr;
};

TEST_F(ItemViewsTest, TheAmountCountsUpWithTheCoinSoundAndDownInTheDecreaseColour) {
    ASSERT_TRUE(items->TryAddItem(Amount(ItemIds::Coins, 100)));
    Counter counter = MakeCounter(ItemIds::Coins);
    EXPECT_EQ(counter.label->text(), "100");  // the first value is written at once
    EXPECT_EQ(counter.label->color(), counter.animation->_defColor);

    ASSERT_TRUE(items->TryAddItem(Amount(ItemIds::Coins, 50)));
    // A change does not touch the label at once; the count moves in the steps that follow.
    EXPECT_EQ(counter.label->text(), "100");
    // Thirty steps are half a second. An even count from 100 to 150 would be near 125 by now; the
    // loose bounds check progress without fixing the exact curve.
    Step(Fps / 2);
    const int halfway = std::stoi(counter.label->text());
    EXPECT_GT(halfway, 110);
    EXPECT_LT(halfway, 150);
    EXPECT_EQ(counter.label->color(), counter.animation->_increaseColor);
    EXPECT_GT(sound->PlayingCount(Sound::SoundType::GetCoins), 0);  // the coins ring while they count
    // With the 30 steps before, this makes 61, one more than a full second, so the count has
    // reached its target and the colour is back to the default.
    Step(Fps / 2 + 1);
    EXPECT_EQ(counter.label->text(), "150");
    EXPECT_EQ(counter.label->color(), counter.animation->_defColor);
    EXPECT_FALSE(counter.animation->isAnimating());

    // The target is 150 - 120 = 30. After 15 steps the label must be strictly between the two
    // amounts.
    ASSERT_TRUE(items->TrySpendItem(Amount(ItemIds::Coins, 120)));
    Step(Fps / 4);
    const int falling = std::stoi(counter.label->text());
    EXPECT_LT(falling, 150);
    EXPECT_GT(falling, 30);
    EXPECT_EQ(counter.label->color(), counter.animation->_decreaseColor);
    Step(Fps);
    EXPECT_EQ(counter.label->text(), "30");
    EXPECT_EQ(counter.label->color(), counter.animation->_defColor);
}

TEST_F(ItemViewsTest, OtherItemsChangesAndMissingItemsLeaveTheViewAsItIs) {
    Counter coins = MakeCounter(ItemIds::Coins);
    EXPECT_EQ(coins.label->text(), "0");
    // The gems change reaches the same items manager the coins view follows. The view has to tell
    // the ids apart, or the label would move and the coin sound would start.
    ASSERT_TRUE(items->TryAddItem(Amount(ItemIds::Gems, 5)));
    Step(Fps);
    EXPECT_EQ(coins.label->text(), "0");
    EXPECT_EQ(sound->PlayingCount(Sound::SoundType::GetCoins), 0);

    // Nothing was ever stored under this id. The text is set by hand after activation, so a view
    // that wrongly reacted to the coins added next would overwrite it.
    Counter missing = MakeCounter(424242);
    missing.label->SetText("untouched");
    ASSERT_TRUE(items->TryAddItem(Amount(ItemIds::Coins, 5)));
    EXPECT_EQ(missing.label->text(), "untouched");

    // Gone with its object, the view stops listening.
    Destroy(&coins.storaged->gameObject());
    // The step lets the destruction finish before the next change is raised.
    Step();
    // There is no expectation on the view here: a view still subscribed would write to a destroyed
    // label, so the check is that the test gets through. The pointers in coins must not be used
    // any more.
    ASSERT_TRUE(items->TryAddItem(Amount(ItemIds::Coins, 5)));
    Step();
}

TEST_F(ItemViewsTest, RarityColourAndNameComeFromTheEntity) {
    auto* object = GameObject::Create("Model");
    auto* image = object->AddComponent<Image>();
    auto* rarity = object->AddComponent<RarityColorItemEntityViewComponent>();
    rarity->_image = image;
    auto* nameLabel = GameObject::Create("Name")->AddComponent<Text>();
    auto* localize = nameLabel->gameObject().AddComponent<Localization::LocalizeText>();
    auto* name = object->AddComponent<NameItemEntityViewComponent>();
    name->_localizeText = localize;
    auto* view = object->AddComponent<ItemEntityViewComponent>();
    view->_itemEntityViewComponents = {rarity, name};

    // The colour is the test's own, so the result does not depend on shipped assets.
    const glm::vec4 epic{0.6f, 0.3f, 0.9f, 1.0f};
    ItemConfigs::RarityColorsAsset colors({{Items::ItemRarity::Epic, epic}});
    // The null first argument leaves the factory without visual parameters, which is why the name
    // key ends up empty below. The colours are passed by address, so they are declared first and
    // outlive the factory.
    ItemEntities::ItemEntityFactory factory(ItemEntities::ItemEntityContext::Of(nullptr, &colors));
    view->UpdateView(
        factory.GetItemEntity({60005, {std::make_shared<Items::RarityParameter>(Items::ItemRarity::Epic)}}));
    EXPECT_EQ(image->color(), epic);
    // The second update goes through the same view, which shows that an entity without a rarity
    // resets the image instead of leaving the epic colour of the previous one.
    view->UpdateView(factory.GetItemEntity(Amount(ItemIds::Coins, 3)));
    EXPECT_EQ(image->color(), glm::vec4(1.0f));  // no rarity: white
    EXPECT_EQ(localize->_localizationKey, "");   // no visual parameters: no name
}

TEST_F(ItemViewsTest, AGemsCounterHidesItselfWhileThePlayerHasNoGems) {
    auto* empty = GameObject::Create("Gems");
    empty->AddComponent<GemsEmptyHandler>();
    Step();
    EXPECT_FALSE(empty->activeSelf());

    ASSERT_TRUE(items->TryAddItem(Amount(ItemIds::Gems, 2)));
    // A second object is made because the first is inactive by now. The test checks the state a
    // new counter takes, not a hidden one coming back.
    auto* some = GameObject::Create("Gems");
    some->AddComponent<GemsEmptyHandler>();
    Step();
    EXPECT_TRUE(some->activeSelf());
}

}  // namespace
}  // namespace Kestrum::Tests
