/*
 * Checks the static service registry and the factory registry: which key finds a service, what a
 * second registration does, and how a missing entry is reported. The tests register a small
 * interface and its implementation and read the captured log, since a failed lookup returns null
 * and shows its cause only there. A missing factory throws instead.
 */
#include <gtest/gtest.h>

#include "application/services/FactoryProviderService.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Log.h"

using namespace Kestrum::Infrastructure::Services;
using Kestrum::Engine::LogCapture;
using Kestrum::Engine::LogLevel;

namespace Kestrum::TestServices {
// In a named namespace, because the expected log messages contain the full type name.
class IModels {
public:
    virtual ~IModels() = default;
};
class Models : public IModels {
public:
    int id = 0;
};
}  // namespace Kestrum::TestServices

using namespace Kestrum::TestServices;

class ServicesProviderTest : public ::testing::Test {
protected:
    // The registry is static, so it is emptied on both sides of a test.
    void SetUp() override { ServicesProvider::ClearForTests(); }
    void TearDown() override { ServicesProvider::ClearForTests(); }
};

TEST_F(ServicesProviderTest, LooksUpExactlyTheRegisteredKey) {
    auto models = std::make_shared<Models>();
    ServicesProvider::RegisterService<IModels>(models);
    EXPECT_EQ(ServicesProvider::GetService<IModels>(), models.get());

    LogCapture log;
    EXPECT_EQ(ServicesProvider::GetService<Models>(), nullptr);  // registered under its interface only
    EXPECT_TRUE(log.Contains("[ServicesProvider] Can't get service Kestrum::TestServices::Models!", LogLevel::Error));
}

TEST_F(ServicesProviderTest, SecondRegistrationReplacesTheFirstSilently) {
    auto first = std::make_shared<Models>();
    auto second = std::make_shared<Models>();
    LogCapture log;
    ServicesProvider::RegisterService<IModels>(first);
    ServicesProvider::RegisterService<IModels>(second);
    EXPECT_EQ(ServicesProvider::GetService<IModels>(), second.get());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ServicesProviderTest, MissingFactoryThrowsWithItsShortName) {
    FactoryProviderService factories;
    try {
        factories.GetFactory<Models>();
        // Reached only if the call above did not throw; without it the test would pass silently.
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        // The message has the bare type name, while the service registry's messages include the
        // namespace.
        EXPECT_STREQ(e.what(), "[FactoryProviderService] Factory of type Models is not registered");
    }
}

TEST_F(ServicesProviderTest, RequiredServiceMissingIsLoggedOncePerCallerWithItsName) {
    LogCapture log;
    EXPECT_EQ(ServicesProvider::RequireService<IModels>("ShopScreenView"), nullptr);
    EXPECT_EQ(ServicesProvider::RequireService<IModels>("ShopScreenView"), nullptr);
    // Repeats are suppressed per caller, so a second caller asking for the same service is still
    // reported.
    EXPECT_EQ(ServicesProvider::RequireService<IModels>("LobbyGameStarter"), nullptr);
    EXPECT_EQ(log.Count("[ShopScreenView] The service Kestrum::TestServices::IModels is missing"), 1);
    EXPECT_EQ(log.Count("[LobbyGameStarter] The service Kestrum::TestServices::IModels is missing"), 1);
    // The caller's message replaces the registry's own lookup error, so a missing service is not
    // logged twice.
    EXPECT_FALSE(log.Contains("[ServicesProvider]"));

    auto models = std::make_shared<Models>();
    ServicesProvider::RegisterService<IModels>(models);
    log.Clear();
    EXPECT_EQ(ServicesProvider::RequireService<IModels>("ShopScreenView"), models.get());
    EXPECT_TRUE(log.Entries().empty());

    // A fresh registry (a new test) reports again.
    ServicesProvider::ClearForTests();
    // Clearing also forgets which callers were reported. The log was emptied above, so the count
    // of 1 belongs to this call.
    EXPECT_EQ(ServicesProvider::RequireService<IModels>("ShopScreenView"), nullptr);
    EXPECT_EQ(log.Count("[ShopScreenView] The service Kestrum::TestServices::IModels is missing"), 1);
}
