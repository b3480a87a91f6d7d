/*
 * Puts a full-screen ad on its own canvas and runs its countdown, while a separate camera renders
 * a turning 3D model into a texture that the canvas shows. Create takes the two time limits from
 * the network's settings, builds the scene and records the view as the current one. Update then
 * advances one elapsed time, from which the reward, the close button and the labels follow;
 * LateUpdate attaches the camera's picture once it exists. Close reports to the network, drops the
 * link to it and destroys the object, and OnDestroy removes the model's separate object tree.
 */
#include "services/advertising/network/HouseAdView.h"

#include <algorithm>
#include <cmath>

#include "application/services/ServicesProvider.h"
#include "application/toolkit/UiKit.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTexture.h"
#include "services/advertising/network/AdNetwork.h"
#include "services/advertising/network/IHouseAdShowcase.h"

namespace Kestrum::Meta::Advertising::Network {

namespace UiKit = Toolkit::UiKit;
using Engine::GameObject;

namespace {

// The one slot for the view on screen, made on first use. Create fills it; Close and OnDestroy
// empty it only if it still holds the view being closed, so a newer ad keeps its place.
Engine::Ref<HouseAdView>& CurrentView() {
    static Engine::Ref<HouseAdView> view;
    return view;
}

/// Where the turning model stands: far below everything the game's cameras look at.
const glm::vec3 ShowcasePlace{0.0f, -5000.0f, 0.0f};
constexpr int PictureSize = 768;
constexpr float TurnDegreesPerSecond = 40.0f;

/// Bricks in three colours, for a game that registered no showcase.
GameObject* BrickStack(Engine::Transform& parent) {
    auto* root = GameObject::Create("BrickStack", &parent);
    const glm::vec4 colors[] = {UiKit::Hex(0xE53935), UiKit::Hex(0xFDD835), UiKit::Hex(0x1E88E5)};
    for (int i = 0; i < 3; ++i) {
        auto* brick = GameObject::Create("Brick", &root->transform());
        brick->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Primitives::Brick(4 - i, 2, 3));
        // The first argument shrinks as the stack grows: 4, 3, 2 for i = 0, 1, 2. The last one, 3,
        // goes with the step of 3 plate heights below, which puts the bricks at 0, 3 and 6 plate
        // heights.
        auto material = std::make_shared<Engine::Material>();
        material->SetColor(colors[i]);
        brick->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        brick->transform().SetLocalPosition(
            {0.0f, static_cast<float>(i) * 3.0f * Engine::Primitives::PlateHeight, 0.0f});
        brick->transform().SetLocalEulerAngles({0.0f, static_cast<float>(i) * 25.0f, 0.0f});
    }
    return root;
}

}  // namespace

HouseAdView* HouseAdView::Create(AdNetwork& network, AdFormat format, std::uint32_t pick) {
    auto* root = GameObject::Create(format == AdFormat::Rewarded ? "HouseAdRewarded" : "HouseAdInterstitial");
    Engine::DontDestroyOnLoad(*root);
    auto* view = root->AddComponent<HouseAdView>();
    view->network = &network;
    view->_format = format;
    const auto& settings = network.Settings();
    if (format == AdFormat::Rewarded) {
        view->_length = settings.rewardedLengthSeconds;
        // Capped so that the close button can't come later than the reward: a length of 30 with a
        // skip of 5 gives 5, a length of 10 with a skip of 15 gives 10.
        view->_closableAfter = std::min(settings.rewardedSkipAfterSeconds, settings.rewardedLengthSeconds);
    } else {
        view->_length = settings.interstitialCloseAfterSeconds;
        // The same value as the countdown, so the button appears in the update in which the
        // countdown reaches zero.
        view->_closableAfter = settings.interstitialCloseAfterSeconds;
    }
    view->Build(pick);
    CurrentView() = view;
    return view;
}

HouseAdView* HouseAdView::Current() { return CurrentView().Get(); }

void HouseAdView::Build(std::uint32_t pick) {
    auto& root = gameObject();
    UiKit::ScreenCanvas(root, SortingOrder);
    // The backdrop takes every press: nothing of the game underneath reacts while the ad shows.
    auto* backdrop = UiKit::Fill("Backdrop", root.transform());
    auto* backdropImage = backdrop->gameObject().AddComponent<Engine::Image>();
    backdropImage->SetColor(UiKit::Hex(0x3B2A7A));
    backdropImage->SetRaycastTarget(true);
    auto* glow = UiKit::Place("Glow", backdrop->transform(), {0.5f, 0.52f}, {0, 0}, {1000, 1000});
    UiKit::Rounded(*glow, 500, UiKit::Hex(0x6A4FD0, 0.55f));

    // Has to run before the headline is made below, because it sets _title.
    BuildShowcase(pick);
    auto* picture = UiKit::Place("Showcase", backdrop->transform(), {0.5f, 0.52f}, {0, 0}, {960, 960});
    _image = picture->gameObject().AddComponent<Engine::RawImage>();
    _image->SetRaycastTarget(false);

    auto* header = UiKit::Place("Header", backdrop->transform(), {0.5f, 1.0f}, {0, -330}, {960, 300});
    UiKit::ShadedLabel(header->transform(), "KESTRUM BRICKS", 96, UiKit::Palette::GoldLight, UiKit::Palette::GoldDeep,
                       7.0f);
    auto* line = UiKit::Place("Headline", backdrop->transform(), {0.5f, 1.0f}, {0, -490}, {900, 140});
    _headline = UiKit::Label(line->transform(), "Build the " + _title + " brick by brick!", 46, UiKit::Palette::Cream);
    _headline->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);

    auto* mark = UiKit::Place("AdMark", backdrop->transform(), {0.0f, 1.0f}, {110, -120}, {120, 64});
    UiKit::Rounded(*mark, 16, UiKit::Palette::Gold);
    UiKit::Label(mark->transform(), "Ad", 40, UiKit::Palette::Ink);

    auto* countdown = UiKit::Place("Countdown", backdrop->transform(), {0.5f, 0.0f}, {0, 420}, {900, 90});
    _countdown = UiKit::Label(countdown->transform(), "", 54, UiKit::Palette::Cream);

    Engine::RectTransform* face = nullptr;
    auto* play = UiKit::ChunkyButton("PlayNow", backdrop->transform(), {0.5f, 0.0f}, {0, 250}, {620, 150},
                                     UiKit::Palette::Green, UiKit::Palette::GreenDeep, &face);
    UiKit::ShadedLabel(face->transform(), "PLAY NOW", 64, glm::vec4(1.0f), UiKit::Palette::GreenDeep);
    play->SetInteractable(false);  // the game is already open: the button only shows what the ad wants

    _closeButton = UiKit::ChunkyButton("Close", backdrop->transform(), {1.0f, 1.0f}, {-110, -120}, {120, 120},
                                       UiKit::Hex(0xFFFFFF, 0.9f), UiKit::Hex(0xB8BDD6), &face);
    UiKit::Label(face->transform(), "X", 60, UiKit::Palette::Ink);
    _closeButton->onClick.Subscribe(this, [this] { Close(); });
    // The button's active flag is itself the closable state: CanClose reads it and Update switches
    // it on when the time has come.
    _closeButton->gameObject().SetActive(false);
    // Fills in the countdown text now, so that it isn't blank until the first Update.
    RefreshLabels();
}

void HouseAdView::BuildShowcase(std::uint32_t pick) {
    // A root object of its own rather than a child of the canvas, since the model stands at a
    // place in the world. Destroying the ad therefore doesn't take it along; OnDestroy does that
    // through _showcaseRoot.
    auto* root = GameObject::Create("HouseAdShowcase");
    Engine::DontDestroyOnLoad(*root);
    root->transform().SetPosition(ShowcasePlace);
    _showcaseRoot = root;
    auto* turntable = GameObject::Create("Turntable", &root->transform());
    GameObject* model = nullptr;
    if (Infrastructure::Services::ServicesProvider::HasService<IHouseAdShowcase>())
        model = Infrastructure::Services::ServicesProvider::GetService<IHouseAdShowcase>()->CreateShowcase(
            turntable->transform(), pick, _title);
    if (!model) {
        model = BrickStack(turntable->transform());
        // Also replaces whatever a showcase wrote to the title before it answered null.
        _title = "tallest tower";
    }
    model->SetLayerRecursively(ShowcaseLayer);
    _model = turntable;

    // Centre the model on the turntable and frame it.
    Engine::Bounds bounds;
    // The first renderer's bounds are taken as they are; merging them with the default-made bounds
    // could pull an unrelated point into the box.
    bool any = false;
    for (auto* renderer : model->GetComponentsInChildren<Engine::MeshRenderer>()) {
        const auto b = renderer->bounds();
        if (!any)
            bounds = b;
        else
            bounds.SetMinMax(glm::min(bounds.min(), b.min()), glm::max(bounds.max(), b.max()));
        any = true;
    }
    const glm::vec3 center = any ? bounds.center : ShowcasePlace;
    // Moves the model by the gap between its centre and the pivot: with a centre at y = -4998 it
    // goes down by 2 to -5000. Update turns the parent turntable, so the model spins about its
    // middle instead of swinging round.
    model->transform().SetPosition(model->transform().position() + (ShowcasePlace - center));
    // Half the diagonal of the box, which is the radius of a sphere round the model, so the
    // framing holds at every angle of the turn. The lower limit keeps the distance and clip planes
    // usable for a tiny model.
    const float radius = std::max(0.5f, any ? glm::length(bounds.extents) : 1.0f);

    auto* cameraObject = GameObject::Create("HouseAdCamera", &root->transform());
    _camera = cameraObject->AddComponent<Engine::Camera>();
    _camera->SetFieldOfView(35.0f);
    // A sphere just fits a view cone when the distance is the radius divided by the sine of half
    // the angle; 5 percent is added as a margin. For a radius of 2 that is 2 / sin(17.5°) * 1.05,
    // about 6.98, which puts the clip planes at about 2.98 and 10.98.
    const float distance = radius / std::sin(glm::radians(35.0f * 0.5f)) * 1.05f;
    cameraObject->transform().SetPosition(ShowcasePlace + glm::vec3(0.0f, radius * 0.55f, -distance));
    cameraObject->transform().LookAt(ShowcasePlace);
    _camera->SetNearClipPlane(std::max(0.05f, distance - radius * 2.0f));
    _camera->SetFarClipPlane(distance + radius * 2.0f);
    _camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    // Zero alpha leaves the area round the model transparent, so the backdrop and glow can show
    // through the picture.
    _camera->SetBackgroundColor(glm::vec4(0.0f));
    _camera->SetCullingMask(1u << ShowcaseLayer);
    _renderTexture = std::make_shared<Engine::RenderTexture>(PictureSize, PictureSize, 24);
    _camera->SetTargetTexture(_renderTexture);
}

bool HouseAdView::CanClose() const { return _closeButton && _closeButton->gameObject().activeSelf(); }

float HouseAdView::Remaining() const { return std::max(0.0f, _length - _elapsed); }

void HouseAdView::Start() {
    if (network) network->OnHouseAdAppeared(_format);
}

void HouseAdView::Update() {
    if (_closed) return;
    // Unscaled time keeps the countdown and the turning going when the game sets its time scale to
    // zero.
    _elapsed += Engine::Time::unscaledDeltaTime();
    if (auto* turntable = _model.Get())
        turntable->transform().Rotate({0.0f, TurnDegreesPerSecond * Engine::Time::unscaledDeltaTime(), 0.0f});
    // Checked before the close button is enabled below, so when both limits are equal the reward
    // is reported before the ad can be closed. The flag makes it a single report.
    if (_format == AdFormat::Rewarded && !_rewardEarned && _elapsed >= _length) {
        _rewardEarned = true;
        if (network) network->OnRewardEarned();
    }
    if (_elapsed >= _closableAfter && !CanClose()) _closeButton->gameObject().SetActive(true);
    RefreshLabels();
}

// The texture id is 0 until the texture exists, so this tries again on later frames; once _picture
// is set it does nothing more.
void HouseAdView::LateUpdate() {
    // The camera's picture reaches the screen once the graphics device has made the texture.
    if (!_picture && _renderTexture)
        if (unsigned id = _renderTexture->GpuTexture()) {
            _picture = Engine::UiTexture::Borrow({id, PictureSize, PictureSize});
            _image->SetTexture(_picture);
        }
}

void HouseAdView::RefreshLabels() {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the countdown is really
    // over.
    const int seconds = static_cast<int>(std::ceil(Remaining()));
    if (_format == AdFormat::Rewarded)
        _countdown->SetText(_rewardEarned ? "Reward earned!" : Engine::Format("Reward in {0}", seconds));
    else
        _countdown->SetText(seconds > 0 ? Engine::Format("Close in {0}", seconds) : "");
}

void HouseAdView::Close() {
    // A second press, or a call before the button is showing, has no effect, so the network hears
    // of the closing at most once.
    if (_closed || !CanClose()) return;
    _closed = true;
    if (CurrentView().Get() == this)
        CurrentView() = nullptr;  // gone for everyone, though the object goes at the frame's end
    // The slot is already empty here, so code that the network runs in answer finds no current ad
    // from this view. The pointer is cleared only after the call.
    if (network) network->OnHouseAdClosed(_format);
    network = nullptr;
    Engine::Destroy(&gameObject());
}

void HouseAdView::OnDestroy() {
    // The references may already be empty if the showcase went first, hence the checks before use.
    if (auto* showcase = _showcaseRoot.Get()) Engine::Destroy(showcase);
    if (auto* camera = _camera.Get()) camera->SetTargetTexture(nullptr);
    if (CurrentView().Get() == this) CurrentView() = nullptr;
}

}  // namespace Kestrum::Meta::Advertising::Network
