#pragma once
// A banner view of the ad network: a strip of a banner size drawn over the game at one of the
// screen positions, shown and hidden by its owner. It loads after the network's banner delay;
// the network's worker thread marks it loaded.
#include <atomic>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "services/advertising/network/BannerPosition.h"
#include "services/config/AdvertisementConfig.h"

namespace Kestrum::Engine {
class GameObject;
class RectTransform;
}  // namespace Kestrum::Engine

namespace Kestrum::Meta::Advertising::Network {

class AdNetwork;

class BannerView {
public:
    /// Canvas order of banners: above the game's screens and windows, below full-screen ads.
    static constexpr int SortingOrder = 29000;

    BannerView(AdNetwork& network, Config::BannerSize size);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    Config::BannerSize Size() const { return _size; }
    void SetPosition(BannerPosition position);
    BannerPosition Position() const { return _position; }
    /// Starts loading (once).
    void Load();
    bool IsLoaded() const { return _loaded->load(); }
    /// Shows or hides the strip.
    void SetActive(bool active);
    bool IsActive() const;
    /// Removes the strip from the screen for good.
    void Dispose();

    /// The strip's size on screen in pixels: the size's density-independent pixels at the screen's density.
    glm::vec2 PixelSize() const;
    /// The drawn strip, for screenshots and tests; null once disposed.
    Engine::RectTransform* Strip() const { return _strip.Get(); }

private:
    void Build();
    void Place();

    AdNetwork& _network;
    Config::BannerSize _size;
    BannerPosition _position = BannerPosition::BottomCenter;
    std::shared_ptr<std::atomic<bool>> _loaded = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // pending retries of a disposed view stop
    bool _loadStarted = false;
    Engine::Ref<Engine::GameObject> _root;
    Engine::Ref<Engine::RectTransform> _strip;
};

}  // namespace Kestrum::Meta::Advertising::Network
