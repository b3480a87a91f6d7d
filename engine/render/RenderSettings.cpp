/*
 * Puts the shared static render settings back to the values their in-class initialisers give, so a
 * default changed in the header has to be changed here as well.
 */
#include "engine/render/RenderSettings.h"

namespace Kestrum::Engine {

void RenderSettings::Reset() {
    ambientSkyColor = {0.56f, 0.64f, 0.78f, 1.0f};
    ambientGroundColor = {0.42f, 0.38f, 0.34f, 1.0f};
    ambientIntensity = 1.0f;
    skyTopColor = {0.42f, 0.66f, 0.93f, 1.0f};
    skyHorizonColor = {0.85f, 0.92f, 0.98f, 1.0f};
    skyGroundColor = {0.80f, 0.84f, 0.88f, 1.0f};
    fog = false;
    fogColor = {0.85f, 0.92f, 0.98f, 1.0f};
    fogStartDistance = 20.0f;
    fogEndDistance = 60.0f;
    shadowDistance = 40.0f;
    shadowResolution = 2048;
    exposure = 1.0f;
}

}  // namespace Kestrum::Engine
