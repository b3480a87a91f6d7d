#pragma once
// A render material by name with colour, float and texture properties, as brick looks use them:
// "_Color", "_AlphaScale" and the main texture.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace Kestrum::ApplicationState::GameState::Bricks {

class BrickRenderMaterial {
public:
    BrickRenderMaterial() = default;
    explicit BrickRenderMaterial(std::string name) : Name(std::move(name)) {}

    /// The built-in material at `resourcePath` (a material with a white "_Color").
    static std::shared_ptr<BrickRenderMaterial> Load(const std::string& resourcePath);

    std::string Name;
    /// The print texture's resource path; empty for none.
    std::string MainTexture;

    bool HasProperty(const std::string& property) const {
        return _colors.count(property) > 0 || _floats.count(property) > 0;
    }
    glm::vec4 GetColor(const std::string& property) const {
        auto it = _colors.find(property);
        return it == _colors.end() ? glm::vec4(0.0f) : it->second;
    }
    void SetColor(const std::string& property, const glm::vec4& value) { _colors[property] = value; }
    float GetFloat(const std::string& property) const {
        auto it = _floats.find(property);
        return it == _floats.end() ? 0.0f : it->second;
    }
    void SetFloat(const std::string& property, float value) { _floats[property] = value; }

    glm::vec4 color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& value) { SetColor("_Color", value); }

private:
    std::map<std::string, glm::vec4> _colors;
    std::map<std::string, float> _floats;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
