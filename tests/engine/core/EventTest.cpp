/*
 * Checks that an event stays usable while its own handlers add subscribers, remove them or destroy
 * the event in the middle of a raise. Handlers write to a log, and its order shows who was called.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"

using Kestrum::Engine::Event;

TEST(Event, ChangesDuringRaiseTakeEffectOnTheNextRaise) {
    Event<int> e;
    std::vector<std::string> log;
    Kestrum::Engine::SubscriptionId second = 0;
    e.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        if (v == 1) e.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
        // The removal already counts in the running raise: b is dropped before its turn, so no b1
        // is logged. The late handler waits for the second raise.
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "late2"}));
    int owner = 0;
    e.Subscribe(&owner, [&](int) { log.push_back("owned"); });
    e.Unsubscribe(&owner);
    // The first handler and the late one remain.
    EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(Event, AHandlerMayDestroyTheEventItIsCalledFrom) {
    auto owner = std::make_unique<Event<>>();
    std::vector<std::string> log;
    owner->Subscribe([&] {
        log.push_back("first");
        owner.reset();  // a click that unloads the button's scene
    });
    owner->Subscribe([&] { log.push_back("second"); });
    owner->Raise();
    EXPECT_EQ(log, std::vector<std::string>{"first"});

    Event<> outer;
    auto inner = std::make_unique<Event<>>();
    inner->Subscribe([&] { inner.reset(); });
    outer.Subscribe([&] { inner->Raise(); });
    outer.Subscribe([&] { log.push_back("outer goes on"); });
    outer.Raise();
    EXPECT_EQ(log.back(), "outer goes on");
}
