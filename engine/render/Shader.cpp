/*
 * Compiles a GLSL program on first use in a GL context and records where its uniforms live. Names
 * are interned to small integer ids shared by all shaders, so a material property and a uniform of
 * the same name meet at one id. Bind asks GpuProgram, which runs Compile when the live context
 * differs from the recorded one; Compile then fills the uniform list, the id-to-location table and
 * the sampler units. Find and Register work on one registry keyed by name, which keeps its shaders
 * alive.
 */
#include "engine/render/Shader.h"

#include <atomic>
#include <map>
#include <mutex>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GpuContext.h"

namespace Kestrum::Engine {
namespace {

// An id is the index of its name in `names`, and `ids` maps the other way. Both grow together
// under the mutex and nothing is removed, so an id stays valid for the whole run.
struct PropertyTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

// The transparent comparator lets Find look up a string_view without building a string, and the
// ordered map is what makes RegisteredShaders come out sorted by name.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    return shaders;
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_3D ||
           type == GL_SAMPLER_2D_ARRAY;
}

// Returns a shader object the caller must delete, or 0 after logging the driver's message.
GLuint CompileStage(const std::string& shaderName, GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and can be 0, so at least one byte is reserved;
    // the trailing zeros and newlines are trimmed before logging.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(s, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    Log::Error("[Shader] {0}: the {1} stage does not compile: {2}", shaderName,
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(s);
    return 0;
}

}  // namespace

// Counts from 1, so the first shader gets 1; the atomic keeps ids distinct when shaders are
// constructed on several threads.
std::uint64_t Shader::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : _name(std::move(name)), _vertexSource(std::move(vertexSource)), _fragmentSource(std::move(fragmentSource)) {}

Shader::~Shader() { ReleaseGpu(); }

// The registry is searched before the built-ins, so a shader registered under a built-in's name
// wins. A built-in is created once and then shared; an unknown name isn't stored, so each request
// for it logs again.
std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) return it->second;
    auto shader = BuiltinShaders::Create(name);
    if (!shader) {
        Log::Error("[Shader] There is no shader {0}", name);
        return nullptr;
    }
    registry.emplace(std::string(name), shader);
    return shader;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    Registry()[shader->name()] = std::move(shader);
}

std::vector<std::shared_ptr<Shader>> Shader::RegisteredShaders() {
    std::vector<std::shared_ptr<Shader>> shaders;
    for (const auto& [name, shader] : Registry()) shaders.push_back(shader);
    return shaders;
}

int Shader::PropertyToID(std::string_view name) {
    auto& table = Properties();
    std::lock_guard lock(table.mutex);
    std::string key(name);
    if (auto it = table.ids.find(key); it != table.ids.end()) return it->second;
    // Taken before the push, so it equals the new name's index: with three names stored, the next
    // one gets 3.
    int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string unknown;
    auto& table = Properties();
    std::lock_guard lock(table.mutex);
    if (id < 0 || static_cast<std::size_t>(id) >= table.names.size()) return unknown;
    return table.names[static_cast<std::size_t>(id)];
}

// Declaring a name again overwrites its type and default in place, so a property keeps its
// position and its id appears once.
void Shader::DeclareProperty(std::string_view name, ShaderPropertyType type, const glm::vec4& value) {
    const int id = PropertyToID(name);
    for (auto& p : _properties)
        if (p.id == id) {
            p.type = type;
            p.value = value;
            return;
        }
    _properties.push_back({id, type, value});
}

// The pointer leads into _properties, so declaring another property can invalidate it.
const Shader::Property* Shader::FindProperty(int id) const {
    for (auto& p : _properties)
        if (p.id == id) return &p;
    return nullptr;
}

// The table reaches only to the highest id the program uses; ids beyond it and gaps inside it both
// give -1, a location that glUniform calls ignore.
int Shader::UniformLocation(int propertyId) const {
    if (propertyId < 0 || static_cast<std::size_t>(propertyId) >= _locationById.size()) return -1;
    return _locationById[static_cast<std::size_t>(propertyId)];
}

void Shader::ReleaseGpu() {
    if (_program != 0 && _gpuContext == GpuContext::current()) glDeleteProgram(_program);
    _program = 0;
    _gpuContext = 0;
}

// A missing uniform (negative location) counts as held, so the caller skips it. The first query
// for location 5 grows both arrays to 6 entries and returns false; the same value again returns
// true. After false the caller must set the uniform, or this record no longer matches the program.
bool Shader::UniformHolds(int location, const glm::vec4& value) {
    if (location < 0) return true;
    const auto at = static_cast<std::size_t>(location);
    if (at >= _uniformValues.size()) {
        _uniformValues.resize(at + 1);
        _uniformValueKnown.resize(at + 1, 0);
    }
    if (_uniformValueKnown[at] && _uniformValues[at] == value) return true;
    _uniformValues[at] = value;
    _uniformValueKnown[at] = 1;
    return false;
}

bool Shader::Compile() {
    // Locations and remembered values belong to one program, so they are dropped before a new one
    // is built.
    _program = 0;
    _uniforms.clear();
    _locationById.clear();
    _uniformValues.clear();
    _uniformValueKnown.clear();
    // Recorded before compiling, so a failure also counts for this context: GpuProgram then
    // returns 0 through _failed instead of compiling and logging on every use.
    _gpuContext = GpuContext::current();
    GLuint vs = CompileStage(_name, GL_VERTEX_SHADER, _vertexSource);
    GLuint fs = vs ? CompileStage(_name, GL_FRAGMENT_SHADER, _fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        _failed = true;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The linked program no longer needs the stage objects; GL keeps an attached shader until its
    // program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
        Log::Error("[Shader] {0}: the program does not link: {1}", _name, log);
        glDeleteProgram(program);
        _failed = true;
        return false;
    }
    _program = program;
    // glUniform1i writes to the program in use, so it must be bound before the sampler units are
    // assigned below.
    glUseProgram(program);

    GLint count = 0, maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::string buffer(static_cast<std::size_t>(std::max(maxLength, 1)), '\0');
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), maxLength, &length, &size, &type, buffer.data());
        std::string uniformName(buffer.data(), static_cast<std::size_t>(length));
        // GL reports an array as its first element; "_Weights[0]" is cut to "_Weights", so it is
        // interned under its plain name.
        if (auto bracket = uniformName.find('['); bracket != std::string::npos) uniformName.resize(bracket);
        const GLint location = glGetUniformLocation(program, uniformName.c_str());
        if (location < 0) continue;  // a member of a uniform block
        Uniform u{PropertyToID(uniformName), location, type, -1, !uniformName.empty() && uniformName[0] == '_'};
        if (IsSampler(type)) {
            // Units follow the order of active uniforms: a vector and then two samplers give the
            // samplers units 0 and 1. The assignment is stored in the program, so once is enough.
            u.textureUnit = nextUnit++;
            glUniform1i(location, u.textureUnit);
        }
        if (static_cast<std::size_t>(u.propertyId) >= _locationById.size())
            _locationById.resize(static_cast<std::size_t>(u.propertyId) + 1, -1);
        _locationById[static_cast<std::size_t>(u.propertyId)] = location;
        _uniforms.push_back(u);
    }
    return true;
}

unsigned Shader::GpuProgram() {
    if (!GpuContext::available()) return 0;
    if (_gpuContext != GpuContext::current()) {
        _program = 0;  // made in a context that is gone
        _failed = false;
        // The new program has no per-pass uniforms set yet, so the stamp of the old one must not
        // carry over.
        passStamp = 0;
        if (!Compile()) return 0;
    }
    return _failed ? 0 : _program;
}

// Also true after a failed compile in this context, since GpuProgram then just returns 0.
bool Shader::gpuCurrent() const { return _gpuContext != 0 && _gpuContext == GpuContext::current(); }

bool Shader::Bind() {
    const unsigned program = GpuProgram();
    if (program == 0) return false;
    glUseProgram(program);
    return true;
}

}  // namespace Kestrum::Engine
