/*
 * Follows single tweens through their life: start, delay, loops, pause, kill and the loss of their
 * object. Most tests tween the fixture's value with Linear, step a known number of frames and
 * compare it with the share of the duration that has passed. The writes counter shows whether a
 * tween touched the value at all, which the value alone can't tell. The Tween handles are only
 * used to steer and query; a tween plays on when its handle is dropped.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;
using Kestrum::Tests::EngineFixture;

namespace {

// Frames are 1/60 s: a 0.5 s tween made before a frame ends on its 30th.
class TweenTest : public EngineFixture {
protected:
    Tween Linear(float end, float duration) {
        return Tween::To<float>([this] { return value; },
                                [this](float v) {
                                    value = v;
                                    // Counts setter calls, so a write that leaves the value
                                    // unchanged is noticed too.
                                    ++writes;
                                },
                                end, duration)
            .SetEase(Ease::Linear);
    }
    float value = 0.0f;
    int writes = 0;
};

}  // namespace

TEST_F(TweenTest, PlaysOverItsDurationAndCallsBack) {
    int starts = 0, updates = 0, completes = 0;
    Tween t = Linear(10.0f, 0.5f).OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
        EXPECT_EQ(value, 10.0f) << "the end value is set before OnComplete";
    });
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
    Step(15);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_EQ(starts, 1);
    // Frame 29 of 30, so the tween must not have finished yet.
    Step(14);
    EXPECT_LT(value, 10.0f);
    EXPECT_EQ(completes, 0);
    Step();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    // One update for each frame, the last one included.
    EXPECT_EQ(updates, 30);
    EXPECT_FALSE(t.IsActive()) << "a complete tween is removed";
    Step(10);
    EXPECT_EQ(completes, 1);
    // One write per frame: none when the tween was made, and none after it completed.
    EXPECT_EQ(writes, 30);
    // The handle outlives its tween harmlessly.
    t.Kill(true);
    // Calls on a handle whose tween is gone do nothing, and the callback given here never runs.
    t.SetEase(Ease::OutBack).SetLoops(3).OnComplete([&] { ++completes; });
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(TweenManager::Instance()->ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenItStarts) {
    // The delay takes 15 frames and the tween 30 more, so it ends on frame 45.
    Tween t = Linear(10.0f, 0.5f).SetDelay(0.25f);
    Step(14);
    EXPECT_EQ(writes, 0);
    // A tween waiting out its delay already counts as playing.
    EXPECT_TRUE(t.IsPlaying());
    value = 4.0f;  // changed during the delay: the tween starts from here
    // Frame 30 is 0.25 s into the tween, halfway from 4 to 10, which is 7.
    Step(16);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    Step(15);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndForever) {
    // Restart ends each loop on 1. Yoyo ends on the start after an even number of loops and on the
    // end value after an odd one. Incremental begins each loop where the last one ended: 0 to 1, 1
    // to 2, 2 to 3.
    struct Case {
        LoopType type;
        int loops;
        float endValue;
    } cases[] = {
        {LoopType::Restart, 3, 1.0f},
        {LoopType::Yoyo, 4, 0.0f},  // back and forth twice: ends where it began
        {LoopType::Yoyo, 3, 1.0f},
        {LoopType::Incremental, 3, 3.0f},
    };
    for (const auto& c : cases) {
        value = 0.0f;
        int completes = 0;
        Tween t = Linear(1.0f, 0.25f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        // The duration covers all loops, for example 3 × 0.25 s = 0.75 s.
        EXPECT_FLOAT_EQ(t.Duration(), 0.25f * static_cast<float>(c.loops));
        std::vector<int> loopsSeen;
        for (int frame = 1; frame <= 15 * c.loops; ++frame) {
            Step();
            // Sampled near the middle of each loop, away from the frame where the count changes
            // and while the tween is still alive.
            if (frame % 15 == 7) loopsSeen.push_back(t.CompletedLoops());
            // Frame 22 is 7 of 15 frames into the second loop: 1 − 7/15 = 0.5333.
            if (c.type == LoopType::Yoyo && frame == 22) {
                EXPECT_NEAR(value, 0.5333f, 1e-3f) << "on the way back";
            }
        }
        EXPECT_EQ(value, c.endValue) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
        for (int i = 0; i < static_cast<int>(loopsSeen.size()); ++i)
            EXPECT_EQ(loopsSeen[static_cast<std::size_t>(i)], i);
    }

    value = 0.0f;
    Tween forever = Linear(1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    Step(600);
    EXPECT_TRUE(forever.IsActive());
    // 600 frames / 15 per loop; after an even number of loops the value is back at 0.
    EXPECT_EQ(forever.CompletedLoops(), 40);
    EXPECT_NEAR(value, 0.0f, 1e-3f);
    forever.Kill(true);  // an endless tween has no end to jump to
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, RelativeAndFrom) {
    value = 2.0f;
    // Relative makes 3 an offset from the start value: 2 + 3 = 5.
    Linear(3.0f, 0.25f).SetRelative();
    Step(15);
    EXPECT_EQ(value, 5.0f);

    value = 2.0f;
    // From swaps the ends: the value starts on 8 and runs back to the 2 it had.
    Linear(8.0f, 0.25f).From();
    EXPECT_EQ(value, 8.0f) << "a From tween puts the value on its start at once";
    Step(15);
    EXPECT_EQ(value, 2.0f);

    value = 2.0f;
    // With true the given value is an offset as well: the start is 2 + 1 = 3.
    Linear(1.0f, 0.25f).From(true);
    EXPECT_EQ(value, 3.0f);
    Step(15);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    int completes = 0, kills = 0;
    Tween a = Linear(10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(30);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_NEAR(value, 5.0f, 1e-3f) << "killed where it was";
    EXPECT_EQ(completes, 0);
    // OnKill runs for a kill that does not complete the tween, and only once: the second Kill
    // below finds it gone.
    EXPECT_EQ(kills, 1);
    Step(60);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    a.Kill(true);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);

    Tween b = Linear(20.0f, 1.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Step(10);
    b.Kill(true);
    EXPECT_EQ(value, 20.0f) << "completed: the last (odd) yoyo loop ends on the end value";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(b.IsActive());

    // A tween that kills itself from its own update, and one killed before it ever played.
    Tween d = Linear(30.0f, 1.0f).SetDelay(0.5f);
    // Killed with completion during its delay, a tween still jumps to its end.
    d.Kill(true);
    EXPECT_EQ(value, 30.0f);
    float other = 0.0f;
    int otherWrites = 0;
    // Declared before the tween is made so that the callback can capture it. The callback reads it
    // only when a frame runs, after the assignment.
    Tween c;
    c = Tween::To<float>([&] { return other; },
                         [&](float v) {
                             other = v;
                             ++otherWrites;
                         },
                         1.0f, 1.0f)
            .OnUpdate([&c] { c.Kill(); });
    Step(3);
    EXPECT_FALSE(c.IsActive());
    // The setter runs before OnUpdate, so the first frame still writes once; the kill then stops
    // the other two.
    EXPECT_EQ(otherWrites, 1);
}

TEST_F(TweenTest, KillByTargetIdAndAll) {
    auto* go = GameObject::Create("Target");
    Transform& t = go->transform();
    // The transform tweens carry the transform as their target, which is how IsTweening and
    // KillTweens find them. The plain tweens below have no such target and are found by id or by
    // KillAll.
    TweenMove(t, {1, 0, 0}, 1.0f);
    TweenScale(t, 2.0f, 1.0f);
    Linear(1.0f, 1.0f).SetId("fade");
    Linear(1.0f, 1.0f).SetId("fade");
    Tween other = Linear(1.0f, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(&t));
    // The return value counts the tweens killed, here the move and the scale; true also puts them
    // on their ends.
    EXPECT_EQ(KillTweens(t, true), 2);
    EXPECT_FALSE(Tween::IsTweening(&t));
    EXPECT_EQ(t.position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
    EXPECT_EQ(Tween::KillById("fade"), 2);
    EXPECT_TRUE(other.IsActive());
    // Four of the five tweens are already gone, so only one is left to count.
    EXPECT_EQ(Tween::KillAll(), 1);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsWithoutTouchingIt) {
    auto* go = GameObject::Create("Doomed");
    int completes = 0;
    Tween move = TweenMove(go->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    // This tween writes only the fixture's value, so nothing but the link ties it to the object.
    Tween linked = Linear(100.0f, 1.0f).SetLink(*go);
    Step(10);
    int writesBefore = writes;
    Destroy(go);
    Step();  // destroyed at the end of this frame; it was still there during the tween phase
    // Counted after the frame of the destruction, in which the linked tween could still write.
    writesBefore = writes;
    // Well past the 60 frames both tweens would have needed, so a survivor would show up as a
    // write or a completion.
    Step(90);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completes, 0);

    // A sequence holding a tween of a destroyed object goes on with the rest.
    auto* survivor = GameObject::Create("Survivor");
    auto* victim = GameObject::Create("Victim");
    Sequence s = Sequence::Create()
                     .Append(TweenMoveX(victim->transform(), 3.0f, 0.5f))
                     .Append(TweenMoveX(survivor->transform(), 3.0f, 0.5f));
    // Destroyed at once, before the sequence has played a frame, so its first tween never has an
    // object to move.
    world().DestroyImmediate(victim);
    Step(60);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(survivor->transform().position().x, 3.0f);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = 0.0f, real = 0.0f;
    Tween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    // SetUpdate(true) puts this tween on real time.
    Tween::To<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(real, 1.0f);
    Time::SetTimeScale(2.0f);
    // At double speed 15 frames bring 0.5 s of scaled time, the whole duration.
    Step(15);
    EXPECT_EQ(scaled, 1.0f);
    // The scale is set through a static call and not held by this test's objects, so it is put
    // back.
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = Linear(1.0f, 0.5f);
    Step(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    float held = value;
    Step(30);
    EXPECT_EQ(value, held);
    t.Play();
    // The 15 frames that were left; the 30 paused ones don't count.
    Step(15);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TweenMadeInACallbackPlaysFromTheNextFrame) {
    float second = 0.0f;
    Tween next;
    Linear(1.0f, 0.25f).OnComplete([&] {
        next =
            Tween::To<float>([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.25f).SetEase(Ease::Linear);
    });
    Step(15);
    EXPECT_TRUE(next.IsActive());
    // Had the new tween already advanced in the frame that made it, this would be above 0.
    EXPECT_EQ(second, 0.0f);
    Step(15);
    EXPECT_EQ(second, 1.0f);
}

TEST_F(TweenTest, TransformShortcutsReachTheirEnds) {
    auto* parent = GameObject::Create("Parent");
    // With the parent moved, world and local positions differ: the world end (1, 2, 3) is (−9, 2,
    // 3) locally.
    parent->transform().SetPosition({10, 0, 0});
    auto* go = GameObject::Create("Child", &parent->transform());
    Transform& t = go->transform();
    TweenMove(t, {1, 2, 3}, 0.5f);
    TweenScale(t, {2, 3, 4}, 0.5f).SetEase(Ease::OutBack);
    TweenLocalRotate(t, {0, 90, 0}, 0.5f);
    Step(30);
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_EQ(t.localScale(), glm::vec3(2, 3, 4));
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);

    TweenLocalMoveY(t, 5.0f, 0.5f).SetRelative();
    Step(30);
    // The local height was 2 after the move, and the relative 5 makes it 7.
    EXPECT_NEAR(t.localPosition().y, 7.0f, 1e-5f);

    // A full turn: through the Euler angles it goes all the way round, passing 180 degrees on the way.
    t.SetLocalEulerAngles({0, 0, 0});
    // A full turn ends on the orientation it began with, so the end alone can't tell it from no
    // turn at all. At 6 degrees per frame, a window of 4 either side of 180 is sure to catch a
    // frame.
    bool passedHalf = false;
    TweenLocalRotate(t, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnUpdate([&] { passedHalf = passedHalf || std::fabs(t.localEulerAngles().z - 180.0f) < 4.0f; });
    Step(60);
    EXPECT_TRUE(passedHalf);
    // A quaternion and its negative are the same rotation, hence the absolute value. glm takes w
    // first, so this is the identity.
    EXPECT_NEAR(glm::abs(glm::dot(t.localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);

    TweenPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f);
    Step(10);
    EXPECT_NE(t.localScale(), glm::vec3(2, 3, 4));
    Step(20);
    EXPECT_EQ(t.localScale(), glm::vec3(2, 3, 4)) << "a punch ends on the scale it started from";
}
