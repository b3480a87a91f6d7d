#pragma once
// A shader with property values: colours ("_Color"), floats ("_AlphaScale"), vectors and textures
// ("_MainTex"), plus its render queue. Materials are shared objects: every renderer that holds the same
// std::shared_ptr<Material> shows a change made to it. A property the material has not set answers
// the shader's declared default.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Shader.h"

namespace Kestrum::Engine {

class Texture;

/// Which faces a material draws.
enum class CullMode { Off, Front, Back };

class Material {
public:
    /// A material of `shader` (null: the built-in lit shader).
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    /// A new material with the same shader, properties and settings, as `new Material(source)` makes.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    /// A built-in material by resource path ("Materials/Bricks/BrickSolidMaterial" for
    /// content/Materials/Bricks/BrickSolidMaterial.json). The same object for the same path; null with an
    /// error line when missing or malformed.
    static std::shared_ptr<Material> Load(std::string_view resourcePath);
    /// Reads a material description: {"shader": "Kestrum/Lit", "renderQueue": 3000, "cull": "Back", "depthPrePass":
    /// true, "properties": {"_Color": [r, g, b, a], "_AlphaScale": 0.6, "_MainTex": "Textures/..."}}.
    static std::shared_ptr<Material> FromJson(const std::string& name, const std::string& json);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);
    /// Unique per material for the whole run (orders batches).
    std::uint64_t id() const { return _id; }

    /// Set on the material or declared by its shader.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    void SetColor(int id, const glm::vec4& color) { SetValue(id, ShaderPropertyType::Color, color); }
    void SetColor(std::string_view name, const glm::vec4& color) { SetColor(Shader::PropertyToID(name), color); }
    /// The colour or vector of the property; black when neither the material nor its shader has it.
    glm::vec4 GetColor(int id) const;
    glm::vec4 GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetVector(int id, const glm::vec4& value) { SetValue(id, ShaderPropertyType::Vector, value); }
    void SetVector(std::string_view name, const glm::vec4& value) { SetVector(Shader::PropertyToID(name), value); }
    glm::vec4 GetVector(int id) const { return GetColor(id); }
    glm::vec4 GetVector(std::string_view name) const { return GetColor(name); }
    void SetFloat(int id, float value) { SetValue(id, ShaderPropertyType::Float, glm::vec4(value, 0.0f, 0.0f, 0.0f)); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const { return GetColor(id).x; }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    /// The texture of the property; null when none was set (the shader then samples white).
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

    /// "_Color".
    glm::vec4 color() const { return GetColor(ColorId()); }
    void SetColor(const glm::vec4& color) { SetColor(ColorId(), color); }
    /// "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTexId(), std::move(texture)); }

    /// The queue this material is drawn in; -1 (the default) takes the shader's.
    int renderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    /// Drawn after the opaque queues, blended, sorted back to front, without depth writes.
    bool transparent() const { return renderQueue() > RenderQueue::AlphaTest; }
    /// Shorthand: the transparent queue, or back to the shader's.
    void SetTransparent(bool transparent) { _renderQueue = transparent ? RenderQueue::Transparent : -1; }
    CullMode cullMode() const { return _cullMode; }
    void SetCullMode(CullMode mode) { _cullMode = mode; }
    /// Transparent: draw the object's depth first, then only its nearest surface ("depthPrePass"
    /// in a description). A see-through object shows its outer shape without what lies inside it.
    bool depthPrePass() const { return _depthPrePass; }
    void SetDepthPrePass(bool value) { _depthPrePass = value; }

    static int ColorId();
    static int MainTexId();
    static int AlphaScaleId();

    struct Value {
        int id;
        ShaderPropertyType type;
        glm::vec4 value;
        std::shared_ptr<Texture> texture;
    };
    const std::vector<Value>& values() const { return _values; }
    const Value* FindValue(int id) const;

private:
    static std::uint64_t NextId();
    void SetValue(int id, ShaderPropertyType type, const glm::vec4& value);

    std::string _name;
    std::shared_ptr<Shader> _shader;
    std::uint64_t _id = NextId();
    std::vector<Value> _values;
    int _renderQueue = -1;
    CullMode _cullMode = CullMode::Back;
    bool _depthPrePass = false;
};

}  // namespace Kestrum::Engine
