#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/TimerComponent.h"
#include "support/EngineFixture.h"

using Kestrum::ApplicationState::GameState::UI::TimerComponent;

TEST(TimerComponentFormatTest, MinutesAndSecondsOfTheTimeSpan) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {75.0f, "01:15"},
        {61 * 60 + 5.0f, "01:05"},  // the minutes within the hour: hours are not shown
        {0.0f, "00:00"},
        {59.99f, "00:59"},
        {3599.0f, "59:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerComponent::FormatTime(c.seconds), c.text) << c.seconds;
}

class TimerComponentTest : public Kestrum::Tests::EngineFixture {};

TEST_F(TimerComponentTest, CountsWhileActiveAndWritesTheFinalTimeOnRequest) {
    auto* object = Kestrum::Engine::GameObject::Create("Timer");
    auto* timer = object->AddComponent<TimerComponent>();
    timer->textTimer = Kestrum::Engine::GameObject::Create("Running")->AddComponent<Kestrum::Engine::Text>();
    timer->textEndGameTimer = Kestrum::Engine::GameObject::Create("Final")->AddComponent<Kestrum::Engine::Text>();
    timer->SetSec(70.0f);
    Step(5 * 60);
    EXPECT_NEAR(timer->GetSec(), 75.0f, 0.02f);
    EXPECT_EQ(timer->textTimer->text(), "01:15");

    timer->StopTimer();
    Step(120);
    EXPECT_NEAR(timer->GetSec(), 75.0f, 0.02f);
    EXPECT_EQ(timer->textEndGameTimer->text(), "");
    timer->SetEndgameTimer();
    EXPECT_EQ(timer->textEndGameTimer->text(), "01:15");

    timer->StartTimer();
    Step(60);
    EXPECT_NEAR(timer->GetSec(), 76.0f, 0.02f);
    timer->Reset();
    EXPECT_EQ(timer->GetSec(), 0.0f);
}
