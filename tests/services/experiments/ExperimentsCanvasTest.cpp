// The experiments' debug canvas as a developer uses it: the registered scene, a tap on a value,
// typing and Return, all through the engine's input.
#include "app/dev/DevelopmentScenes.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "services/experiments/ExperimentsCanvas.h"
#include "services/experiments/ExperimentsConfig.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Meta::Experiments;

namespace {

// Drives the experiments' debug scene through injected taps and keys, and checks that an edit
// reaches both the value of this run and the stored preference. Row finds the item of a key in the
// canvas of the loaded scene, and Edit works that item's value field from the tap to Return. The
// scene must be loaded and stepped first: without a canvas or a matching key Row answers null.
class ExperimentsCanvasTest : public Kestrum::Tests::EngineFixture {
protected:
    ExperimentsItemDebug* Row(const std::string& keyName) {
        auto* canvas = World::Instance()->FindObjectOfType<ExperimentsCanvas>();
        if (!canvas) return nullptr;
        for (const auto& item : canvas->items())
            if (item && item->keyName() == keyName) return item.Get();
        return nullptr;
    }
    // Typing adds to what the field holds, so the backspaces must cover the old text: one clears
    // "4", after which "-12" stands alone.
    void Edit(ExperimentsItemDebug& row, int backspaces, const std::string& typed) {
        InputInjector::Tap(RectTransform::Of(row._value->gameObject()).WorldRect().center());
        Step(3);
        // A failed assertion leaves only Edit, so no keys go to an unfocused field, but the
        // calling test continues.
        ASSERT_TRUE(row._value->isFocused());
        for (int i = 0; i < backspaces; ++i) {
            InputInjector::PressKey(KeyCode::Backspace);
            Step();
        }
        InputInjector::TypeText(typed);
        Step();
        InputInjector::PressKey(KeyCode::Return);
        Step();
    }
};

TEST_F(ExperimentsCanvasTest, ARowPerKeyShowsItsValueAndAnEditRecordsIt) {
    // Stored before the scene loads, so that the row has 4 to show.
    PlayerPrefs::SetInt("AB_More_inter", 4);
    Kestrum::RegisterDevelopmentScenes(world());
    world().LoadScene("experiments");
    Step(2);

    for (const char* key : {"TelvarEnabled", "AB_More_inter", "AB_Remove_type", "AB_Force_play"})
        ASSERT_NE(Row(key), nullptr) << key;
    ExperimentsItemDebug& row = *Row("AB_More_inter");
    EXPECT_EQ(row._keyName->text(), "AB_More_inter");
    EXPECT_EQ(row._value->text(), "4");

    Edit(row, 1, "-12");
    EXPECT_FALSE(row._value->isFocused());
    EXPECT_EQ(row._value->text(), "-12");
    EXPECT_EQ(ExperimentsConfig::GetValue(ConfigKey::AB_More_inter), -12);
    EXPECT_EQ(PlayerPrefs::GetInt("AB_More_inter"), -12);

    // Text that is no whole number puts the value back.
    LogCapture log;
    // Without a backspace the x joins the "-12" already there, which makes the whole text
    // unreadable as a number.
    Edit(row, 0, "x");
    EXPECT_EQ(row._value->text(), "-12");
    EXPECT_EQ(PlayerPrefs::GetInt("AB_More_inter"), -12);
    EXPECT_TRUE(log.Contains("is not a whole number", LogLevel::Warning));
    EXPECT_EQ(Row("TelvarEnabled")->_value->text(), "0");  // the other rows are untouched
}

}  // namespace
