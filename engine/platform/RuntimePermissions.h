#pragma once
// Android's runtime permissions ("android.permission.ACCESS_COARSE_LOCATION"). Other platforms
// have none to ask for: every permission counts as held there.
#include <string>

namespace Kestrum::Engine {

class RuntimePermissions {
public:
    static bool HasUserAuthorizedPermission(const std::string& permission);
    /// Shows the system's prompt; the answer comes later, through the system.
    static void RequestUserPermission(const std::string& permission);
};

}  // namespace Kestrum::Engine
