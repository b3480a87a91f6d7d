#pragma once
// An outline around the mesh of the renderer on the same object: a colour and a width, switched on and
// off with the component's enabled flag. The width is in pixels of a 1080-pixel-high view and scales
// with the view, so an outline looks alike on every screen.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {

class MeshRenderer;

class Outline : public Component, public EnabledList<Outline> {
public:
    Outline() = default;
    Outline(const glm::vec4& color, float width) : _color(color), _width(width) {}
    Outline(const Outline& other) : Component(other), EnabledList(other), _color(other._color), _width(other._width) {}
    ~Outline() override;

    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    /// The renderer it outlines: the MeshRenderer on the same object, or null.
    MeshRenderer* renderer() const;

    /// Outlines that are enabled on active objects.
    static const std::vector<Outline*>& enabledOutlines() { return enabledInstances(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec4 _color{1.0f, 1.0f, 0.0f, 1.0f};
    float _width = 5.0f;
    mutable Ref<MeshRenderer> _renderer;
};

}  // namespace Kestrum::Engine
