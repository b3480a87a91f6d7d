#pragma once
// The autoplay's eye for advertising, as a player would do it: it waits through every house ad
// on screen and presses its close button (a rewarded video only once its reward is earned), and
// on the completion screen it takes the offer to double the reward by watching a video. It lives
// across scenes, so that ads shown on the way between them are closed too. Presses go through
// the real input path.
#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
}

namespace Kestrum::ApplicationState::GameState::Complete {
class CompleteGameView;
}

namespace Kestrum::ApplicationState::GameState::Autoplay {

class AdWatcher final : public Engine::Component {
public:
    /// The watcher of this run, made on an object kept across scenes when there is none.
    static AdWatcher& Ensure();
    static AdWatcher* Instance() { return _instance; }
    /// An ad is on screen, or a video for the doubled reward has been asked for and not yet ended.
    static bool Busy();

    /// Take the completion screen's x2 offer.
    bool takeDoubleReward = true;
    /// Ads closed so far.
    int AdsClosed() const { return _closed; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Watch();
    Engine::Routine Press(Engine::Button& button);
    Engine::Button* OfferedDoubleReward() const;

    static inline AdWatcher* _instance = nullptr;
    Engine::Ref<Complete::CompleteGameView> _tookOfferOn;
    double _offerTakenAt = -1.0;
    bool _watching = false;
    int _closed = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Autoplay
