#pragma once
// A transaction scope over the player's store: every stored value written while it lives lands in
// one commit when the outermost scope ends, so a kill or a full disk never leaves half of a change
// that belongs together (a payment and what it pays for, a finished model and its reward).
// Scopes nest: an inner one joins the outer, so a helper may open its own scope freely.
//
//   {
//       Storage::StoreTransaction transaction;
//       itemsManager.TrySpendItem(price);
//       itemsManager.TryAddItem(model);
//   }  // both, or neither, are stored
#include "engine/prefs/PreferenceTransaction.h"

namespace Kestrum::Infrastructure::Storage {

class StoreTransaction {
public:
    /// Over the process's preferences, where every stored value lands.
    StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
    Engine::PreferenceTransaction _transaction;
};

}  // namespace Kestrum::Infrastructure::Storage
