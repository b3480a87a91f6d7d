#pragma once
#include "application/scenes/LoadingScreenView.h"

namespace Kestrum::Infrastructure::Scenes {

/// Builds the loading screen's canvas under `parent` (a long-lived object) and wires `view` to it.
void BuildLoadingScreen(Engine::Transform& parent, LoadingScreenView& view);

}  // namespace Kestrum::Infrastructure::Scenes
