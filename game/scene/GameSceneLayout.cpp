/*
 * Computes where the box view and the model view go on the screen, then applies the result to
 * cameras and UI. GameViewLayout::For is pure arithmetic on its arguments and the layout
 * constants, so it can be called without a scene. Apply records the screen and safe area, finds
 * the canvas scale, calls For in pixels, and hands the result to the cameras, the box and finally
 * the UI rectangles. LateUpdate compares the recorded values with the current ones and calls Apply
 * again when they differ.
 */
#include "game/scene/GameSceneLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/box/BuildingBoxBuilder.h"

namespace Kestrum::ApplicationState::GameState::Scene {

GameViewLayout GameViewLayout::For(float width, float height, const Engine::Rect& safeArea, float panelHeight) {
    GameViewLayout layout;
    width = std::max(width, 1.0f);
    height = std::max(height, 1.0f);
    // 0 for a tall 9:21 phone, 1 for a 3:4 tablet.
    const float shape = std::clamp((width / height - 9.0f / 21.0f) / (3.0f / 4.0f - 9.0f / 21.0f), 0.0f, 1.0f);

    const float bottom = std::clamp(safeArea.y / height, 0.0f, 0.2f);
    // A 9:16 screen gives a shape of about 0.42, so the box takes 0.4125 of the height. With the
    // bottom inset capped at 0.2, the model view keeps at least 0.37.
    const float boxHeight = 0.40f + 0.03f * shape;
    layout.boxView = Engine::Rect(0.0f, bottom, 1.0f, boxHeight);
    const float boxTop = bottom + boxHeight;
    layout.modelView = Engine::Rect(0.0f, boxTop, 1.0f, 1.0f - boxTop);

    // The model keeps at least a 34 degree wide view on narrow screens.
    const float modelAspect = width / std::max(1.0f, layout.modelView.height * height);
    const float minimumWidth = glm::radians(34.0f);
    // Converts the minimum width into a vertical angle through the view's aspect. On 900 by 2100
    // pixels with no inset the aspect is 0.714, giving about 46 degrees; above an aspect of
    // roughly 0.84 the 40 degree floor wins.
    layout.modelFieldOfView =
        std::max(40.0f, glm::degrees(2.0f * std::atan(std::tan(minimumWidth * 0.5f) / modelAspect)));
    // Centre the model in what the panel leaves free of the model view.
    const float viewBottom = boxTop * height;
    const float viewHeight = layout.modelView.height * height;
    const float freeTop = std::clamp(safeArea.y + safeArea.height - panelHeight, viewBottom + 1.0f, height);
    // The middle of the free band, from -1 at the model view's bottom to 1 at its top. With the
    // view from 840 to 2100 and the panel reaching down to 1800, the middle is 1320, or about
    // -0.24, and the camera looks up by 5.8 degrees at a 46.3 degree field of view.
    const float ndc = ((viewBottom + freeTop) * 0.5f - viewBottom) / viewHeight * 2.0f - 1.0f;
    layout.modelLookUp = glm::degrees(std::atan(-ndc * std::tan(glm::radians(layout.modelFieldOfView) * 0.5f)));

    // The bricks camera looks down into the box; its far edge lies at BoxFarZ.
    const float halfView = layout.boxFieldOfView * 0.5f;
    const float farAngle = glm::radians(layout.boxPitch - halfView);
    const float nearAngle = glm::radians(layout.boxPitch + halfView);
    // The upper and lower view rays must meet the floor at y = 0 exactly BoxDepth apart. At 70
    // degrees pitch and 36 degrees of view they fall at 52 and 88 degrees, so the camera stands
    // about 16.1 high at z -12.2, and the floor shows from -11.6 to 0.4.
    const float cameraHeight = GameSceneLayout::BoxDepth / (1.0f / std::tan(farAngle) - 1.0f / std::tan(nearAngle));
    layout.boxCameraPosition = {0.0f, cameraHeight, GameSceneLayout::BoxFarZ - cameraHeight / std::tan(farAngle)};
    return layout;
}

GameSceneLayout::GameSceneLayout(const GameSceneLayout& other) : Component(other), GameSceneLayoutSettings(other) {}

void GameSceneLayout::VisitReferences(Engine::ReferenceVisitor& references) {
    references(bricksCamera, modelCamera, overlayCamera, box, safeAreaRect, bottomFiller, viewsBorderFade);
}

// Only a new screen size or safe area is noticed. After changing panelHeight or a reference at run
// time, call Apply directly.
void GameSceneLayout::LateUpdate() {
    Engine::Rect safe = Engine::Screen::safeArea();
    glm::ivec2 screen(Engine::Screen::width(), Engine::Screen::height());
    if (screen == _screen && safe.x == _safeArea.x && safe.y == _safeArea.y && safe.width == _safeArea.width &&
        safe.height == _safeArea.height)
        return;
    Apply();
}

void GameSceneLayout::Apply() {
    _screen = {Engine::Screen::width(), Engine::Screen::height()};
    _safeArea = Engine::Screen::safeArea();
    float scale = 1.0f;
    if (safeAreaRect)
        if (Engine::Canvas* canvas = safeAreaRect->gameObject().GetComponentInParent<Engine::Canvas>()) {
            // Canvases are updated before the scale factor is read, so that it belongs to the
            // current screen size. With no canvas found the scale stays 1, and UI units equal
            // pixels.
            Engine::Canvas::ForceUpdateCanvases();
            scale = canvas->rootCanvas() ? canvas->rootCanvas()->scaleFactor() : canvas->scaleFactor();
        }
    const float width = static_cast<float>(_screen.x), height = static_cast<float>(_screen.y);
    // panelHeight is in UI units while For works in pixels: 260 units at a scale of 3 become 780
    // pixels.
    _layout = GameViewLayout::For(width, height, _safeArea, panelHeight * scale);

    if (bricksCamera) {
        bricksCamera->SetRect(_layout.boxView);
        bricksCamera->SetFieldOfView(_layout.boxFieldOfView);
        bricksCamera->transform().SetPositionAndRotation(_layout.boxCameraPosition,
                                                         Engine::EulerToQuat({_layout.boxPitch, 0.0f, 0.0f}));
    }
    for (Engine::Camera* camera : {modelCamera.Get(), overlayCamera.Get()}) {
        if (!camera) continue;
        camera->SetRect(_layout.modelView);
        camera->SetFieldOfView(_layout.modelFieldOfView);
    }
    // Positive pitch turns a camera down, as with the bricks camera, hence the minus sign for
    // looking up. Setting the local rotation leaves a parent's rotation in effect.
    if (modelCamera) modelCamera->transform().SetLocalRotation(Engine::EulerToQuat({-_layout.modelLookUp, 0.0f, 0.0f}));
    // Comes after the bricks camera has its new view, because the box's width follows the screen.
    if (box) box->UpdateBuildingBox();

    if (safeAreaRect && scale > 0.0f) {
        // The safe area in UI units of the root canvas (y up from the screen's bottom).
        safeAreaRect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        safeAreaRect->SetPivot({0.0f, 0.0f});
        safeAreaRect->SetAnchoredPosition({_safeArea.x / scale, _safeArea.y / scale});
        safeAreaRect->SetSizeDelta({_safeArea.width / scale, _safeArea.height / scale});
    }
    if (bottomFiller && scale > 0.0f) {
        bottomFiller->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        bottomFiller->SetPivot({0.5f, 0.0f});
        bottomFiller->SetAnchoredPosition({0.0f, 0.0f});
        // Uses the box view's lower edge rather than the raw safe area, so the strip ends where
        // the view begins even when the inset was capped. The anchors stretch across the parent,
        // so a zero width delta means full width.
        bottomFiller->SetSizeDelta({0.0f, _layout.boxView.y * height / scale});
    }
    if (viewsBorderFade && scale > 0.0f) {
        viewsBorderFade->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        viewsBorderFade->SetPivot({0.5f, 0.0f});
        // The pivot is at the strip's bottom, so it rises from the border into the model view.
        viewsBorderFade->SetAnchoredPosition({0.0f, (_layout.boxView.y + _layout.boxView.height) * height / scale});
        viewsBorderFade->SetSizeDelta({0.0f, BorderFadeHeight * height / scale});
    }
}

}  // namespace Kestrum::ApplicationState::GameState::Scene
