#pragma once
// The Android package manager's facts about the running app. Other platforms answer false.
#include <cstdint>
#include <string>

namespace Kestrum::Engine {

class AndroidPackageInfo {
public:
    /// The app's first-install time in milliseconds since the Unix epoch, from
    /// PackageManager.getPackageInfo(packageName, 0).firstInstallTime.
    /// False with `errorMessage` set when it cannot be had ("packageInfo is null", the Java
    /// exception's message, or that this is not an Android build).
    static bool TryGetFirstInstallTime(std::int64_t& milliseconds, std::string& errorMessage);
    /// The package name of the app that installed this one (a store), from
    /// PackageManager.getInstallerPackageName(packageName); empty for an app installed by hand.
    /// False with `errorMessage` set when it cannot be had, as above.
    static bool TryGetInstallerPackageName(std::string& installer, std::string& errorMessage);
};

}  // namespace Kestrum::Engine
