#pragma once
// A JSON text that does not fit the record it is read into, or a record that cannot be written.
#include <stdexcept>

namespace Kestrum::Infrastructure::Serialization {

class JsonSerializationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Kestrum::Infrastructure::Serialization
