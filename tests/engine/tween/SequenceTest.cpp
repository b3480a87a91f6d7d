/*
 * Builds sequences out of small tweens, steps whole frames and compares the tweened values with
 * the times each part should cover. The fixture's floats are the tweened values, written through
 * the setters that Linear makes, and the callbacks log their names in order. Because the tweens
 * are linear, a value directly shows how far its tween has come. The later tests cover loops,
 * nesting, killing and the refusal of changes once a sequence has started.
 */
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;
using Kestrum::Tests::EngineFixture;

namespace {

// Frames are 1/60 s: 15 frames make 0.25 s.
class SequenceTest : public EngineFixture {
protected:
    // The tween reads and writes v by reference, so v has to outlive it; the tests pass fixture
    // fields.
    Tween Linear(float& v, float end, float duration) {
        return Tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(SequenceTest, AppendedAndJoinedTweensPlayOnTheirTimes) {
    int completes = 0;
    // The first tween takes 0 to 0.5 s and the joined one starts with it, adding no length. The
    // next tween takes 0.5 to 1.0 s, and the pause moves the callback to 1.25 s.
    Sequence s = Sequence::Create()
                     .Append(Linear(a, 1.0f, 0.5f))
                     .Join(Linear(b, 1.0f, 0.25f))
                     .Append(Linear(c, 1.0f, 0.5f))
                     .AppendInterval(0.25f)
                     .AppendCallback([&] { calls.push_back("callback"); })
                     .OnComplete([&] {
                         calls.push_back("complete");
                         ++completes;
                     });
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

    Step(15);  // 0.25 s: the joined tween is done, the first one halfway, the appended one waits
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.0f);
    Step(15);  // 0.5 s
    EXPECT_EQ(a, 1.0f);
    // This is the border between two tweens, where rounding in the summed frame times may already
    // have moved c a trace, hence the tolerance.
    EXPECT_NEAR(c, 0.0f, 1e-5f);
    Step(15);  // 0.75 s
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    Step(15);  // 1.0 s: in the pause
    EXPECT_EQ(c, 1.0f);
    EXPECT_TRUE(calls.empty());
    // Frame 74, one short of the end at frame 75.
    Step(14);
    EXPECT_TRUE(calls.empty());
    Step();  // 1.25 s
    // A callback placed on the very end still runs, and it runs before OnComplete.
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertPrependAndCallbacksAtTimes) {
    // Prepending shifts what is already there by 0.25 s: a then plays from 0.25 to 0.75 s, b from
    // 0.5 to 1.0 s, and "half" moves from 0.5 to 0.75 s. The prepended callback takes no time and
    // sits at 0.
    Sequence s = Sequence::Create()
                     .Append(Linear(a, 1.0f, 0.5f))
                     .Insert(0.25f, Linear(b, 1.0f, 0.5f))
                     .InsertCallback(0.5f, [&] { calls.push_back("half"); })
                     .PrependInterval(0.25f)
                     .PrependCallback([&] { calls.push_back("first"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "a callback at the start runs on the first frame";
    EXPECT_EQ(a, 0.0f);
    Step(29);  // 0.5 s
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0.0f);
    Step(15);  // 0.75 s
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "half"}));
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Step(15);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, SequentialTweensReadTheirStartWhenTheyBegin) {
    // A floating movement: up, back, down, back, each a relative move from where the last one ended.
    auto* go = GameObject::Create("Float");
    Transform& t = go->transform();
    // The moves lead to 2, 0, −2 and 0. Had each read its start when it was made, the second would
    // aim at −2 instead of 0. The round ends at 0, so a restart continues without a jump.
    Sequence s = Sequence::Create()
                     .Append(TweenLocalMoveY(t, 2.0f, 0.25f).SetRelative().SetEase(Ease::Linear))
                     .Append(TweenLocalMoveY(t, -2.0f, 0.25f).SetRelative().SetEase(Ease::Linear))
                     .Append(TweenLocalMoveY(t, -2.0f, 0.25f).SetRelative().SetEase(Ease::Linear))
                     .Append(TweenLocalMoveY(t, 2.0f, 0.25f).SetRelative().SetEase(Ease::Linear))
                     .SetLoops(-1, LoopType::Restart)
                     .SetLink(*go);
    std::vector<float> heights;
    for (int i = 0; i < 8; ++i) {
        Step(15);
        heights.push_back(t.localPosition().y);
    }
    std::vector<float> expected{2, 0, -2, 0, 2, 0, -2, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-4f) << i;
    // 8 × 15 frames are 120, two rounds of 60.
    EXPECT_EQ(s.CompletedLoops(), 2);
    Destroy(go);
    // Destroy takes effect at the end of a frame, so the sequence needs a second frame to notice.
    Step(2);
    EXPECT_FALSE(s.IsActive()) << "the sequence died with its object";
}

TEST_F(SequenceTest, YoyoLoopsAndTheSequenceEase) {
    // A wiggle: to +2 then to -2, the whole sequence eased, going back and forth.
    int completes = 0;
    // One pass lasts 0.5 s, or 30 frames, and every second pass runs backwards: −2 up to 2, then
    // down to 0. InOutSine is 0.5 at half time, so after 15 frames the timeline stands at 0.25 s,
    // where the two tweens meet.
    Sequence s = Sequence::Create()
                     .Append(Linear(a, 2.0f, 0.25f))
                     .Append(Linear(a, -2.0f, 0.25f))
                     .SetEase(Ease::InOutSine)
                     .SetLoops(4, LoopType::Yoyo)
                     .OnComplete([&] { ++completes; });
    Step(15);  // the eased timeline is at its middle: the end of the first tween
    EXPECT_NEAR(a, 2.0f, 1e-3f);
    Step(15);
    EXPECT_EQ(a, -2.0f);
    Step(15);  // back through the middle
    EXPECT_NEAR(a, 2.0f, 1e-3f);
    Step(15);  // back at the start
    EXPECT_NEAR(a, 0.0f, 1e-5f);
    Step(60);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(a, 0.0f, 1e-5f) << "an even number of yoyo loops ends where it began";
}

TEST_F(SequenceTest, KillingTheSequenceKillsWhatItPlays) {
    Tween inner = Linear(a, 1.0f, 1.0f);
    Sequence nested = Sequence::Create().Append(Linear(b, 1.0f, 1.0f));
    Sequence s = Sequence::Create().Append(inner).Join(nested);
    Step(30);
    {
        LogCapture log;
        // Once it belongs to a sequence, a tween can't be killed through its own handle: the call
        // only warns and the tween goes on.
        inner.Kill();
        EXPECT_TRUE(log.Contains("inside a sequence", LogLevel::Warning));
    }
    EXPECT_TRUE(inner.IsActive());
    EXPECT_NEAR(b, 0.5f, 1e-4f) << "a sequence plays inside a sequence";
    // Completing carries through to the nested sequence, so b reaches its end as well.
    s.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(nested.IsActive());
    Step(30);
    EXPECT_EQ(TweenManager::Instance()->ActiveCount(), 0u);
}

TEST_F(SequenceTest, ChangesAfterItStartedAreRefused) {
    Sequence s = Sequence::Create().Append(Linear(a, 1.0f, 0.5f));
    // The first frame starts the sequence and closes it to changes.
    Step();
    LogCapture log;
    s.Append(Linear(b, 1.0f, 0.5f));
    EXPECT_TRUE(log.Contains("can't be changed", LogLevel::Warning));
    // The refused tween added no time; accepted, it would have made 1.0 s.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
}
