/*
 * Keeps one banner view and decides, as its inputs change, whether it is on screen and where. The
 * setters and scene hooks store a value in the shared state, and ApplyCurrentRules weighs that
 * state against the lifecycle's scene rules and ends in SetVisible. A view that is still loading
 * stays hidden while WaitForLoad polls it once a frame and then applies the rules again.
 * Initialize has to supply the ad manager before a view can exist. A size is fixed for a view's
 * lifetime, so a new size goes through RecreateBannerView.
 */
#include "services/advertising/banners/SmallBannerService.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "services/advertising/banners/SmallBannerLifecycle.h"
#include "services/advertising/network/AdNetwork.h"
#include "services/advertising/network/BannerView.h"

namespace Kestrum::Meta::Advertising::Banners {

using Config::BannerSize;

// Built on the first call and shared by the static methods, so size, position and flags outlive a
// manager and its view.
SmallBannerService::Data& SmallBannerService::State() {
    static Data data;
    return data;
}

std::string SmallBannerService::ActiveSceneName() {
    auto* world = Engine::World::Instance();
    return world && world->GetActiveScene() ? world->GetActiveScene()->name() : std::string();
}

void SmallBannerService::Initialize(Network::AdNetwork* manager) {
    if (!manager) return;
    SmallBannerLifecycle::EnsureInstance();
    auto& s = State();
    // A repeated call with the same manager keeps the existing view. The refresh goes through
    // ShowSmallBanner, so it also cancels a manual hide.
    if (s.manager == manager && s.bannerView) {
        RefreshSmallBannerForCurrentScene();
        return;
    }
    s.manager = manager;
    s.currentSceneName = ActiveSceneName();
    RecreateBannerView();
    ApplyCurrentRules();
}

void SmallBannerService::Shutdown(Network::AdNetwork* manager) {
    auto& s = State();
    if (s.manager != manager) return;
    StopWaitRoutine();
    s.bannerView.reset();
    s.manager = nullptr;
    // Set directly rather than through SetVisible, so the hidden event is not raised here.
    s.bannerVisible = false;
}

void SmallBannerService::Reset() {
    auto& s = State();
    StopWaitRoutine();
    s.bannerView.reset();
    s.shown.Clear();
    s.hidden.Clear();
    Data fresh;
    s.bannerSize = fresh.bannerSize;
    s.manager = nullptr;
    s.desiredPosition = s.currentPosition = fresh.desiredPosition;
    s.currentSceneName.clear();
    s.bannerVisible = s.manualHidden = s.inSceneTransition = false;
    s.globalEnabled = true;
}

void SmallBannerService::StopWaitRoutine() {
    auto& s = State();
    if (s.waitRoutine.IsRunning())
        if (auto* lifecycle = SmallBannerLifecycle::Instance()) lifecycle->StopRoutine(s.waitRoutine);
    // ApplyCurrentRules starts a wait only if this handle is not running, so it is cleared even
    // when no lifecycle is left to stop the routine.
    s.waitRoutine = {};
}

void SmallBannerService::RecreateBannerView() {
    auto& s = State();
    if (!s.manager) return;
    StopWaitRoutine();
    if (s.bannerView) {
        // Hiding first brings bannerVisible back to false, matching a new view, which starts
        // hidden. If the flag stayed true, SetVisible(true) would return early and the new view
        // would never be activated.
        SetVisible(false);
        try {
            s.bannerView->Dispose();
        } catch (...) {
            // A view that fails to go is forgotten all the same.
        }
        s.bannerView.reset();
    }
    s.bannerView = s.manager->CreateBannerView(s.bannerSize);
    s.bannerView->SetPosition(s.desiredPosition);
    s.bannerView->Load();
}

// Ends when the view has loaded or is gone. The state is read anew on each frame because the view
// can be replaced or dropped in between.
Engine::Routine SmallBannerService::WaitForLoad() {
    while (State().bannerView && !State().bannerView->IsLoaded()) co_await Engine::NextFrame();
    // Cleared before the rules run: a listener of the shown event may change the size, and
    // StopWaitRoutine would then try to stop the routine that is still executing.
    State().waitRoutine = {};
    ApplyCurrentRules();
}

void SmallBannerService::ApplyCurrentRules() {
    auto& s = State();
    if (!s.bannerView || !s.manager) return;
    if (!s.inSceneTransition && s.globalEnabled) {
        if (!s.bannerView->IsLoaded()) {
            if (!s.waitRoutine.IsRunning())
                s.waitRoutine = SmallBannerLifecycle::EnsureInstance().StartRoutine(WaitForLoad());
            return;
        }
        const std::string scene = s.currentSceneName.empty() ? ActiveSceneName() : s.currentSceneName;
        auto* lifecycle = SmallBannerLifecycle::Instance();
        if (!s.manualHidden && (!lifecycle || lifecycle->ShouldShowOnScene(scene))) {
            BannerSceneRule rule;
            const bool overrides =
                lifecycle && lifecycle->TryGetSceneRule(scene, rule) && rule.Visible && rule.OverridePosition;
            // A scene rule leaves desiredPosition alone. With BottomCenter desired and a visible
            // scene overriding to TopCenter, the banner moves up there and returns to BottomCenter
            // in the next scene without an override.
            s.currentPosition = overrides ? rule.Position : s.desiredPosition;
            s.bannerView->SetPosition(s.currentPosition);
            SetVisible(true);
            return;
        }
    }
    SetVisible(false);
}

// Events are raised only on a real change, and after the view and the flag agree, so a listener
// reads the new state.
void SmallBannerService::SetVisible(bool visible) {
    auto& s = State();
    if (!s.bannerView || s.bannerVisible == visible) return;
    s.bannerView->SetActive(visible);
    s.bannerVisible = visible;
    if (visible)
        s.shown.Raise();
    else
        s.hidden.Raise();
}

void SmallBannerService::ShowSmallBanner() {
    State().manualHidden = false;
    ApplyCurrentRules();
}

void SmallBannerService::ShowSmallBanner(BannerPosition position) {
    State().desiredPosition = position;
    ShowSmallBanner();
}

void SmallBannerService::HideSmallBanner() {
    State().manualHidden = true;
    ApplyCurrentRules();
}

void SmallBannerService::RefreshSmallBannerForCurrentScene() { ShowSmallBanner(); }

void SmallBannerService::SetBannerPosition(BannerPosition position) {
    State().desiredPosition = position;
    if (State().bannerVisible) ApplyCurrentRules();
}

void SmallBannerService::SetBannerSize(BannerSize size) {
    auto& s = State();
    if (s.bannerSize == size) return;
    s.bannerSize = size;
    if (!s.manager) return;
    RecreateBannerView();
    ApplyCurrentRules();
}

void SmallBannerService::ApplySizeOnInit(BannerSize size) {
    auto& s = State();
    s.bannerSize = size;
    if (!s.manager) {
        Engine::Log::Warning(
            "[SmallBannerService] ApplySizeOnInit: manager is null — size stored, view will be created on "
            "Initialize()");
        return;
    }
    RecreateBannerView();
    ApplyCurrentRules();
}

void SmallBannerService::SetGlobalEnabled(bool enabled) {
    State().globalEnabled = enabled;
    ApplyCurrentRules();
}

void SmallBannerService::OnSceneTransitionStart() {
    State().inSceneTransition = true;
    ApplyCurrentRules();
}

void SmallBannerService::OnSceneTransitionEnd(const std::string& sceneName) {
    // Cleared before OnSceneChanged, which applies the rules; with the flag still set they would
    // keep the banner hidden.
    State().inSceneTransition = false;
    OnSceneChanged(sceneName);
}

// Entering a scene ends a manual hide, because ShowSmallBanner clears that flag.
void SmallBannerService::OnSceneChanged(const std::string& sceneName) {
    State().currentSceneName = sceneName;
    ShowSmallBanner();
}

void SmallBannerService::PushOverlayHide() { ApplyCurrentRules(); }

void SmallBannerService::PopOverlayHide() { ApplyCurrentRules(); }

glm::vec2 SmallBannerService::GetBannerSizeInPX(BannerSize size) {
    switch (size) {
        case BannerSize::ThinBanner: return {320, 32};
        case BannerSize::MediumRectangle: return {300, 250};
        default: return {320, 50};
    }
}

bool SmallBannerService::IsAdReady(AdTypeKestrum type) {
    return type == AdTypeKestrum::Banner && State().bannerView && State().bannerView->IsLoaded();
}

}  // namespace Kestrum::Meta::Advertising::Banners
