#pragma once
// The settings of the conversion in progress on this thread. Record converters ask it whether to
// write type names and nulls; an adapter sets it for the length of one Serialize or Deserialize.
#include "persistence/serialization/JsonSerializerSettings.h"

namespace Kestrum::Infrastructure::Serialization {

class JsonContext {
public:
    /// The settings in force: the library defaults outside any scope.
    static const JsonSerializerSettings& Current();

    static bool WritesTypeNames() { return Current().TypeNames == TypeNameHandling::Auto; }
    static bool OmitsNulls() { return Current().NullValues == NullValueHandling::Ignore; }

    /// Puts `settings` in force until it goes out of scope (scopes nest).
    class Scope {
    public:
        explicit Scope(const JsonSerializerSettings& settings);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const JsonSerializerSettings* _previous;
    };
};

}  // namespace Kestrum::Infrastructure::Serialization
