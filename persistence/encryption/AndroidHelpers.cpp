/*
 * Forwards the install time query to the engine's Android package info, passing its result and
 * error message through unchanged.
 */
#include "persistence/encryption/AndroidHelpers.h"

#include "engine/platform/AndroidPackageInfo.h"

namespace Kestrum::Infrastructure::Encryption {

bool AndroidHelpers::TryGetFirstInstallTimeFromPackage(std::int64_t& milliseconds, std::string& errorMessage) {
    return Engine::AndroidPackageInfo::TryGetFirstInstallTime(milliseconds, errorMessage);
}

}  // namespace Kestrum::Infrastructure::Encryption
