#pragma once
// A GLSL ES 3.00 program with the material properties it takes. Shader sources compile the first time
// the shader is used on a GPU; a stage that does not compile is logged once with the shader's name
// and the shader draws nothing. Properties are named ("_Color", "_MainTex", "_AlphaScale") and
// interned as integer ids (PropertyToID), which is what materials and uniforms are keyed by.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Kestrum::Engine {

enum class ShaderPropertyType { Float, Vector, Color, Texture };

/// Draw order buckets of materials; at or above AlphaTest + 1 a material is drawn as transparent.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

class Shader {
public:
    struct Property {
        int id;
        ShaderPropertyType type;
        glm::vec4 value;  ///< default; a texture's default is white
    };
    struct Uniform {
        int propertyId;
        int location;
        unsigned glType;
        int textureUnit;        ///< -1 for non-samplers
        bool materialProperty;  ///< named "_..." : set from the material
    };

    Shader(std::string name, std::string vertexSource, std::string fragmentSource);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    /// A built-in ("Kestrum/Lit", "Kestrum/Unlit") or registered shader; null with an error line when unknown.
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// Makes a shader findable by its name (replaces one of the same name).
    static void Register(std::shared_ptr<Shader> shader);
    /// Every shader found or registered so far, by name.
    static std::vector<std::shared_ptr<Shader>> RegisteredShaders();
    /// The id of a property or uniform name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    const std::string& name() const { return _name; }
    std::uint64_t id() const { return _id; }
    /// The render queue of materials made from this shader.
    int renderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    /// Declares a property and its default, which materials answer until they set their own.
    void DeclareProperty(std::string_view name, ShaderPropertyType type, const glm::vec4& value = glm::vec4(0.0f));
    const Property* FindProperty(int id) const;
    const std::vector<Property>& properties() const { return _properties; }

    // GPU side, used by the render system.
    /// Compiles on first use and binds the program; false when it can't be used.
    bool Bind();
    /// The program, compiled first when this context has none yet; 0 when it can't be used.
    unsigned GpuProgram();
    /// The program is ready in the live context: GpuProgram compiles nothing.
    bool gpuCurrent() const;
    /// False when a stage did not compile or the program did not link (logged once).
    bool compileFailed() const { return _failed; }
    int UniformLocation(int propertyId) const;
    int UniformLocation(std::string_view name) const { return UniformLocation(PropertyToID(name)); }
    const std::vector<Uniform>& uniforms() const { return _uniforms; }
    /// Lets the render system know which camera pass last set this program's per-pass uniforms.
    std::uint64_t passStamp = 0;
    /// Whether the uniform at `location` already holds `value` as last set through this call; when it
    /// does not, it is taken to from now on and the caller sets it. A new program holds nothing known.
    bool UniformHolds(int location, const glm::vec4& value);

private:
    static std::uint64_t NextId();
    bool Compile();
    void ReleaseGpu();

    std::string _name;
    std::string _vertexSource, _fragmentSource;
    std::uint64_t _id = NextId();
    int _renderQueue = RenderQueue::Geometry;
    std::vector<Property> _properties;
    std::uint32_t _gpuContext = 0;
    unsigned _program = 0;
    bool _failed = false;
    std::vector<Uniform> _uniforms;
    std::vector<int> _locationById;
    /// By location: the value last set through UniformHolds, and whether there is one.
    std::vector<glm::vec4> _uniformValues;
    std::vector<char> _uniformValueKnown;
};

}  // namespace Kestrum::Engine
