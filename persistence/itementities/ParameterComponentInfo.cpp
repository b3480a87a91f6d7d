/*
 * Lists the program's component classes, each with the parameter kind it answers for, its type as
 * a lookup key and a function that makes it. ItemEntityFactory files the list by kind and runs the
 * functions while building an entity.
 */
#include "persistence/itementities/ParameterComponentInfo.h"

#include "persistence/itementities/AmountParameterComponent.h"
#include "persistence/itementities/ProgressParameterComponent.h"
#include "persistence/itementities/RarityParameterComponent.h"

namespace Kestrum::Infrastructure::ItemEntities {

std::vector<ParameterComponentInfo> ParameterComponentInfo::ProgramComponents() {
    using Items::ItemParameterType;
    std::vector<ParameterComponentInfo> components;
    // The typeid must name the class the function makes: ItemEntity::GetComponent finds an entry
    // by typeid and then uses an unchecked static_cast, so a mismatched pair would give a wrongly
    // typed pointer.
    components.push_back({ItemParameterType::Amount, typeid(AmountParameterComponent),
                          [](const std::shared_ptr<Items::BaseItemParameter>& parameter,
                             const ItemEntityContext&) -> std::shared_ptr<BaseItemParameterComponent> {
                              // The cast pointer shares ownership with the record's, so the
                              // component reads the live parameter and keeps it alive.
                              auto amount = std::dynamic_pointer_cast<Items::AmountParameter>(parameter);
                              if (!amount) return nullptr;
                              return std::make_shared<AmountParameterComponent>(amount);
                          }});
    // This entry passes the context on, because the component looks up its colour through it.
    components.push_back({ItemParameterType::Rarity, typeid(RarityParameterComponent),
                          [](const std::shared_ptr<Items::BaseItemParameter>& parameter,
                             const ItemEntityContext& context) -> std::shared_ptr<BaseItemParameterComponent> {
                              auto rarity = std::dynamic_pointer_cast<Items::RarityParameter>(parameter);
                              if (!rarity) return nullptr;
                              return std::make_shared<RarityParameterComponent>(rarity, context);
                          }});
    components.push_back({ItemParameterType::Progress, typeid(ProgressParameterComponent),
                          [](const std::shared_ptr<Items::BaseItemParameter>& parameter,
                             const ItemEntityContext&) -> std::shared_ptr<BaseItemParameterComponent> {
                              auto progress = std::dynamic_pointer_cast<Items::ProgressParameter>(parameter);
                              // Needed because ProgressParameterComponent dereferences its data
                              // without testing it.
                              if (!progress) return nullptr;
                              return std::make_shared<ProgressParameterComponent>(progress);
                          }});
    return components;
}

}  // namespace Kestrum::Infrastructure::ItemEntities
