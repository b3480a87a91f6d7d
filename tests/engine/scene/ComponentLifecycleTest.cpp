/*
 * Drives components frame by frame through Step() and checks which hooks run, when, and in what
 * order, along with routines, copying, scene changes and deferred destruction. The recording
 * components append to one list through the global g_calls, which the fixture points at its own
 * vector for the length of a test. Expected sequences are compared with that list, so tests clear
 * it when earlier calls would get in the way. Destroy() only queues its target, and the next
 * Step() carries it out, which is why many checks come in pairs around a step.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;
using Kestrum::Tests::EngineFixture;

namespace {

// Not owned: it points into the running LifecycleTest and is null outside one.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
public:
    // Read at the moment of each note. On an active object Awake and OnEnable run inside
    // AddComponent, so a label set on the returned pointer comes too late for those two.
    std::string label = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted instead of noted, so the expected call lists don't depend on how many frames were
    // stepped.
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;

private:
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(label + "." + what);
    }
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls = &calls;
    }
    void TearDown() override {
        // The base goes first so that hooks it may trigger can still write to the list. The
        // pointer is cleared before the vector is destroyed with the fixture.
        EngineFixture::TearDown();
        g_calls = nullptr;
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAcrossActivationAndDestroy) {
    GameObject* go = GameObject::Create("thing");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // Start waits for the first frame and runs before that frame's Update, which already counts.
    Step();
    EXPECT_EQ(calls.back(), "r.Start");
    EXPECT_EQ(r->updates, 1);

    go->SetActive(false);
    Step();
    EXPECT_EQ(calls.back(), "r.OnDisable");
    EXPECT_EQ(r->updates, 1);
    // Coming back runs OnEnable again but neither Awake nor Start, as the full list at the end
    // shows.
    go->SetActive(true);
    Step();
    EXPECT_EQ(r->updates, 2);

    // Handles are taken before the destroy because they can be tested after the object is gone,
    // unlike the raw pointers.
    Ref<Recorder> handle(r);
    Ref<GameObject> goHandle(go);
    Destroy(go);
    EXPECT_TRUE(handle);  // still there until the end of the frame
    Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(goHandle == nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnEnable",
                                               "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveParentDelaysAwakeOfChildren) {
    GameObject* parent = GameObject::Create("parent", nullptr, false);
    GameObject* child = GameObject::Create("child", &parent->transform());
    // The parent is inactive, so Awake hasn't run yet and the label is set in time: the notes read
    // "child.Awake", not "r.Awake".
    child->AddComponent<Recorder>()->label = "child";
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndNoStart) {
    GameObject* go = GameObject::Create("thing");
    auto* r = go->AddComponent<Recorder>();
    // Awake and OnEnable have already run by now; only Start and Update are still held back.
    r->SetEnabled(false);
    Step(3);
    EXPECT_EQ(r->updates, 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Start"), 0);
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(r->updates, 1);
}

namespace {
class Counter : public Component {
public:
    int* ticks = nullptr;
    // Dereferences ticks before its first wait, so ticks must be set before the routine is
    // started.
    Routine Count(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++*ticks;
            co_await NextFrame();
        }
    }
};
}  // namespace

TEST_F(LifecycleTest, RoutineStopsWhenHostDeactivatedOrDestroyed) {
    int ticks = 0;
    GameObject* go = GameObject::Create("host");
    auto* c = go->AddComponent<Counter>();
    c->ticks = &ticks;
    auto handle = c->StartRoutine(c->Count(100));
    EXPECT_EQ(ticks, 1);  // runs at once up to its first wait
    Step(3);
    EXPECT_EQ(ticks, 4);
    // Deactivating ends the routine for good instead of pausing it, so activating the object again
    // needs a new StartRoutine.
    go->SetActive(false);
    Step(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(handle.IsRunning());
    go->SetActive(true);
    c->StartRoutine(c->Count(100));
    Destroy(go);  // the routine still runs in this frame; the object goes at its end
    Step(3);
    // 4 from the first routine, 1 from starting the second, and 1 from the frame in which the
    // object is destroyed. The other two frames add nothing.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(world().RunningRoutineCount(), 0u);
}

namespace {
class Waiter : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    // Completed from outside by the test, while Main is waiting on it.
    Task<int> task;
    Routine Child() {
        log.push_back("child start");
        co_await WaitForSeconds(0.5f);
        log.push_back("child end");
    }
    Routine Main() {
        co_await WaitForSeconds(1.0f);
        log.push_back(Format("seconds {0:0.00}", Time::time()));
        // Captures this rather than a copy of the flag, so a change made by the test between
        // frames is seen.
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag");
        // Main goes on only after the child has run to its end, including the child's own wait.
        co_await Child();
        log.push_back("after child");
        co_await task;
        log.push_back(Format("task {0}", task.Result()));
        co_await WaitForSecondsRealtime(0.25f);
        log.push_back("realtime");
    }
};
}  // namespace

TEST_F(LifecycleTest, RoutineWaitsForTimeConditionChildAndTask) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Main());
    // 60 steps make one second here, so after 59 the first wait is still pending.
    Step(59);
    EXPECT_TRUE(w->log.empty());
    Step(1);
    ASSERT_EQ(w->log.size(), 1u);
    EXPECT_EQ(w->log[0], "seconds 1.00");
    Step(5);
    EXPECT_EQ(w->log.size(), 1u);
    w->flag = true;
    // One frame carries the routine through "flag" and into the child, up to the child's first
    // wait.
    Step(1);
    EXPECT_EQ(w->log.back(), "child start");
    // 30 steps are the child's 0.5 seconds. "child end" and "after child" are both logged in the
    // last of them.
    Step(30);
    EXPECT_EQ(w->log.back(), "after child");
    Step(10);
    EXPECT_EQ(w->log.back(), "after child");
    w->task.SetResult(7);
    Step(1);
    EXPECT_EQ(w->log.back(), "task 7");
    // Real time is not slowed by the time scale.
    Time::SetTimeScale(0.0f);
    // 15 steps at 1/60 of a second make up the 0.25 seconds of real time, although scaled time
    // stands still.
    Step(15);
    EXPECT_EQ(w->log.back(), "realtime");
    Time::SetTimeScale(1.0f);
}

namespace {
class Settings : public Component {
public:
    int value = 0;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> targets;
    Ref<Transform> pivot;
    GameObject* outside = nullptr;
    Ref<GameObject> gone;
    // Names the fields that copying must redirect, whether handle, list or raw pointer. A plain
    // value such as 42 is copied without being listed.
    void VisitReferences(ReferenceVisitor& references) override { references(target, targets, pivot, outside, gone); }
};
}  // namespace

TEST_F(LifecycleTest, InstantiateCopiesComponentsChildrenAndInnerReferences) {
    GameObject* original = GameObject::Create("brick");
    original->transform().SetPosition({1, 2, 3});
    GameObject* stud = GameObject::Create("stud", &original->transform());
    auto* s = original->AddComponent<Settings>();
    s->value = 42;
    s->target = stud;
    // Holds both a child and the root itself, so the mapping has to cover the whole copied tree.
    s->targets = {stud, original};
    s->pivot = Ref<Transform>(&stud->transform(), stud->Life());
    GameObject* elsewhere = GameObject::Create("elsewhere");
    s->outside = elsewhere;
    GameObject* destroyed = GameObject::Create("destroyed");
    s->gone = destroyed;
    // Destroyed at once, so the copy is made from a handle that is already empty.
    world().DestroyImmediate(destroyed);
    original->AddComponent<Recorder>()->label = "copy";
    // Drops the "r.Awake" and "r.OnEnable" noted before the label was set. The copy has the label
    // before its Awake, hence "copy.Awake" below.
    calls.clear();

    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    auto* cs = copy->GetComponent<Settings>();
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->value, 42);
    ASSERT_TRUE(cs->target);
    EXPECT_NE(cs->target.Get(), stud);
    EXPECT_EQ(cs->target->name(), "stud");
    EXPECT_EQ(&cs->target->transform().parent()->gameObject(), copy);
    // Every kind of reference field follows into the copy; one outside the tree stays.
    ASSERT_EQ(cs->targets.size(), 2u);
    // Two fields that named the same stud must name the same copied stud, not one copy each.
    EXPECT_EQ(cs->targets[0].Get(), cs->target.Get());
    EXPECT_EQ(cs->targets[1].Get(), copy);
    ASSERT_TRUE(cs->pivot);
    EXPECT_EQ(cs->pivot.Get(), &cs->target->transform());
    EXPECT_EQ(cs->outside, elsewhere);
    EXPECT_FALSE(cs->gone);
    // The original's references are untouched.
    EXPECT_EQ(s->target.Get(), stud);
    EXPECT_EQ(s->targets[1].Get(), original);
    EXPECT_EQ(calls, (std::vector<std::string>{"copy.Awake", "copy.OnEnable"}));
}

TEST_F(LifecycleTest, TemplateObjectsNeverRunAndCopiesDo) {
    // The builder fills the root as it would a live object, yet no hook runs for it. The label set
    // here is carried into each copy before its Awake.
    Template brick("Brick", [](GameObject& root) {
        root.AddComponent<Recorder>()->label = "tpl";
        GameObject::Create("child", &root.transform());
    });
    EXPECT_EQ(brick.Root().transform().childCount(), 1);
    EXPECT_TRUE(calls.empty());
    auto* r = InstantiateAs<Recorder>(brick);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->gameObject().name(), "Brick");
    EXPECT_EQ(calls, (std::vector<std::string>{"tpl.Awake", "tpl.OnEnable"}));
}

TEST_F(LifecycleTest, ScenesReplaceEachOtherAndKeptObjectsSurvive) {
    world().RegisterScene("A", [](Scene&) { GameObject::Create("inA"); });
    world().RegisterScene("B", [](Scene&) { GameObject::Create("inB"); });
    world().LoadScene("A");
    Ref<GameObject> inA = world().Find("inA");
    GameObject* kept = GameObject::Create("kept");
    DontDestroyOnLoad(*kept);
    Ref<GameObject> keptRef(kept);
    auto op = world().LoadSceneAsync("B");
    // The request alone changes nothing: the old scene stays until a later frame makes the switch.
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(inA);
    StepUntil([&] { return op->isDone(); }, 5);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(inA);
    EXPECT_TRUE(keptRef);
    EXPECT_NE(world().Find("inB"), nullptr);
    EXPECT_EQ(world().GetActiveScene()->name(), "B");
}

TEST_F(LifecycleTest, ObjectsQueuedForDestroyThatGoWithTheirSceneFirstAreLetGo) {
    world().RegisterScene("A", [](Scene&) {
        GameObject::Create("gone")->AddComponent<Recorder>();
        GameObject::Create("withComponent")->AddComponent<Recorder>();
    });
    world().RegisterScene("B", [](Scene&) {});
    world().LoadScene("A");
    Step();
    // Destroyed between frames, then the next frame unloads the scene before its destroys run.
    Destroy(world().Find("gone"));
    // Queues a lone component whose object is not itself queued, so both kinds of queue entry lose
    // their target to the scene.
    Destroy(world().Find("withComponent")->GetComponent<Recorder>());
    world().LoadScene("B");
    Step(2);
    EXPECT_EQ(world().Find("gone"), nullptr);
    EXPECT_EQ(world().Find("withComponent"), nullptr);
}

namespace {
class Faulty : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST_F(LifecycleTest, FailingComponentIsLoggedAndTheFrameGoesOn) {
    // Created before the good one, so an exception that ended the whole pass would keep the second
    // component from updating.
    GameObject::Create("bad")->AddComponent<Faulty>();
    auto* good = GameObject::Create("good")->AddComponent<Recorder>();
    LogCapture log;
    Step(2);
    EXPECT_EQ(good->updates, 2);
    EXPECT_TRUE(log.Contains("Update of a component on bad failed: boom", LogLevel::Error));
}

namespace {
/// Counts destructions of objects that are not alive, to catch a value destroyed twice.
struct LifeTracker {
    // Keyed by address and shared by all trackers, so it must be empty again once the last copy is
    // gone.
    static inline std::set<const void*> alive;
    static inline int destroyedTwice = 0;
    LifeTracker() { alive.insert(this); }
    LifeTracker(const LifeTracker&) { alive.insert(this); }
    // Adds only the new address: a moved-from object still exists and has its own destructor call
    // to come.
    LifeTracker(LifeTracker&&) noexcept { alive.insert(this); }
    ~LifeTracker() {
        // erase returns 0 when the address is not in the set, which means this object was already
        // destroyed.
        if (!alive.erase(this)) ++destroyedTwice;
    }
};

class NamedConditionHost : public Component {
public:
    bool ready = false;
    bool done = false;
    Routine Wait() {
        LifeTracker tracker;
        auto isReady = [tracker, this] { return ready; };  // named: safe with captures by value
        co_await WaitUntil(isReady);
        done = true;
    }
};
}  // namespace

TEST_F(LifecycleTest, ConditionsCapturingByValueAreDestroyedOnce) {
    auto* host = GameObject::Create("host")->AddComponent<NamedConditionHost>();
    host->StartRoutine(host->Wait());
    // A frame with the condition still false makes the wait hold its condition across frames
    // before it is met.
    Step();
    host->ready = true;
    Step();
    EXPECT_TRUE(host->done);
    EXPECT_EQ(LifeTracker::destroyedTwice, 0);
    // The other half of the check: a copy that was never destroyed would remain in the set.
    EXPECT_TRUE(LifeTracker::alive.empty());
}

namespace {
/// Destroys another component of its object when it is destroyed, as a watcher's owner does.
class DestroysSiblingOnDestroy : public Component {
public:
    Component* sibling = nullptr;
    void OnDestroy() override { Destroy(sibling); }
};
}  // namespace

TEST_F(LifecycleTest, AComponentQueuedForDestroyWhileItsObjectGoesIsSkippedSafely) {
    auto* object = GameObject::Create("owner");
    auto* first = object->AddComponent<DestroysSiblingOnDestroy>();
    first->sibling = object->AddComponent<Counter>();
    Ref<GameObject> ref(object);
    Destroy(object);
    Step();  // the sibling was queued during the object's own destroy and is gone with it
    EXPECT_EQ(ref, nullptr);
    // One more frame, so that an entry left in the queue for the vanished sibling would be met
    // here.
    Step();
}

namespace {

// Notes each per-frame hook it overrides; the base class overrides none.
class Silent : public Component {};
class Ticker : public Component {
public:
    std::string label;
    // Uses g_calls without a null check, so it may only be updated while a LifecycleTest is
    // running.
    void Update() override { g_calls->push_back(label + ".Update"); }
};
class LateTicker : public Component {
public:
    std::string label;
    void LateUpdate() override { g_calls->push_back(label + ".LateUpdate"); }
};

}  // namespace

TEST_F(LifecycleTest, PassesSkipComponentsWithoutTheHookAndKeepTheOrderOfTheOthers) {
    GameObject* go = GameObject::Create("thing");
    go->AddComponent<Silent>();
    go->AddComponent<Ticker>()->label = "a";
    // Added before "b" but expected last, because LateUpdate runs in a pass of its own after all
    // Updates.
    go->AddComponent<LateTicker>()->label = "late";
    go->AddComponent<Silent>();
    auto* b = go->AddComponent<Ticker>();
    b->label = "b";
    const std::vector<std::string> frame = {"a.Update", "b.Update", "late.LateUpdate"};
    for (int i = 0; i < 3; ++i) {
        calls.clear();
        Step();
        EXPECT_EQ(calls, frame) << "frame " << i;
    }
    // Off and on again: a component that left a pass stays out of it, the others come back in order.
    go->SetActive(false);
    go->SetActive(true);
    // Takes "b" out of its pass and puts it back alone, after the whole object has done the same.
    b->SetEnabled(false);
    b->SetEnabled(true);
    calls.clear();
    Step();
    EXPECT_EQ(calls, frame);
    // Destroying the object takes its components out of every pass.
    Destroy(go);
    Step();
    // The frame that carries out the destroy may still run updates, so only the next one is
    // checked.
    calls.clear();
    Step();
    EXPECT_TRUE(calls.empty());
}
