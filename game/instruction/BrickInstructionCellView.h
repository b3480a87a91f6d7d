#pragma once
// One cell of the instruction panel: the picture of a brick kind, how many of it are still to be
// placed and the name of its colour in the player's language.
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/controller/GameControllerLinks.h"

namespace Kestrum::Engine {
class Button;
class RawImage;
class Text;
class Texture2D;
class UiTexture;
}  // namespace Kestrum::Engine
namespace Kestrum::Infrastructure::Localization {
class LocalizeText;
}

namespace Kestrum::ApplicationState::GameState::Instruction {

/// Settings of BrickInstructionCellView: what a copy made by Instantiate keeps.
struct BrickInstructionCellViewSettings {
    Engine::Ref<Engine::RawImage> brickImage;
    Engine::Ref<Engine::Text> countText;
    /// The colour's name ("Dark red"); hidden for a colour the library lacks.
    Engine::Ref<Infrastructure::Localization::LocalizeText> colorNameLabel;
    /// A button for testers; it does nothing in the shipped game.
    Engine::Ref<Engine::Button> debugButton;
};

class BrickInstructionCellView final : public Engine::Component, public BrickInstructionCellViewSettings {
public:
    BrickInstructionCellView() = default;
    BrickInstructionCellView(const BrickInstructionCellView& other);
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    void OnEnable() override;
    void OnDisable() override;

    /// Shows `data` (ignored when null), names its colour and refreshes the count.
    void SetData(const Controller::InstructionBrickCellViewData* data);
    /// "x{count}" while bricks of the kind are left; once none is left the cell is complete and
    /// keeps its last text until new data comes.
    void UpdateView();

    bool HasData() const { return _hasData; }
    bool IsComplete() const { return isComplete; }
    const Controller::InstructionBrickCellViewData& Data() const { return _data; }

    /// The UI copy of a brick picture (its pixels, bottom row first); null for no picture.
    static std::shared_ptr<Engine::UiTexture> ToUiTexture(const Engine::Texture2D* texture);

private:
    void ShowColorName();

    Controller::InstructionBrickCellViewData _data;
    bool _hasData = false;
    bool isComplete = false;
    Engine::SubscriptionId _debugSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Instruction
