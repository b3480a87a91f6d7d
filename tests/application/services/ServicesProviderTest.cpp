#include <gtest/gtest.h>

#include "application/services/FactoryProviderService.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Log.h"

using namespace Kestrum::Infrastructure::Services;
using Kestrum::Engine::LogCapture;
using Kestrum::Engine::LogLevel;

namespace Kestrum::TestServices {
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
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "[FactoryProviderService] Factory of type Models is not registered");
    }
}
