/*
 * Answers display questions from the item id: the icon path is formed from it directly, the rest
 * goes through the item's visual parameters. GetRarity is the base for the colour, sprite and
 * rarity name, so an unlisted item gives white or none there. No result is cached.
 */
#include "persistence/itementities/VisualParameterComponent.h"

#include <cctype>

#include "engine/core/Format.h"

namespace Kestrum::Infrastructure::ItemEntities {

const ItemConfigs::ItemVisualParameters* VisualParameterComponent::Parameters() const {
    const ItemConfigs::IItemVisualParameters* visual = _context.VisualParameters();
    // Null means either no asset or no entry for this id; the callers treat both alike.
    return visual ? visual->GetVisualParameters(Data) : nullptr;
}

// No lookup is made, so id 10001 gives "ItemsIcons/10001" even when the item is not listed.
std::string VisualParameterComponent::GetIcon() const { return Engine::Format("ItemsIcons/{0}", Data); }

std::optional<std::string> VisualParameterComponent::GetNameLKey() const {
    const auto* parameters = Parameters();
    if (parameters == nullptr) return std::nullopt;
    return parameters->NameLKey;
}

std::optional<Items::ItemRarity> VisualParameterComponent::GetRarity() const {
    const auto* parameters = Parameters();
    if (parameters == nullptr) return std::nullopt;
    return parameters->ItemRarity;
}

glm::vec4 VisualParameterComponent::GetRarityColor() const {
    auto rarity = GetRarity();
    const ItemConfigs::IRarityColorsStorage* colors = _context.RarityColors();
    if (!rarity || colors == nullptr) return {1.0f, 1.0f, 1.0f, 1.0f};
    return colors->GetColor(*rarity);
}

std::optional<std::string> VisualParameterComponent::GetSlotRaritySprite() const {
    auto rarity = GetRarity();
    const ItemConfigs::IItemVisualParameters* visual = _context.VisualParameters();
    if (!rarity || visual == nullptr) return std::nullopt;
    return visual->GetRaritySprite(*rarity);
}

std::optional<std::string> VisualParameterComponent::GetRarityName() const {
    auto rarity = GetRarity();
    if (!rarity) return std::nullopt;
    std::string name = ToString(*rarity);
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // cast to unsigned char first.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "ui_rarity_" + name;
}

}  // namespace Kestrum::Infrastructure::ItemEntities
