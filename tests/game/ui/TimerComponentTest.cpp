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
        {75.0f, "01:15"}, {61 * 60 + 5.0f, "01:05"},  // the minutes within the hour: hours are not shown
        {0.0f, "00:00"},  {59.99f, "00:59"},         {3599.0f, "59:59"},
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

TEST_F(TimerComponentTest, WritesTheRunningLabelOnlyWhenTheShownSecondOrTheLabelChanges) {
    auto* timer = Kestrum::Engine::GameObject::Create("Timer")->AddComponent<TimerComponent>();
    auto* running = Kestrum::Engine::GameObject::Create("Running")->AddComponent<Kestrum::Engine::Text>();
    timer->textTimer = running;
    timer->SetSec(10.1f);
    Step(1);
    EXPECT_EQ(running->text(), "00:10");

    // Within the same second the label is left alone (a mark written into it survives)...
    running->SetText("mark");
    Step(6);
    EXPECT_EQ(running->text(), "mark");
    // ...and is written again once the second turns over.
    Step(60);
    EXPECT_EQ(running->text(), "00:11");

    // A label put in its place shows the time at once, without waiting for the next second.
    auto* other = Kestrum::Engine::GameObject::Create("Other")->AddComponent<Kestrum::Engine::Text>();
    timer->textTimer = other;
    Step(1);
    EXPECT_EQ(other->text(), "00:11");
}
