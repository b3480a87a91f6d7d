// Experiment values fetched from a server of the test's own on 127.0.0.1 and recorded in the
// engine's plain preferences.
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "services/experiments/ExperimentsController.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/NetWait.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Meta::Experiments;
using Kestrum::Tests::LocalHttpServer;

namespace {

// Checks which fetched experiment values get recorded in the preferences and from which run on
// they count. Run serves a JSON answer, puts a config and a controller on one object, steps until
// the fetch has succeeded or failed, and destroys the object. Calling Run twice in one test
// therefore stands for two starts of the game that share the same preferences. The loaded counter
// is reset at each Run and tells how often the last one raised OnLoaded.
class ExperimentsTest : public Kestrum::Tests::EngineFixture {
protected:
    /// One run of the game: a controller on its object; waits until its fetch has ended.
    void Run(const std::string& values, std::vector<ConfigData> defaults = ExperimentsConfig::ShippedDefaults()) {
        // The text goes into the answer as it is, so it must itself be a JSON object.
        server.Serve("/ab", 200, R"({"id": "assignment-7", "values": )" + values + "}");
        // The server outlives a single run and keeps counting, so the check below compares with
        // this number: exactly one request more for each run.
        const int requestsBefore = server.RequestCount("/ab");
        auto* object = GameObject::Create("Experiments");
        object->AddComponent<ExperimentsConfig>()->_defaultConfigData = std::move(defaults);
        object->AddComponent<ExperimentsController>()->_address = server.BaseUrl() + "ab";
        loaded = 0;
        // OnLoaded belongs to the class and not to the controller made here. Without the
        // Unsubscribe below, a second Run would count each load twice.
        const auto subscription = ExperimentsController::OnLoaded.Subscribe([this] { ++loaded; });
        LogCapture log;
        // A failed fetch raises no OnLoaded, so the log line ends the wait in that case instead of
        // the time limit.
        EXPECT_TRUE(Kestrum::Tests::StepUntilRealtime(
            *engine, [&] { return loaded > 0 || log.Contains("Experiments fetch failed"); }));
        ExperimentsController::OnLoaded.Unsubscribe(subscription);
        EXPECT_EQ(server.RequestCount("/ab"), requestsBefore + 1);
        Destroy(object);
        Step();
    }

    LocalHttpServer server;
    int loaded = 0;
};

// Two runs with different served values. The first records 1, 2, 3 and the default 0; of the
// second's 5, 6, 7 and 8 only TelvarEnabled's 5 is recorded, as the other keys already hold a
// value.
TEST_F(ExperimentsTest, AKeyWithoutReinitialisationKeepsItsFirstValueOnLaterFetches) {
    Run(R"({"TelvarEnabled": 1, "AB_More_inter": 2, "AB_Remove_type": 3})");
    EXPECT_EQ(loaded, 1);
    // The fallback -9 is neither served nor a default here, so a key that was never recorded
    // cannot pass for one recorded as 0.
    EXPECT_EQ(PlayerPrefs::GetInt("TelvarEnabled", -9), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AB_More_inter", -9), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("AB_Remove_type", -9), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("AB_Force_play", -9), 0);  // not served: its default is recorded
    // The values of the first run are the defaults: fetched values count from the next run on.
    EXPECT_EQ(ExperimentsConfig::GetValue(ConfigKey::AB_More_inter), 0);

    Run(R"({"TelvarEnabled": 5, "AB_More_inter": 6, "AB_Remove_type": 7, "AB_Force_play": 8})");
    EXPECT_EQ(ExperimentsConfig::GetValue(ConfigKey::AB_More_inter), 2);  // what the first run recorded
    // The run still answers 1 although the preference already holds 5: a run works with what was
    // recorded before its own fetch.
    EXPECT_EQ(ExperimentsConfig::GetValue(ConfigKey::TelvarEnabled), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TelvarEnabled", -9), 5);  // re-initialised on every load
    EXPECT_EQ(PlayerPrefs::GetInt("AB_More_inter", -9), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("AB_Remove_type", -9), 3);
    // The default recorded in the first run counts as the first value, so the 8 served now comes
    // too late.
    EXPECT_EQ(PlayerPrefs::GetInt("AB_Force_play", -9), 0);

    // The request names the game and its client feature.
    const auto request = server.Requests().back();
    EXPECT_EQ(request.method, "POST");
    const auto body = nlohmann::json::parse(request.body);
    EXPECT_EQ(body["clientKey"].get<std::string>().size(), 18u);
    // The feature is sent as the text "true", not as a JSON boolean, and the comparison would fail
    // for the latter.
    EXPECT_EQ(body["features"]["isNight"], "true");
}

// A stored language marks a device that has played before. The two AB_ keys then record their
// defaults, 7 and 0, instead of the served 2 and 4, while TelvarEnabled still takes its served 1.
// The default 7 differs from the served value, which shows where the recorded number came from.
TEST_F(ExperimentsTest, DevicesOfAnEarlierVersionStayOutOfTheABExperiments) {
    PlayerPrefs::SetString("CurrentLanguage", "English");
    LogCapture log;
    Run(R"({"TelvarEnabled": 1, "AB_More_inter": 2, "AB_Force_play": 4})", {{ConfigKey::TelvarEnabled, 0, true},
                                                                            {ConfigKey::AB_More_inter, 7, true},
                                                                            {ConfigKey::AB_Force_play, 0, false}});
    EXPECT_EQ(PlayerPrefs::GetInt("AB_More_inter", -9), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("AB_Force_play", -9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TelvarEnabled", -9), 1);
    EXPECT_EQ(log.Count("Isn't new user"), 2);
}

// Run serves a good answer itself, so this test builds the object by hand over a server answering
// 500. The value 3 comes from the preference and not from the default 0, and AB_Force_play answers
// -1 because the defaults given here do not list it.
TEST_F(ExperimentsTest, AFailedFetchLeavesTheRecordedValuesAndAnUnlistedKeyAnswersMinusOne) {
    PlayerPrefs::SetInt("AB_More_inter", 3);
    server.Serve("/ab", 500, "down");
    auto* object = GameObject::Create("Experiments");
    object->AddComponent<ExperimentsConfig>()->_defaultConfigData = {{ConfigKey::AB_More_inter, 0, true}};
    object->AddComponent<ExperimentsController>()->_address = server.BaseUrl() + "ab";
    LogCapture log;
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return log.Contains("Experiments fetch failed"); }));
    EXPECT_TRUE(log.Contains("error code 500", LogLevel::Error));
    EXPECT_EQ(PlayerPrefs::GetInt("AB_More_inter", -9), 3);
    EXPECT_EQ(ExperimentsConfig::GetValue(ConfigKey::AB_More_inter), 3);
    EXPECT_EQ(ExperimentsConfig::GetValue(ConfigKey::AB_Force_play), -1);

    // The debug canvas's edit: the value of this run and the recorded one change together.
    ExperimentsConfig::SetValue("AB_More_inter", 11);
    EXPECT_EQ(ExperimentsConfig::GetValue(ConfigKey::AB_More_inter), 11);
    EXPECT_EQ(PlayerPrefs::GetInt("AB_More_inter", -9), 11);
}

// The text "on" and the fraction 2.5 leave their keys at the default 0, which is recorded. The
// number 99999999999 is beyond a 32-bit integer, whose largest value is 2147483647, and for it not
// even the default is written.
TEST_F(ExperimentsTest, ValuesThatAreNotWholeNumbersAreLeftOut) {
    LogCapture log;
    Run(R"({"TelvarEnabled": "on", "AB_More_inter": 2.5, "AB_Remove_type": 99999999999})");
    EXPECT_EQ(PlayerPrefs::GetInt("TelvarEnabled", -9), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("AB_More_inter", -9), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("AB_Remove_type"));  // out of range: nothing recorded
    EXPECT_TRUE(log.Contains("is not a whole number", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("out of range", LogLevel::Warning));
}

}  // namespace
