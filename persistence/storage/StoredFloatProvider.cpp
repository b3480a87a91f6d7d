/*
 * Keeps a float in the string store, converting it on each load and save.
 */
#include "persistence/storage/StoredFloatProvider.h"

#include "persistence/storage/InvariantFloatText.h"

namespace Kestrum::Infrastructure::Storage {

float StoredFloatProvider::LoadValue() {
    const std::string text = _dataStorageService.GetStringOrDefault(Key(), InvariantFloatText::Format(DefaultValue()));
    // A default of -1 formats as "-1", which TryParse rejects, yet value_or still returns -1.
    return InvariantFloatText::TryParse(text).value_or(DefaultValue());
}

void StoredFloatProvider::SaveValue(const float& value) {
    _dataStorageService.SetString(Key(), InvariantFloatText::Format(value));
}

}  // namespace Kestrum::Infrastructure::Storage
