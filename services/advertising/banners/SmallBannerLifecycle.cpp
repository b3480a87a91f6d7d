/*
 * Looks up the banner rule for a scene and passes the world's scene events to the banner service.
 * Awake settles which object is the single instance, and only that one subscribes when enabled.
 * Changing the rules makes the service refresh the banner at once.
 */
#include "services/advertising/banners/SmallBannerLifecycle.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/advertising/banners/SmallBannerService.h"

namespace Kestrum::Meta::Advertising::Banners {

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter b. The casts keep negative char values out of std::tolower, where they are
    // undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

SmallBannerLifecycle& SmallBannerLifecycle::EnsureInstance() {
    if (_instance) return *_instance;
    if (auto* world = Engine::World::Instance())
        if (auto* found = world->FindObjectOfType<SmallBannerLifecycle>(true)) {
            // Recorded here because the found object has not registered itself; its own Awake then
            // accepts it as the instance.
            _instance = found;
            return *found;
        }
    auto* object = Engine::GameObject::Create("SmallBannerLifecycle");
    return *object->AddComponent<SmallBannerLifecycle>();
}

void SmallBannerLifecycle::Awake() {
    if (_instance && _instance != this) {
        // A duplicate removes its whole object, not just this component.
        Engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void SmallBannerLifecycle::OnEnable() {
    auto* world = Engine::World::Instance();
    // Keeps a duplicate awaiting destruction from listening, and a repeated enable from
    // subscribing twice.
    if (_instance != this || !world || _listening) return;
    world->ActiveSceneChangedEvent.Subscribe(this,
                                             [](const std::string& name) { SmallBannerService::OnSceneChanged(name); });
    world->SceneUnloadedEvent.Subscribe(this, [](const std::string&) { SmallBannerService::OnSceneTransitionStart(); });
    _listening = true;
}

void SmallBannerLifecycle::OnDisable() {
    if (auto* world = Engine::World::Instance(); world && _listening) {
        world->ActiveSceneChangedEvent.Unsubscribe(this);
        world->SceneUnloadedEvent.Unsubscribe(this);
    }
    // Cleared even when the world is already gone, so a later enable can subscribe again.
    _listening = false;
}

void SmallBannerLifecycle::OnDestroy() {
    OnDisable();
    // A destroyed duplicate leaves the surviving instance registered.
    if (_instance == this) _instance = nullptr;
}

void SmallBannerLifecycle::SetSceneRules(const std::vector<BannerSceneRule>& rules) {
    _sceneRules = rules;
    SmallBannerService::RefreshSmallBannerForCurrentScene();
}

// On false, rule is left untouched. With rules "Menu" (hidden) and "menu" (visible), the name
// "MENU" gets the first, so the banner is hidden.
bool SmallBannerLifecycle::TryGetSceneRule(const std::string& sceneName, BannerSceneRule& rule) const {
    if (sceneName.empty()) return false;
    for (const auto& candidate : _sceneRules)
        if (!candidate.SceneName.empty() && EqualsIgnoreCase(candidate.SceneName, sceneName)) {
            rule = candidate;
            return true;
        }
    return false;
}

bool SmallBannerLifecycle::IsVisibleOnScene(const std::string& sceneName) const {
    BannerSceneRule rule;
    return !TryGetSceneRule(sceneName, rule) || rule.Visible;
}

Network::BannerPosition SmallBannerLifecycle::GetPositionOnScene(const std::string& sceneName) const {
    BannerSceneRule rule;
    // A rule's Position counts only with OverridePosition set: TopCenter without the flag still
    // gives BottomCenter.
    return TryGetSceneRule(sceneName, rule) && rule.OverridePosition ? rule.Position
                                                                     : Network::BannerPosition::BottomCenter;
}

}  // namespace Kestrum::Meta::Advertising::Banners
