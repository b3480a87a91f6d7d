// Phones and tablets: the 7-inch diagonal when the screen reports its DPI, the 1.65 side ratio when
// it does not, and the canvas match each kind gets.
#include <gtest/gtest.h>

#include "application/toolkit/CanvasDeviceScaler.h"
#include "application/toolkit/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using Toolkit::DeviceUtility;

struct ScreenCase {
    const char* what;
    int width, height;
    float dpi;
    bool tablet;
};

TEST(DeviceUtilityTest, TellsTabletsFromPhonesByDiagonalOrBySideRatio) {
    const ScreenCase cases[] = {
        // 6.5 inches across with sides 2.1 : 1 (1080 x 2268 at 382 dpi).
        {"6.5-inch phone", 1080, 2268, 381.8f, false},
        {"no DPI, 1.33 (4:3)", 1536, 2048, 0.0f, true},
        {"no DPI, 1.78 (16:9)", 1080, 1920, 0.0f, false},
        {"no DPI, just under 1.65", 1000, 1649, 0.0f, true},
        {"no DPI, exactly 1.65", 1000, 1650, 0.0f, false},
        {"10-inch tablet, 16:10", 1600, 2560, 300.0f, true},
        {"7 inches across, long screen", 1000, 2000, 318.0f, true},
        {"a small square screen at high DPI is still square", 800, 800, 400.0f, true},
        {"landscape phone", 2268, 1080, 381.8f, false},
        {"no size reported", 0, 0, 0.0f, false},
    };
    for (const ScreenCase& c : cases) EXPECT_EQ(DeviceUtility::IsTablet(c.width, c.height, c.dpi), c.tablet) << c.what;
}

class CanvasDeviceScalerTest : public EngineFixture {
protected:
    void TearDown() override {
        DeviceUtility::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(CanvasDeviceScalerTest, APhoneGetsThePhoneMatchAndSaysSo) {
    DeviceUtility::ResetForTests();  // the test screen is 540 x 960 without DPI: a phone
    Engine::LogCapture log;
    auto* object = Engine::GameObject::Create("Canvas");
    object->AddComponent<Engine::Canvas>();
    auto* scaler = object->AddComponent<Engine::CanvasScaler>();
    object->AddComponent<Toolkit::CanvasDeviceScaler>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.8f);
    EXPECT_TRUE(
        log.Contains("[CanvasDeviceScaler] Device detected as Phone. Setting Match to 0.8", Engine::LogLevel::Info));
}

}  // namespace
}  // namespace Kestrum::Tests
