/*
 * Binds the scope's transaction to the process-wide preference store when it is constructed.
 */
#include "persistence/storage/StoreTransaction.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Kestrum::Infrastructure::Storage {

StoreTransaction::StoreTransaction() : _transaction(Engine::PlayerPrefs::Store()) {}

}  // namespace Kestrum::Infrastructure::Storage
