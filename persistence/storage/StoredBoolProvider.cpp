/*
 * Maps booleans to integers for the store; the default goes in as 1 or 0 too, so it passes the
 * same test.
 */
#include "persistence/storage/StoredBoolProvider.h"

namespace Kestrum::Infrastructure::Storage {

bool StoredBoolProvider::LoadValue() { return _dataStorageService.GetIntOrDefault(Key(), DefaultValue() ? 1 : 0) > 0; }

void StoredBoolProvider::SaveValue(const bool& value) { _dataStorageService.SetInt(Key(), value ? 1 : 0); }

}  // namespace Kestrum::Infrastructure::Storage
