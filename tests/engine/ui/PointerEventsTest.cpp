// Presses on the UI: buttons click, the UI claims presses that land on it so world picking can
// leave them alone, and canvas groups decide what may be pressed.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "support/UiFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

/// Game code that picks the world unless the UI has the press, as the brick picking does.
class WorldPicker : public Component {
public:
    // Each touch that begins adds one to exactly one of these two, so a test can tell from the
    // pair who got the press and that it was counted once.
    int worldPresses = 0;
    int uiPresses = 0;
    void Update() override {
        for (const Touch& t : Input::touches()) {
            // A held finger shows up again in later frames in other phases; without this line one
            // press would be counted once per frame.
            if (t.phase != TouchPhase::Began) continue;
            // Asked by finger id, so one finger on a button does not hide another that presses the
            // world. The UI must already know about this frame's touches when Update runs, or a
            // press on a button would count as a world press.
            if (EventSystem::IsPointerOverGameObject(t.fingerId))
                ++uiPresses;
            else
                ++worldPresses;
        }
    }
};

// The canvas has no scaler and covers 540 × 960 pixels, so rects anchored at its bottom-left
// corner use the same numbers as the points handed to InputInjector.
class PointerEventsTest : public UiFixture {
protected:
    // Both anchors sit in the parent's bottom-left corner, so `center` is measured from there; on
    // the canvas itself that makes it a screen position. The Image is what a press can hit. The
    // listener keeps its own copy of the name but points back at the fixture, so it must not fire
    // after the fixture is gone.
    Button* MakeButton(const std::string& name, glm::vec2 center, glm::vec2 size, RectTransform* parent = nullptr) {
        auto* rt = Make(name, parent, {0, 0}, {0, 0}, center, size);
        rt->gameObject().AddComponent<Image>();
        auto* button = rt->gameObject().AddComponent<Button>();
        button->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    // Runs two frames so that both the press and the release have been handled before the caller
    // looks at the clicks.
    void Tap(glm::vec2 at, int finger = 0) {
        InputInjector::Tap(at, finger);
        Step(2);
    }
    // Names in the order the buttons clicked, shared by all buttons of a test, so the order
    // between buttons can be checked as well as the count.
    std::vector<std::string> clicks;
};

TEST_F(PointerEventsTest, PressOnAButtonClicksItAndIsTheUis) {
    // Covers x 170 to 370 and y 160 to 240, so the press at (300, 210) below is inside but off the
    // centre.
    MakeButton("Play", {270, 200}, {200, 80});
    auto* picker = GameObject::Create("Picker")->AddComponent<WorldPicker>();

    // Press and release go into separate frames here, unlike in Tap, so that the state between
    // them can be looked at.
    InputInjector::PressAt({300, 210}, 0);
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "the mouse follows the first finger";
    EXPECT_EQ(picker->uiPresses, 1);
    EXPECT_EQ(picker->worldPresses, 0);
    EXPECT_TRUE(clicks.empty()) << "a click needs the release";
    InputInjector::Release(0);
    Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    InputInjector::Tap({270, 500}, 0);  // beside it
    Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_EQ(picker->worldPresses, 1);
    // Gives the tap its second frame before the clicks are counted again; the one click from
    // before must still be the only one.
    Step();
    EXPECT_EQ(clicks.size(), 1u);
}

// Two ways for a press to end without a click: the finger leaves the button before it lifts, or
// the touch is cancelled while still on it.
TEST_F(PointerEventsTest, ReleasingElsewhereOrCancellingDoesNotClick) {
    MakeButton("Play", {270, 200}, {200, 80});
    InputInjector::PressAt({270, 200});
    Step();
    // The button's top edge is at y 240, so the release at 400 is well off it.
    InputInjector::MoveTo({270, 400});
    InputInjector::Release();
    Step(2);
    InputInjector::PressAt({270, 200});
    Step();
    // The finger has not moved since the press, so only the cancelling can keep this one from
    // clicking.
    InputInjector::Cancel();
    Step(2);
    EXPECT_TRUE(clicks.empty());
}

// Back covers (120..420, 100..300) and Front (220..320, 175..225) inside it. Front is made later
// under the same parent, so it lies on top where they overlap.
TEST_F(PointerEventsTest, TheFrontmostGraphicTakesThePressAndParentsHandleForChildren) {
    MakeButton("Back", {270, 200}, {300, 200});
    auto* front = MakeButton("Front", {270, 200}, {100, 50});
    // Covers (260..280, 190..210), right under the first tap. It has an Image but no Button, so
    // the press has to climb to its parent to click anything.
    auto* icon = Make("Icon", front->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    icon->gameObject().AddComponent<Image>();
    Tap({270, 200});
    // Inside Back but outside Front, which shows that Back was only covered and still works.
    Tap({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"})) << "a hit on the icon goes to its button";

    // A later canvas with a higher sorting order is in front of everything here.
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
    overlay->SetSortingOrder(10);
    auto* blocker = RectTransform::Create("Blocker", &overlay->transform());
    // Anchors in opposite corners with no size of its own: the blocker fills its whole canvas.
    blocker->SetAnchors({0, 0}, {1, 1});
    blocker->SetSizeDelta({0, 0});
    blocker->gameObject().AddComponent<Image>();
    Tap({270, 200});
    // The blocker has no button, yet the press does not fall through to the ones behind it: the
    // count stays where it was.
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(EventSystem::current()->Raycast({270, 200}).gameObject.Get(), &blocker->gameObject());
    // The image stays in place but rays now pass through it, so the same tap reaches Front again.
    blocker->gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    Tap({270, 200});
    EXPECT_EQ(clicks.size(), 3u);
}

// Outer group, inner group and button are nested in that order. Panel and row both stretch over
// the whole canvas, so the button's position is still a screen position. Neither has a graphic, so
// when the button takes no rays the raycast finds nothing at all.
TEST_F(PointerEventsTest, CanvasGroupsAreInheritedDownTheTree) {
    auto* panel = Make("Panel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
    auto* row = Make("Row", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* inner = row->gameObject().AddComponent<CanvasGroup>();
    auto* button = MakeButton("Buy", {270, 200}, {200, 80}, row);

    // The first six fields are set on the groups, the last three are what the button should
    // resolve to.
    struct Case {
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerInteractable, outerBlocks, ignoreParents;
        float alpha;
        bool interactable, blocks;
    };
    // Alphas multiply (0.5 × 0.5 = 0.25), while the two flags hold only if every group that counts
    // has them set. With ignoreParents the outer 0.5, false and false all drop out and the inner
    // 0.8 and true remain. The last row shows that alpha 0 alone does not stop a group from
    // blocking rays.
    const Case cases[] = {
        {1.0f, 1.0f, true, true, true, false, 1.0f, true, true},
        {0.5f, 0.5f, true, true, true, false, 0.25f, true, true},
        {1.0f, 1.0f, false, true, true, false, 1.0f, false, true},
        {1.0f, 1.0f, true, true, false, false, 1.0f, true, false},
        {0.5f, 0.8f, false, true, false, true, 0.8f, true, true},  // the inner group starts over
        {0.0f, 1.0f, true, false, true, false, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        // All cases share the same two groups, so each one sets all six values; anything left out
        // would carry over from the case before. The inner group's blocksRaycasts is left at its
        // default throughout.
        outer->SetAlpha(c.outerAlpha);
        outer->SetInteractable(c.outerInteractable);
        outer->SetBlocksRaycasts(c.outerBlocks);
        inner->SetAlpha(c.innerAlpha);
        inner->SetInteractable(c.innerInteractable);
        inner->SetIgnoreParentGroups(c.ignoreParents);
        auto resolved = CanvasGroup::Resolve(button->transform());
        EXPECT_NEAR(resolved.alpha, c.alpha, 1e-6f);
        EXPECT_EQ(resolved.interactable, c.interactable);
        EXPECT_EQ(resolved.blocksRaycasts, c.blocks);
        EXPECT_EQ(button->IsInteractable(), c.interactable);

        clicks.clear();
        Tap({270, 200});
        EXPECT_EQ(EventSystem::current()->Raycast({270, 200}).isValid(), c.blocks);
        // A click needs both flags. Blocking without interactable still gives a valid hit, but the
        // button ignores it.
        EXPECT_EQ(clicks.size(), c.interactable && c.blocks ? 1u : 0u)
            << "alpha " << c.alpha << " interactable " << c.interactable << " blocks " << c.blocks;
    }
    // A disabled group counts for nothing.
    outer->SetBlocksRaycasts(false);
    // The outer group must be in the chain for the next check to mean anything: if the inner one
    // ignored its parents, the result would be true whether or not the disabled group counted.
    inner->SetIgnoreParentGroups(false);
    outer->SetEnabled(false);
    EXPECT_TRUE(CanvasGroup::Resolve(button->transform()).blocksRaycasts);
}

// Tints are compared exactly, so each check first runs enough frames for the fade to reach its end
// colour.
TEST_F(PointerEventsTest, DisabledButtonsTintAndDoNotClick) {
    auto* button = MakeButton("Play", {270, 200}, {200, 80});
    button->SetInteractable(false);
    Tap({270, 200});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0)) << "a disabled button still covers the world";
    auto* image = button->GetComponent<Image>();
    Step(6);  // the tint fades over 0.1 s
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
    button->SetInteractable(true);
    InputInjector::PressAt({270, 200});
    // The finger stays down for all of these frames, so the button has to hold its pressed state
    // and not just flash it.
    Step(30);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    InputInjector::Release();
    Step(30);
    EXPECT_EQ(image->tint(), button->colors.normalColor);
}

// The toggle starts switched on, so the first tap reports false and the second true.
TEST_F(PointerEventsTest, TogglesFlipOnClick) {
    auto* rt = Make("Toggle", nullptr, {0, 0}, {0, 0}, {100, 100}, {60, 60});
    rt->gameObject().AddComponent<Image>();
    auto* toggle = rt->gameObject().AddComponent<Toggle>();
    // Lies over the whole toggle as its child, so it shows the state without taking clicks away
    // from the toggle.
    auto* check = Make("Check", rt, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    toggle->SetGraphic(check->gameObject().AddComponent<Image>());
    std::vector<bool> values;
    toggle->onValueChanged.Subscribe([&](bool on) { values.push_back(on); });
    Tap({100, 100});
    // The checkmark fades out; its alpha is only compared with an exact 0 after these frames.
    Step(10);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->graphic()->tint().a, 0.0f);
    Tap({100, 100});
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    // Changes the state without calling the listeners, so the number of recorded values stays at
    // two.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(values.size(), 2u);
}

// The view covers (120..420, 200..600) and the content hangs 1000 high from its top edge, which
// leaves 600 to scroll.
TEST_F(PointerEventsTest, DraggingAListTakesThePressFromItsButton) {
    auto* view = Make("View", nullptr, {0, 0}, {0, 0}, {270, 400}, {300, 400});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    auto* content = Make("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
    scroll->SetContent(content);
    scroll->horizontal = false;
    // Anchored anew to the content's top-left corner at (120, 600), the row's centre (150, -100)
    // lands on (270, 500), exactly where the finger goes down.
    MakeButton("Row", {150, -100}, {280, 80}, content)->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    Step();
    InputInjector::PressAt({270, 500});
    Step();
    // Ten small moves, one per frame. The row travels with the finger, so at the release the
    // finger is still over it: the click is missing because the drag took over the press, not
    // because the finger left the button.
    for (int y = 510; y <= 600; y += 10) {
        InputInjector::MoveTo({270, static_cast<float>(y)});
        Step();
    }
    InputInjector::Release();
    Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_GT(content->anchoredPosition().y, 50.0f) << "the list moved with the finger";
}

// The view shows (170..370, 250..350), while the button reaches from x 70 to 470. Both taps are
// inside the button's own rect, but only x 270 is also inside the mask; 450 is not.
TEST_F(PointerEventsTest, MaskedOutPartsOfAChildTakeNoPress) {
    auto* view = Make("View", nullptr, {0, 0}, {0, 0}, {270, 300}, {200, 100});
    view->gameObject().AddComponent<RectMask2D>();
    MakeButton("Row", {100, 50}, {400, 60}, view);  // sticks out of the view on both sides
    Tap({270, 300});
    Tap({450, 300});
    EXPECT_EQ(clicks, std::vector<std::string>{"Row"});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0)) << "the hidden part does not cover the world";
}

// Both buttons are held down when they are let go in the same frame. The first click loads a
// scene, so the second release comes up while the objects it belongs to are on their way out.
TEST_F(PointerEventsTest, AClickThatLoadsAnotherSceneEndsTheFrameSafely) {
    world().RegisterScene("Next", [](Scene&) {});
    auto* button = MakeButton("Leave", {270, 200}, {200, 80});
    MakeButton("Other", {270, 600}, {200, 80});
    // Subscribed after the listener from MakeButton, so the click is expected in the record even
    // though it also loads the scene.
    button->onClick.Subscribe([this] { world().LoadScene("Next"); });
    InputInjector::PressAt({270, 200}, 0);
    InputInjector::PressAt({270, 600}, 1);
    Step();
    InputInjector::Release(0);
    InputInjector::Release(1);
    Step(3);
    EXPECT_EQ(clicks, std::vector<std::string>{"Leave"}) << "the other button went with the scene";
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
}

// A copied button must refer to its own parts: its target graphic is the copy's Image, and it
// starts without the listeners added to the original.
TEST_F(PointerEventsTest, AnInstantiatedButtonIsItsOwn) {
    auto* original = MakeButton("Original", {100, 100}, {100, 60});
    auto* copyObject = Instantiate(original->gameObject(), &canvas->transform());
    auto* copy = copyObject->GetComponent<Button>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->targetGraphic(), copyObject->GetComponent<Image>()) << "the reference follows into the copy";
    // Moves the copy to x 350 to 450, clear of the original at 50 to 150, so that each tap below
    // can reach only one of them.
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({400, 100});
    int copyClicks = 0;
    copy->onClick.Subscribe([&] { ++copyClicks; });
    Tap({400, 100});
    EXPECT_EQ(copyClicks, 1);
    EXPECT_TRUE(clicks.empty()) << "the original's listeners stay with the original";
    Tap({100, 100});
    EXPECT_EQ(clicks, std::vector<std::string>{"Original"});
}

}  // namespace
}  // namespace Kestrum::Tests
