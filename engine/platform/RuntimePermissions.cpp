#include "engine/platform/RuntimePermissions.h"

#include <SDL.h>

namespace Kestrum::Engine {

bool RuntimePermissions::HasUserAuthorizedPermission([[maybe_unused]] const std::string& permission) {
#ifdef __ANDROID__
    // Asking again for a held permission answers at once without a prompt.
    return SDL_AndroidRequestPermission(permission.c_str()) == SDL_TRUE;
#else
    return true;
#endif
}

void RuntimePermissions::RequestUserPermission([[maybe_unused]] const std::string& permission) {
#ifdef __ANDROID__
    SDL_AndroidRequestPermission(permission.c_str());
#endif
}

}  // namespace Kestrum::Engine
