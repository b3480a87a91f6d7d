/*
 * Draws a house banner on a canvas of its own and imitates the loading of an SDK banner. The
 * constructor builds the strip hidden, SetPosition pins it to a screen edge, corner or centre, and
 * SetActive shows it independently of loading. Load runs through the network's schedule and ends
 * by setting a shared flag, which the owner is expected to check before showing the view. Dispose
 * destroys the objects and cuts the view off from loads still pending.
 */
#include "services/advertising/network/BannerView.h"

#include <algorithm>

#include "application/toolkit/UiKit.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/advertising/network/AdNetwork.h"

namespace Kestrum::Meta::Advertising::Network {

namespace UiKit = Toolkit::UiKit;
using Config::BannerSize;

namespace {

/// The banner sizes in density-independent pixels; the adaptive and smart sizes span the screen.
glm::vec2 SizeInDp(BannerSize size, float screenWidthDp) {
    switch (size) {
        case BannerSize::Banner: return {320, 50};
        case BannerSize::ThinBanner: return {320, 32};
        case BannerSize::MediumRectangle: return {300, 250};
        case BannerSize::Leaderboard: return {728, 90};
        case BannerSize::AdaptiveBanner:
        case BannerSize::SmartBanner: return {screenWidthDp, 50};
        case BannerSize::AdaptiveFullWidth: return {screenWidthDp, 60};
    }
    return {320, 50};
}

// One dp is one pixel at 160 dpi, so a 320 by 32 banner takes 640 by 64 pixels at 320 dpi. A
// screen that reports no dpi is treated as 160.
float PixelsPerDp() { return Engine::Screen::dpi() > 0.0f ? Engine::Screen::dpi() / 160.0f : 1.0f; }

/// Anchor (and pivot) of a position: x and y in 0..1 of the screen.
glm::vec2 AnchorOf(BannerPosition position) {
    // The y axis points up, so 1 is the top edge. Undefined falls back to the top centre.
    switch (position) {
        case BannerPosition::TopLeft: return {0.0f, 1.0f};
        case BannerPosition::TopRight: return {1.0f, 1.0f};
        case BannerPosition::BottomCenter: return {0.5f, 0.0f};
        case BannerPosition::BottomLeft: return {0.0f, 0.0f};
        case BannerPosition::BottomRight: return {1.0f, 0.0f};
        case BannerPosition::MiddleCenter: return {0.5f, 0.5f};
        case BannerPosition::MiddleLeft: return {0.0f, 0.5f};
        case BannerPosition::MiddleRight: return {1.0f, 0.5f};
        case BannerPosition::TopCenter:
        case BannerPosition::Undefined: return {0.5f, 1.0f};
    }
    return {0.5f, 1.0f};
}

/// One load of a banner; a failing load tries again after the network's retry time.
void StartLoad(AdNetwork& network, std::shared_ptr<std::atomic<bool>> loaded, std::weak_ptr<int> alive) {
    // The switches are read on each attempt, so a change made through Settings() takes effect at
    // the next retry.
    const auto& switches = network.Settings()[AdFormat::Banner];
    if (switches.hangLoad) return;
    if (switches.failLoad) {
        network.Schedule(
            network.Settings().retryAfterSeconds + switches.loadDelaySeconds,
            [&network, loaded, alive] {
                // The weak pointer expires when the view is disposed, which ends the chain of
                // retries; otherwise a failing banner would go on retrying after its view is gone.
                if (!alive.expired()) StartLoad(network, loaded, alive);
            },
            nullptr);
        return;
    }
    // Passed as the worker-thread step, hence the atomic flag. The closure shares ownership of it,
    // so the store is valid even if the view is destroyed first.
    network.Schedule(switches.loadDelaySeconds, nullptr, [loaded] { loaded->store(true); });
}

}  // namespace

std::string ToString(BannerPosition position) {
    // The order must follow the enum's values 0 to 9, since the value is the index. Values outside
    // that range, negative ones included, give "Undefined".
    static const char* const names[] = {"TopCenter",   "TopLeft",      "TopRight",   "BottomCenter", "BottomLeft",
                                        "BottomRight", "MiddleCenter", "MiddleLeft", "MiddleRight",  "Undefined"};
    const auto index = static_cast<std::size_t>(position);
    return index < std::size(names) ? names[index] : "Undefined";
}

BannerView::BannerView(AdNetwork& network, BannerSize size) : _network(network), _size(size) { Build(); }

BannerView::~BannerView() { Dispose(); }

void BannerView::Build() {
    auto* root = Engine::GameObject::Create("Banner");
    Engine::DontDestroyOnLoad(*root);
    // No scaler: the canvas works in screen pixels, so the strip has the SDK's size on screen.
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(SortingOrder);
    auto* strip = Engine::RectTransform::Create("Strip", &root->transform());
    const glm::vec2 size = PixelSize();
    strip->SetSizeDelta(size);
    UiKit::Rounded(*strip, static_cast<int>(std::min(size.y * 0.2f, 24.0f)), UiKit::Hex(0x2D3250));

    // The house banner: a coin, the game's name and a line about the catalogue, and the ad mark.
    const float h = size.y;
    auto* coinBox = UiKit::Place("CoinBox", strip->transform(), {0.0f, 0.5f}, {h * 0.6f, 0.0f}, {h * 0.7f, h * 0.7f});
    UiKit::Coin(coinBox->transform(), {0.5f, 0.5f}, {0, 0}, h * 0.7f);
    auto* text = UiKit::Fill("Text", strip->transform());
    text->SetOffsetMin({h * 1.1f, 0.0f});
    text->SetOffsetMax({-h * 1.0f, 0.0f});
    const bool tall = h > 120.0f;
    auto* label = UiKit::Label(
        text->transform(),
        tall ? "Kestrum Bricks\nBuild the castle tower brick by brick!" : "Kestrum Bricks - build the whole catalogue!",
        std::max(8, static_cast<int>(h * (tall ? 0.09f : 0.36f))), UiKit::Palette::Cream,
        Engine::TextAnchor::MiddleLeft);
    label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
    // The mark scales with the height only up to 50 pixels: a strip 250 pixels high gets the same
    // 35 by 22.5 mark as one of 50.
    auto* mark = UiKit::Place("AdMark", strip->transform(), {1.0f, 1.0f}, {-h * 0.45f, -std::min(h, 50.0f) * 0.3f},
                              glm::vec2(std::min(h, 50.0f) * 0.7f, std::min(h, 50.0f) * 0.45f));
    UiKit::Rounded(*mark, 6, UiKit::Palette::Gold);
    UiKit::Label(mark->transform(), "Ad", std::max(7, static_cast<int>(std::min(h, 50.0f) * 0.3f)),
                 UiKit::Palette::Ink);

    // Starts hidden, which SmallBannerService relies on when it creates a view with its visible
    // flag at false.
    root->SetActive(false);
    _root = root;
    _strip = strip;
    // Place reads _strip, so it has to come after the assignment above.
    Place();
}

glm::vec2 BannerView::PixelSize() const {
    const float perDp = PixelsPerDp();
    // The screen width is turned into dp and back, so spanning sizes fill the width exactly. At
    // 1080 pixels and 480 dpi, three pixels per dp, an adaptive banner is 360 by 50 dp, or 1080 by
    // 150 pixels.
    return SizeInDp(_size, static_cast<float>(Engine::Screen::width()) / perDp) * perDp;
}

void BannerView::Place() {
    auto* strip = _strip.Get();
    if (!strip) return;
    const glm::vec2 anchor = AnchorOf(_position);
    // Both anchors and the pivot share one point, so with no offset the strip's own corner or edge
    // lies on the screen's. BottomRight, {1, 0}, joins the two bottom-right corners whatever the
    // size.
    strip->SetAnchors(anchor, anchor);
    strip->SetPivot(anchor);
    strip->SetAnchoredPosition({0.0f, 0.0f});
}

void BannerView::SetPosition(BannerPosition position) {
    _position = position;
    Place();
}

void BannerView::Load() {
    // A view loads at most once, and Dispose does not reset the flag; loading again takes a new
    // view.
    if (_loadStarted || !_root) return;
    _loadStarted = true;
    StartLoad(_network, _loaded, _alive);
}

void BannerView::SetActive(bool active) {
    if (auto* root = _root.Get()) root->SetActive(active);
}

bool BannerView::IsActive() const { return _root && _root->activeSelf(); }

// May run twice, as it does when the owner disposes the view and then deletes it: the second pass
// finds no root to destroy.
void BannerView::Dispose() {
    if (auto* root = _root.Get()) Engine::Destroy(root);
    _root = nullptr;
    _strip = nullptr;
    _alive.reset();
    _loaded = std::make_shared<std::atomic<bool>>(false);  // a pending load of the old strip marks nothing
}

}  // namespace Kestrum::Meta::Advertising::Network
