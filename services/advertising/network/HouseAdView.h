#pragma once
// A full-screen house ad of the ad network: a model of the catalogue turning in the middle, the
// game's name above it, a countdown and a close button. An interstitial can be closed once its
// countdown has run; a rewarded video earns its reward when its countdown has run and can be
// closed early (without the reward) after a short while. It covers the screen and takes every press.
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "services/advertising/network/AdFormat.h"

namespace Kestrum::Engine {
class Button;
class Camera;
class RawImage;
class RenderTexture;
class Text;
class UiTexture;
}  // namespace Kestrum::Engine

namespace Kestrum::Meta::Advertising::Network {

class AdNetwork;

class HouseAdView final : public Engine::Component {
public:
    /// Canvas order of full-screen ads: above everything of the game.
    static constexpr int SortingOrder = 30000;
    /// Layer of the turning model, seen only by the ad's own camera.
    static constexpr int ShowcaseLayer = 30;

    /// Builds the ad on screen for `network`; `pick` chooses the model.
    static HouseAdView* Create(AdNetwork& network, AdFormat format, std::uint32_t pick);
    /// The house ad on screen, or null.
    static HouseAdView* Current();

    /// Cleared by the network when it goes.
    AdNetwork* network = nullptr;

    AdFormat Format() const { return _format; }
    /// The close button is on screen and can be pressed.
    bool CanClose() const;
    bool RewardEarned() const { return _rewardEarned; }
    /// Seconds until the countdown ends (0 once it has).
    float Remaining() const;
    Engine::Button* CloseButton() const { return _closeButton; }
    const std::string& Title() const { return _title; }
    /// What pressing the close button does.
    void Close();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build(std::uint32_t pick);
    void BuildShowcase(std::uint32_t pick);
    void RefreshLabels();

    AdFormat _format = AdFormat::Interstitial;
    float _elapsed = 0.0f;
    float _length = 0.0f;  // countdown
    float _closableAfter = 0.0f;
    bool _rewardEarned = false;
    bool _closed = false;
    std::string _title;

    Engine::Ref<Engine::GameObject> _showcaseRoot;
    Engine::Ref<Engine::GameObject> _model;
    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    std::shared_ptr<Engine::UiTexture> _picture;
    Engine::RawImage* _image = nullptr;
    Engine::Button* _closeButton = nullptr;
    Engine::Text* _countdown = nullptr;
    Engine::Text* _headline = nullptr;
};

}  // namespace Kestrum::Meta::Advertising::Network
