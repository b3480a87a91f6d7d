#pragma once
// How a JSON adapter writes and reads.

namespace Kestrum::Infrastructure::Serialization {

enum class TypeNameHandling {
    /// No "$type" members are written; those read are ignored.
    None,
    /// "$type" is written where an object's run-time type differs from the declared type and honoured on reading.
    Auto,
};

enum class NullValueHandling { Include, Ignore };

enum class Formatting { None, Indented };

struct JsonSerializerSettings {
    TypeNameHandling TypeNames = TypeNameHandling::None;
    NullValueHandling NullValues = NullValueHandling::Include;
    Formatting Format = Formatting::None;
};

}  // namespace Kestrum::Infrastructure::Serialization
