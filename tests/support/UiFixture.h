#pragma once
// A headless engine with one overlay canvas at scale 1 on a 540 × 960 screen, so UI units are
// screen pixels, and a helper to build UI objects under it.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = Kestrum::Engine::GameObject::Create("Canvas")->AddComponent<Kestrum::Engine::Canvas>();
    }

    /// A UI object under `parent` (the canvas when null) with explicit anchors, position and size.
    Kestrum::Engine::RectTransform* Make(const std::string& name, Kestrum::Engine::RectTransform* parent,
                                         glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                                         glm::vec2 sizeDelta, glm::vec2 pivot = glm::vec2(0.5f)) {
        auto* rt = Kestrum::Engine::RectTransform::Create(name, parent ? &parent->transform() : &canvas->transform());
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    Kestrum::Engine::RectTransform& canvasRect() { return Kestrum::Engine::RectTransform::Of(canvas->gameObject()); }

    Kestrum::Engine::Canvas* canvas = nullptr;
};

}  // namespace Kestrum::Tests
