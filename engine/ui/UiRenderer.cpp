/*
 * Draws a list of UI graphics with one shader and as few draw calls as their order allows. Draw
 * collects each visible item's mesh, moves it to screen pixels on the CPU and appends it to shared
 * vertex and index arrays, starting a new batch when texture, format or clipping changes. It then
 * uploads both arrays once and issues one call per batch. The constructor and destructor create
 * and free GL objects, so both need the GL context to be current.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTexture.h"

namespace Kestrum::Engine {
namespace {

// Maps pixels, counted from the bottom left, to clip space: at a width of 800, x = 200 becomes
// 0.25 × 2 - 1 = -0.5.
const char* VertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One-channel textures hold coverage in red, so it is used as alpha over white and the vertex
// colour alone decides the hue.
const char* FragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform bool u_alphaOnly;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = v_color * (u_alphaOnly ? vec4(1.0, 1.0, 1.0, t.r) : t);
}
)";

// Logs the compiler's message and returns 0 on failure, which the constructor checks before
// linking.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("[UiRenderer] Shader does not compile: {0}", std::string(log));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Out-of-range colours are clamped rather than wrapped; 0.5 becomes 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

UiRenderer::UiRenderer() {
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexShader), fs = Compile(GL_FRAGMENT_SHADER, FragmentShader);
    if (vs && fs) {
        _program = glCreateProgram();
        glAttachShader(_program, vs);
        glAttachShader(_program, fs);
        glLinkProgram(_program);
        GLint ok = 0;
        glGetProgramiv(_program, GL_LINK_STATUS, &ok);
        if (!ok) {
            Log::Error("[UiRenderer] The UI shader does not link");
            glDeleteProgram(_program);
            _program = 0;
        }
    }
    // A linked program keeps working after its shader objects are deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    // With no program the buffers and the white texture are never made, and Draw returns at once.
    if (!_program) return;
    _screenUniform = glGetUniformLocation(_program, "u_screen");
    _alphaUniform = glGetUniformLocation(_program, "u_alphaOnly");
    _textureUniform = glGetUniformLocation(_program, "u_texture");

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array records this binding, so it must be made while _vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    // Normalised: the shader sees bytes 0 to 255 as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, r)));
    glBindVertexArray(0);

    _context = _nextContext++;
    _current = _context;
    _white = UiTexture::Create(1, 1, TextureFormat::Rgba8, {255, 255, 255, 255});
}

UiRenderer::~UiRenderer() {
    _white.reset();
    if (_program) glDeleteProgram(_program);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    // Cleared only while it still holds this renderer's number.
    if (_current == _context) _current = 0;
}

void UiRenderer::Draw(const std::vector<UiDrawItem>& items, int width, int height, unsigned framebuffer, int offsetX) {
    _drawCalls = 0;
    if (!_program || width <= 0 || height <= 0) return;
    _vertices.clear();
    _indices.clear();
    _batches.clear();

    for (const UiDrawItem& item : items) {
        if (!item.visible || item.alpha <= 0.0f || !item.graphic) continue;
        Graphic& g = *item.graphic.Get();
        _mesh.Clear();
        g.PopulateMesh(_mesh);  // first: text may add glyphs to its atlas
        if (_mesh.indices.empty()) continue;
        int clip[4] = {0, 0, width, height};
        if (item.clipped) {
            // The clip grows outwards to whole pixels so that no partly covered pixel is lost:
            // 10.4 to 20.2 starts at 10 and is 21 - 10 = 11 wide.
            clip[0] = static_cast<int>(std::floor(item.clip.xMin()));
            clip[1] = static_cast<int>(std::floor(item.clip.yMin()));
            clip[2] = static_cast<int>(std::ceil(item.clip.xMax())) - clip[0];
            clip[3] = static_cast<int>(std::ceil(item.clip.yMax())) - clip[1];
            if (clip[2] <= 0 || clip[3] <= 0) continue;
        }
        std::shared_ptr<UiTexture> texture = g.mainTexture();
        TextureHandle handle = texture ? texture->handle() : TextureHandle{};
        bool alphaOnly = texture && handle.valid() && texture->format() == TextureFormat::Alpha8;
        // Graphics without a usable texture sample plain white and so show just their colour.
        // alphaOnly was settled before this and is false for them.
        if (!handle.valid()) handle = _white->handle();

        glm::vec4 multiply = g.tint();
        multiply.a *= item.alpha;
        // The result is used as pixels of the target, with no camera or projection in between.
        const glm::mat4& m = g.transform().localToWorldMatrix();
        // Mesh indices start at 0 for each graphic, so they are shifted by the vertices already
        // collected.
        const auto base = static_cast<std::uint32_t>(_vertices.size());
        for (const UiVertex& v : _mesh.vertices) {
            glm::vec4 p = m * glm::vec4(v.position, 0.0f, 1.0f);
            glm::vec4 c = v.color * multiply;
            _vertices.push_back({p.x, p.y, v.uv.x, v.uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
        }
        Batch* last = _batches.empty() ? nullptr : &_batches.back();
        // Only the batch just before is considered. Joining an earlier one would draw this item
        // beneath graphics that come between them.
        bool same = last && last->texture == handle.id && last->alphaOnly == alphaOnly &&
                    last->clipped == item.clipped && (!item.clipped || std::equal(clip, clip + 4, last->clip));
        if (!same) {
            _batches.push_back(
                {handle.id, alphaOnly, item.clipped, {clip[0], clip[1], clip[2], clip[3]}, _indices.size(), 0});
            last = &_batches.back();
        }
        for (std::uint32_t i : _mesh.indices) _indices.push_back(base + i);
        last->count += _mesh.indices.size();
    }
    // Leaves before any of the GL state below is touched.
    if (_batches.empty()) return;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(offsetX, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so the target collects true coverage: 0.5 over an
    // empty pixel stores 0.5, not 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glUniform2f(_screenUniform, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(_textureUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(GpuVertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                 _indices.data(), GL_STREAM_DRAW);
    // Profiling runs with the render system's draws off skip the UI's too.
    const RenderSystem* renderSystem = RenderSystem::Instance();
    const bool drawsEnabled = !renderSystem || renderSystem->drawCallsEnabled();
    for (const Batch& b : _batches) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Scissor boxes are in framebuffer pixels and ignore the viewport, so the offset is
            // added here as well.
            glScissor(b.clip[0] + offsetX, b.clip[1], b.clip[2], b.clip[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1i(_alphaUniform, b.alphaOnly ? 1 : 0);
        if (drawsEnabled)
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(b.first * sizeof(std::uint32_t)));
        // Counted even when drawing is switched off.
        ++_drawCalls;
    }
    // Scissor and depth mask also limit glClear, so they are put back here. Blending stays on, and
    // depth test and culling stay off, for whoever draws next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
}

}  // namespace Kestrum::Engine
