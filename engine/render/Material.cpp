/*
 * Stores a material's own property values over its shader's defaults and builds materials from
 * JSON. Load looks in its cache, reads the text on a miss and hands it to FromJson, which goes
 * through the same public setters as other callers. Properties are keyed by the integer ids of
 * Shader::PropertyToID; reads of colours, vectors and floats try the material first, then the
 * shader.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Engine {

std::uint64_t Material::NextId() {
    // Atomic, so materials made on different threads still get different ids; the first is 1.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

int Material::ColorId() {
    // The name is looked up on the first call only; later calls return the stored id.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

int Material::AlphaScaleId() {
    static const int id = Shader::PropertyToID("_AlphaScale");
    return id;
}

Material::Material(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {
    // The lookup may still leave _shader null, which is why the other methods test it before use.
    if (!_shader) _shader = Shader::Find("Kestrum/Lit");
    if (_shader) _name = _shader->name();
}

// _id is left out, so the copy draws a new one from NextId. Values are copied, but the textures
// they point to stay shared.
Material::Material(const Material& other)
    : _name(other._name),
      _shader(other._shader),
      _values(other._values),
      _renderQueue(other._renderQueue),
      _cullMode(other._cullMode),
      _depthPrePass(other._depthPrePass) {}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // Null is ignored and the current shader stays. Values already set are kept across a change of
    // shader.
    if (shader) _shader = std::move(shader);
}

// The pointer goes into _values, so adding a property may leave it dangling.
const Material::Value* Material::FindValue(int id) const {
    for (auto& v : _values)
        if (v.id == id) return &v;
    return nullptr;
}

bool Material::HasProperty(int id) const { return FindValue(id) || (_shader && _shader->FindProperty(id)); }

void Material::SetValue(int id, ShaderPropertyType type, const glm::vec4& value) {
    for (auto& v : _values)
        if (v.id == id) {
            v.type = type;
            v.value = value;
            return;
        }
    _values.push_back({id, type, value, nullptr});
}

// GetVector and GetFloat read through here as well: SetFloat stores 0.6 as (0.6, 0, 0, 0) and
// GetFloat takes x.
glm::vec4 Material::GetColor(int id) const {
    if (const Value* v = FindValue(id)) return v->value;
    if (_shader)
        if (const Shader::Property* p = _shader->FindProperty(id)) return p->value;
    return glm::vec4(0.0f);
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    for (auto& v : _values)
        if (v.id == id) {
            v.type = ShaderPropertyType::Texture;
            v.texture = std::move(texture);
            return;
        }
    _values.push_back({id, ShaderPropertyType::Texture, glm::vec4(1.0f), std::move(texture)});
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const Value* v = FindValue(id);
    return v ? v->texture : nullptr;
}

int Material::renderQueue() const {
    if (_renderQueue >= 0) return _renderQueue;
    return _shader ? _shader->renderQueue() : RenderQueue::Geometry;
}

std::shared_ptr<Material> Material::FromJson(const std::string& name, const std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("[Material] {0} is not a material description", name);
        return nullptr;
    }
    std::shared_ptr<Shader> shader;
    if (auto it = json.find("shader"); it != json.end() && it->is_string())
        shader = Shader::Find(it->get<std::string>());
    // Without a "shader" entry the pointer is null and the constructor picks the lit shader.
    auto material = std::make_shared<Material>(shader);
    material->SetName(name);
    if (auto it = json.find("renderQueue"); it != json.end() && it->is_number_integer())
        material->SetRenderQueue(it->get<int>());
    // Applied after "renderQueue" and so wins over it: true selects the transparent queue, false
    // returns to the shader's.
    if (auto it = json.find("transparent"); it != json.end() && it->is_boolean())
        material->SetTransparent(it->get<bool>());
    if (auto it = json.find("depthPrePass"); it != json.end() && it->is_boolean())
        material->SetDepthPrePass(it->get<bool>());
    if (auto it = json.find("cull"); it != json.end() && it->is_string()) {
        const std::string cull = it->get<std::string>();
        // Any string other than "Off" or "Front" means Back.
        material->SetCullMode(cull == "Off" ? CullMode::Off : cull == "Front" ? CullMode::Front : CullMode::Back);
    }
    if (auto it = json.find("properties"); it != json.end() && it->is_object()) {
        for (auto& [key, value] : it->items()) {
            if (value.is_number()) {
                material->SetFloat(key, value.get<float>());
            } else if (value.is_array() && value.size() >= 2 && value.size() <= 4 &&
                       std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
                // Missing components keep these defaults: [0.2, 0.4, 0.6] becomes an opaque colour
                // with alpha 1, and [2, 3] becomes the vector (2, 3, 0, 1).
                glm::vec4 v(0.0f, 0.0f, 0.0f, 1.0f);
                for (std::size_t i = 0; i < value.size(); ++i) v[static_cast<int>(i)] = value[i].get<float>();
                if (value.size() == 4 || value.size() == 3)
                    material->SetColor(key, v);
                else
                    material->SetVector(key, v);
            } else if (value.is_string()) {
                material->SetTexture(key, Texture2D::Load(value.get<std::string>()));
            } else {
                Log::Warning("[Material] {0}: property {1} has a value of no known kind; skipped", name, key);
            }
        }
    }
    return material;
}

std::shared_ptr<Material> Material::Load(std::string_view resourcePath) {
    // The cache holds a reference, so a loaded material lives until the program ends. std::less<>
    // lets find take the string_view without building a string.
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("[Material] There is no material {0}", resourcePath);
        return nullptr;
    }
    const std::string path(resourcePath);
    // The name is the last path segment. Without a slash, npos + 1 wraps to 0 and the whole path
    // is used.
    auto material = FromJson(path.substr(path.find_last_of('/') + 1), *text);
    // Failures are not cached, so the next Load of the path tries again.
    if (material) cache.emplace(std::string(resourcePath), material);
    return material;
}

}  // namespace Kestrum::Engine
