/*
 * Builds one row per entry of ExperimentsConfig::ConfigDataList, each with a label and an input
 * field handed to an ExperimentsItemDebug. The list is read once in Start, so it has to be filled
 * before then, and entries added later get no row. The created items are kept in _items, which
 * also marks the canvas as built.
 */
#include "services/experiments/ExperimentsCanvas.h"

#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/experiments/ExperimentsConfig.h"

namespace Kestrum::Meta::Experiments {

namespace UiKit = Toolkit::UiKit;

void ExperimentsCanvas::Start() {
    if (!_items.empty()) return;
    UiKit::ScreenCanvas(gameObject(), 100);
    Engine::Transform& root = transform();
    UiKit::Label(UiKit::Box("Title", root, 60.0f, 60.0f, 960.0f, 100.0f)->transform(), "Experiments", 56,
                 UiKit::Palette::Ink, Engine::TextAnchor::MiddleLeft);

    constexpr float RowHeight = 120.0f;
    float y = 200.0f;
    for (const ConfigData& entry : ExperimentsConfig::ConfigDataList()) {
        // The box is 20 units shorter than the row step, which leaves a gap: the first row covers
        // 200 to 300 and the second starts at 320.
        auto* row = UiKit::Box("Row " + ToString(entry._key), root, 60.0f, y, 960.0f, RowHeight - 20.0f);
        UiKit::Rounded(*row, 24, UiKit::Palette::Track);
        auto* item = row->gameObject().AddComponent<ExperimentsItemDebug>();
        item->_keyName =
            UiKit::Label(UiKit::Box("Key", row->transform(), 30.0f, 0.0f, 560.0f, RowHeight - 20.0f)->transform(), "",
                         44, UiKit::Palette::Ink, Engine::TextAnchor::MiddleLeft, false);

        auto* fieldRect = UiKit::Box("Value", row->transform(), 620.0f, 10.0f, 310.0f, RowHeight - 40.0f);
        auto* background = UiKit::Rounded(*fieldRect, 18, UiKit::Hex(0xFFFFFF));
        background->SetRaycastTarget(true);  // the field takes the press that focuses it
        auto* field = fieldRect->gameObject().AddComponent<Engine::InputField>();
        field->SetTargetGraphic(background);
        field->textComponent = UiKit::Label(UiKit::Fill("Text", fieldRect->transform(), 12.0f)->transform(), "", 44,
                                            UiKit::Palette::Ink, Engine::TextAnchor::MiddleCenter, true);
        item->_value = field;
        // Setup comes after _keyName and _value are assigned, so the item already has its label
        // and field when it receives the entry.
        item->Setup(entry);
        _items.emplace_back(item);
        y += RowHeight;
    }
}

}  // namespace Kestrum::Meta::Experiments
