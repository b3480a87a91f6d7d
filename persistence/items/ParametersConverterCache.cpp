/*
 * Registers the parameter classes and finds them by kind name, for reading, or by C++ type, for
 * writing. Initialize fills both maps from the families, and the two entries of a class share one
 * info object. The lookups do not fill the maps themselves, so callers run EnsureInitialized
 * first.
 */
#include "persistence/items/ParametersConverterCache.h"

#include "engine/core/Log.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/items/RarityParameter.h"

namespace Kestrum::Infrastructure::Items {

ParametersConverterCache& ParametersConverterCache::Instance() {
    static ParametersConverterCache cache;
    return cache;
}

// A new item parameter class has to be listed here; with a class that is not registered,
// ParametersConverter throws on writing and on reading.
ParameterFamily ParametersConverterCache::ItemParameterFamily() {
    ParameterFamily family;
    family.rootName = "BaseItemParameter";
    family.rootIsAbstract = true;
    family.classes.push_back(
        ParameterClassInfo::For<AmountParameter>("AmountParameter", ToString(ItemParameterType::Amount)));
    family.classes.push_back(
        ParameterClassInfo::For<RarityParameter>("RarityParameter", ToString(ItemParameterType::Rarity)));
    family.classes.push_back(
        ParameterClassInfo::For<ProgressParameter>("ProgressParameter", ToString(ItemParameterType::Progress)));
    return family;
}

void ParametersConverterCache::Initialize() { Initialize({ItemParameterFamily()}); }

void ParametersConverterCache::Initialize(const std::vector<ParameterFamily>& families) {
    for (const auto& family : families) {
        if (!family.rootIsAbstract) {
            Engine::Log::Error("{0} is neither abstract class or interface", family.rootName);
            continue;
        }
        for (const auto& info : family.classes) {
            if (info.isAbstract) continue;
            auto shared = std::make_shared<const ParameterClassInfo>(info);
            // Assignment lets a class registered later under the same name replace the earlier one
            // in lookups by name.
            _enumToType[shared->Name()] = shared;
            _typeToEnum[shared->type] = shared;
        }
    }
    // Set for a caller's own list of families too, so EnsureInitialized does not add the item
    // parameters after it.
    _initialized = true;
}

void ParametersConverterCache::EnsureInitialized() {
    if (!_initialized) Initialize();
}

// The cache keeps ownership of the result, and registering the same class again can end its life.
const ParameterClassInfo* ParametersConverterCache::FindByName(std::string_view name) const {
    auto found = _enumToType.find(std::string(name));
    return found == _enumToType.end() ? nullptr : found->second.get();
}

const ParameterClassInfo* ParametersConverterCache::FindByType(std::type_index type) const {
    auto found = _typeToEnum.find(type);
    return found == _typeToEnum.end() ? nullptr : found->second.get();
}

}  // namespace Kestrum::Infrastructure::Items
