#pragma once
// A directional light: shines along its object's forward axis with a colour and intensity, and may
// cast soft shadows. The first enabled one lights the scene.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Kestrum::Engine {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    Light() = default;
    Light(const Light& other);
    ~Light() override;

    LightType type() const { return LightType::Directional; }
    /// In gamma space, like material colours.
    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    LightShadows shadows() const { return _shadows; }
    void SetShadows(LightShadows shadows) { _shadows = shadows; }
    /// How dark shadows are: 0 none, 1 only ambient light left.
    float shadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float strength) { _shadowStrength = strength; }
    /// Pushes shadow lookups off the surface along its normal, in shadow-map texels (against acne).
    float shadowNormalBias() const { return _shadowNormalBias; }
    void SetShadowNormalBias(float bias) { _shadowNormalBias = bias; }
    /// Blur radius of soft shadows, in shadow-map texels.
    float shadowSoftness() const { return _shadowSoftness; }
    void SetShadowSoftness(float texels) { _shadowSoftness = texels; }

    /// The light that lights the scene: the first enabled one, or null.
    static Light* main() { return _enabled.empty() ? nullptr : _enabled.front(); }
    static const std::vector<Light*>& enabledLights() { return _enabled; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();

    glm::vec4 _color{1.0f, 0.97f, 0.92f, 1.0f};
    float _intensity = 1.0f;
    LightShadows _shadows = LightShadows::Soft;
    float _shadowStrength = 0.8f;
    float _shadowNormalBias = 1.5f;
    float _shadowSoftness = 2.0f;
    bool _registered = false;
    static inline std::vector<Light*> _enabled;
};

}  // namespace Kestrum::Engine
