/*
 * Opens one event window over the lobby of a game that starts as usual. The builder leaves a
 * component in the world that outlives scene loads. Its first update prepares the save and starts
 * the game, and later updates wait until the lobby has been current long enough, then show the
 * window once.
 */
#include "app/dev/EventsDevScene.h"

#include <string>

#include "app/dev/LobbyShowcaseSteps.h"
#include "application/links/Links.h"
#include "application/scenes/SceneTypes.h"
#include "application/time/GameClock.h"
#include "application/windows/WindowService.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Dev {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;

class EventsShowcase final : public Component {
public:
    Windows::WindowType window = Windows::WindowType::NewbeeMarathon;
    bool giftInPlay = false;

    void Update() override {
        if (!_started) {
            _started = true;
            if (giftInPlay) {
                // The event's state has to be in the save before the start sequence is launched
                // below, so that the game finds it there.
                Storage::DataStorageService save;
                // The first gift claimed, the second's hour a quarter gone.
                const auto started = static_cast<long long>(Time::GameClock::UnixSeconds() / 60 - 15);
                save.SetString("ChristmasEventStorage",
                               R"({"IsFeatureEnabled":true,"IsEventUnlocked":true,"IsFirstOpenTutorialCompleted":true,)"
                               R"("IsClaimTutorialCompleted":true,"CollectedSets":3,"TimerStartMinutes":)" +
                                   std::to_string(started) +
                                   R"(,"Gifts":{"60101":{"Id":60101,"Order":1,"IsClaimed":true}}})");
            }
            StartPastTheLobbyTutorials();
            return;
        }
        if (_shown) return;
        if (!LobbyShownLongEnough(_lobbyFrames)) return;
        _shown = true;
        // The flag is set before the lookup, so there is one attempt only: without a window
        // service nothing opens later either.
        if (auto* windows = Links::FindLink<Windows::WindowService>()) windows->ShowWindow(window);
    }

private:
    bool _started = false;
    bool _shown = false;
    int _lobbyFrames = 0;
};

void BuildShowcase(Windows::WindowType window, bool giftInPlay) {
    auto* object = GameObject::Create("EventsShowcase");
    // The first update loads another scene, and the component has to survive that to go on
    // counting.
    DontDestroyOnLoad(*object);
    auto* showcase = object->AddComponent<EventsShowcase>();
    showcase->window = window;
    showcase->giftInPlay = giftInPlay;
}

}  // namespace

void BuildMarathonDevScene(Scene&) { BuildShowcase(Windows::WindowType::NewbeeMarathon, false); }
void BuildGiftsDevScene(Scene&) { BuildShowcase(Windows::WindowType::ChristmasEventInfo, true); }

}  // namespace Kestrum::Dev
