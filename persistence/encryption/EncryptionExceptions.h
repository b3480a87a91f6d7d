#pragma once
// Errors of the encrypted preference format. They are raised only for argument and format errors
// of the stored data; the storage service above turns them into defaults with an error line.
#include <stdexcept>
#include <string>

namespace Kestrum::Infrastructure::Encryption {

/// An argument that breaks the format's rules; `ParamName` names it.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

/// A required argument that was not given.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName, const std::string& message = "Value cannot be null.")
        : ArgumentException(message, std::move(paramName)) {}
};

/// Stored text that is not in the expected encoding (not Base64).
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Decryption that failed after the value had been authenticated.
class CryptographicException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A cipher object used after Dispose.
class ObjectDisposedException : public std::logic_error {
public:
    explicit ObjectDisposedException(std::string objectName)
        : std::logic_error("Cannot access a disposed object. Object name: '" + objectName + "'."),
          _objectName(std::move(objectName)) {}
    const std::string& ObjectName() const { return _objectName; }

private:
    std::string _objectName;
};

}  // namespace Kestrum::Infrastructure::Encryption
