#pragma once
// Scene-wide look: ambient light, the sky drawn by cameras that clear to the skybox, distance fog and
// shadow settings. Colours are in gamma space, like material colours. A scene builder sets what it needs;
// Reset() brings the defaults back.
#include <glm/glm.hpp>

namespace Kestrum::Engine {

struct RenderSettings {
    /// Ambient light from above and from below; surfaces get a blend by how much they face up.
    static inline glm::vec4 ambientSkyColor{0.56f, 0.64f, 0.78f, 1.0f};
    static inline glm::vec4 ambientGroundColor{0.42f, 0.38f, 0.34f, 1.0f};
    static inline float ambientIntensity = 1.0f;

    /// The sky: zenith, horizon and below the horizon.
    static inline glm::vec4 skyTopColor{0.42f, 0.66f, 0.93f, 1.0f};
    static inline glm::vec4 skyHorizonColor{0.85f, 0.92f, 0.98f, 1.0f};
    static inline glm::vec4 skyGroundColor{0.80f, 0.84f, 0.88f, 1.0f};

    /// Linear distance fog towards fogColor between the two distances from the camera.
    static inline bool fog = false;
    static inline glm::vec4 fogColor{0.85f, 0.92f, 0.98f, 1.0f};
    static inline float fogStartDistance = 20.0f;
    static inline float fogEndDistance = 60.0f;

    /// Shadows are drawn up to this distance from the camera.
    static inline float shadowDistance = 40.0f;
    /// Side of the square shadow map, in texels.
    static inline int shadowResolution = 2048;
    /// Brightness before tone mapping of lit materials.
    static inline float exposure = 1.0f;

    static void Reset();
};

}  // namespace Kestrum::Engine
