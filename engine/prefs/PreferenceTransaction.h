#pragma once
// A transaction scope of a preference store for its lifetime: the changes made while it lives are
// committed together when the outermost scope ends, so a kill or a full disk never leaves half of
// them. Scopes nest; an inner one joins the outer.
#include "engine/prefs/PreferenceStore.h"

namespace Kestrum::Engine {

class PreferenceTransaction {
public:
    explicit PreferenceTransaction(PreferenceStore& store) : _store(store) { _store.BeginTransaction(); }
    ~PreferenceTransaction() { _store.EndTransaction(); }
    PreferenceTransaction(const PreferenceTransaction&) = delete;
    PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

private:
    PreferenceStore& _store;
};

}  // namespace Kestrum::Engine
