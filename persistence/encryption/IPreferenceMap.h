#pragma once
// The plain string store under the encrypted maps: a map that can also be saved and cleared.
#include <string>

#include "persistence/encryption/IMap.h"

namespace Kestrum::Infrastructure::Encryption {

class IPreferenceMap : public IMap<std::string, std::string> {
public:
    /// Asks the store to write itself to disk now.
    virtual void Save() = 0;
    /// Deletes every entry.
    virtual void Clear() = 0;
};

}  // namespace Kestrum::Infrastructure::Encryption
