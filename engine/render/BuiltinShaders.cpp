/*
 * Keeps the GLSL ES 3.00 source of the built-in shaders as string constants and builds a new
 * Shader from them by name. Create picks the branch; mesh shaders get their vertex source from
 * MakeMeshShader, which puts the shared inputs and helpers in front of a short body, while the sky
 * brings a complete vertex shader of its own. A vertex body and its fragment shader meet only
 * through the names and types of their varyings, so both must change together. Properties declared
 * in Create are likewise tied by name to the uniforms in the fragment source.
 */
#include "engine/render/BuiltinShaders.h"

#include <string>

#include "engine/render/Shader.h"

namespace Kestrum::Engine {
namespace {

// Vertex inputs of every mesh draw; see Mesh::Attribute. The model matrix and tint come per instance.
constexpr const char* kVertexCommon = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec3 a_SmoothNormal;
layout(location = 5) in vec4 a_Model0;
layout(location = 6) in vec4 a_Model1;
layout(location = 7) in vec4 a_Model2;
layout(location = 8) in vec4 a_Model3;
layout(location = 9) in vec4 a_Tint;
uniform mat4 u_ViewProjection;

mat4 ModelMatrix() { return mat4(a_Model0, a_Model1, a_Model2, a_Model3); }

// Normals go through the inverse transpose; the cofactor matrix is that up to scale and costs three crosses.
vec3 WorldNormal(mat4 m, vec3 n) {
    mat3 a = mat3(m);
    mat3 cofactor = mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1]));
    float det = dot(a[0], cofactor[0]);
    return (det < 0.0 ? -1.0 : 1.0) * (cofactor * n);
}
)";

// A body without a version line, because kVertexCommon goes in front of it. The normal is
// normalised before the shadow offset is applied, so u_ShadowNormalOffset is a distance in world
// units whatever the scale of the object. v_ShadowPos drops w without dividing by it, so
// u_ShadowMatrix has to be affine, and it must map the lit volume to 0..1 on each axis, because
// Shadow() compares against those bounds and samples with the result directly.
constexpr const char* kLitVertex = R"(
uniform mat4 u_ShadowMatrix;
uniform float u_ShadowNormalOffset;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_ShadowPos;

void main() {
    mat4 m = ModelMatrix();
    vec4 world = m * vec4(a_Position, 1.0);
    vec3 n = normalize(WorldNormal(m, a_Normal));
    v_WorldPos = world.xyz;
    v_Normal = n;
    v_UV = a_UV;
    v_Color = a_Color * a_Tint;
    // Looking the shadow up a little off the surface keeps lit faces free of acne.
    v_ShadowPos = (u_ShadowMatrix * vec4(world.xyz + n * u_ShadowNormalOffset, 1.0)).xyz;
    gl_Position = u_ViewProjection * world;
}
)";

// The order of the steps matters. Base colour and mark are mixed in display space, then ToLinear
// prepares the albedo for lighting; exposure, tone curve and the 1/2.2 power bring the sum back,
// and fog comes last because u_FogColor is already in display space. With wrap at 0.2, a face
// edge-on to the light (nDotL 0) still gets 0.2 / 1.2 = 0.17 of the diffuse light, reaching zero
// at nDotL -0.2. Ordinary faces must keep u below 1.5: from there on a pixel counts as mark area
// and reads only the corner of _MainTex, even when the mark strength is 0.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_ShadowPos;
out vec4 o_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _AlphaScale;
uniform float _Smoothness;
uniform float _Metallic;
uniform float _MainTexDecal;  // 1: _MainTex is a print laid over _Color; where its alpha is 0 the colour shows
uniform float _AlbedoScale;   // scales the diffuse colour: below 1 for deep matte finishes such as rubber
// A mark: vertices with u from 2 to 3 (the tops of a brick's studs) take ink from a cell of _MarkTex,
// dark on light colours and light on dark ones, so that it reads without colour vision too.
uniform sampler2D _MarkTex;
uniform vec4 _MarkRect;       // the cell in _MarkTex: x, y of its lower left corner, width, height
uniform float _MarkStrength;  // 0: no mark

uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;      // towards the light
uniform vec3 u_LightColor;    // linear, times intensity
uniform vec3 u_AmbientSky;    // linear
uniform vec3 u_AmbientGround; // linear
uniform vec3 u_SkyReflect;    // linear: what glossy surfaces mirror above the horizon
uniform sampler2DShadow u_ShadowMap;
uniform vec4 u_ShadowParams;  // strength, texel size, blur radius in texels, receive (0/1)
uniform vec4 u_FogParams;     // start, 1 / (end - start), on (0/1), exposure
uniform vec3 u_FogColor;      // display space

const vec2 kDisk[12] = vec2[](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
    vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

float Shadow() {
    if (u_ShadowParams.x <= 0.0 || u_ShadowParams.w <= 0.0) return 1.0;
    vec3 p = v_ShadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Twelve taps on a disk, each a hardware 2x2 comparison: soft edges without noise.
    float radius = u_ShadowParams.y * u_ShadowParams.z;
    float lit = 0.0;
    for (int i = 0; i < 12; ++i) lit += texture(u_ShadowMap, vec3(p.xy + kDisk[i] * radius, p.z));
    lit /= 12.0;
    return mix(1.0, lit, u_ShadowParams.x);
}

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

// A filmic curve: highlights roll off instead of clipping, mid-tones keep their colour.
vec3 Tonemap(vec3 x) {
    const float a = 2.51, b = 0.03, c = 2.43, d = 0.59, e = 0.14;
    return clamp((x * (a * x + b)) / (x * (c * x + d) + e), 0.0, 1.0);
}

void main() {
    bool markArea = v_UV.x >= 1.5;
    // The mark area samples the main texture's blank corner, as unprinted faces do.
    vec4 tex = texture(_MainTex, markArea ? vec2(0.0) : v_UV);
    // A print over the colour; without one the 1x1 white default stands in, and the colour shows.
    bool print = _MainTexDecal > 0.5 && textureSize(_MainTex, 0).x > 1;
    vec4 base = (print ? vec4(mix(_Color.rgb, tex.rgb, tex.a), _Color.a) : _MainTexDecal > 0.5 ? _Color : _Color * tex) * v_Color;
    if (markArea && _MarkStrength > 0.0) {
        vec2 cell = clamp(v_UV - vec2(2.0, 0.0), 0.0, 1.0);
        float ink = texture(_MarkTex, _MarkRect.xy + cell * _MarkRect.zw).a * _MarkStrength;
        float luma = dot(base.rgb, vec3(0.299, 0.587, 0.114));
        base.rgb = mix(base.rgb, luma > 0.4 ? vec3(0.08) : vec3(0.97), ink);
    }
    vec3 albedo = ToLinear(base.rgb) * _AlbedoScale;
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(u_CameraPos - v_WorldPos);
    vec3 l = u_LightDir;
    float nDotL = dot(n, l);
    float shadow = Shadow();

    // Wrapped diffuse: plastic scatters a little light past the terminator.
    const float wrap = 0.2;
    float diffuse = max((nDotL + wrap) / (1.0 + wrap), 0.0) * shadow;
    vec3 ambient = mix(u_AmbientGround, u_AmbientSky, n.y * 0.5 + 0.5);
    // Baked occlusion rides in the vertex colour's brightness through the albedo; this adds a little
    // darkening of faces turned away from the sky.
    float occlusion = mix(0.8, 1.0, n.y * 0.5 + 0.5);

    float smoothness = clamp(_Smoothness, 0.0, 1.0);
    float metallic = clamp(_Metallic, 0.0, 1.0);
    vec3 f0 = mix(vec3(0.045), albedo, metallic);
    vec3 h = normalize(l + v);
    float nDotH = max(dot(n, h), 0.0);
    float shininess = exp2(10.0 * smoothness + 1.0);
    vec3 fresnelH = f0 + (1.0 - f0) * pow(1.0 - max(dot(v, h), 0.0), 5.0);
    vec3 specular = fresnelH * ((shininess + 8.0) / 25.1327) * pow(nDotH, shininess) * max(nDotL, 0.0) * shadow;

    float nDotV = max(dot(n, v), 0.0);
    vec3 r = reflect(-v, n);
    vec3 environment = mix(u_AmbientGround, u_SkyReflect, smoothstep(-0.3, 0.5, r.y));
    vec3 fresnelV = f0 + (max(vec3(smoothness), f0) - f0) * pow(1.0 - nDotV, 5.0);

    vec3 color = albedo * (1.0 - metallic) * (ambient * occlusion + u_LightColor * diffuse)
               + specular * u_LightColor + environment * fresnelV * occlusion;
    color = Tonemap(color * u_FogParams.w);
    color = pow(color, vec3(1.0 / 2.2));
    float fog = u_FogParams.z * clamp((length(u_CameraPos - v_WorldPos) - u_FogParams.x) * u_FogParams.y, 0.0, 1.0);
    color = mix(color, u_FogColor, fog);
    o_Color = vec4(color, clamp(base.a * _AlphaScale, 0.0, 1.0));
}
)";

// Multiplies the vertex colour by the instance tint just as the lit body does, so tinting works
// alike in both. The brackets around the model matrix and position keep this to two
// matrix-by-vector products instead of a full matrix product for each vertex.
constexpr const char* kUnlitVertex = R"(
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color * a_Tint;
    gl_Position = u_ViewProjection * (ModelMatrix() * vec4(a_Position, 1.0));
}
)";

// Works on display-space values throughout: no conversion to linear, tone curve or fog, so a
// colour comes out as it was set. The colour is not multiplied by alpha, which is the form that
// GlStateCache::SetAlphaBlendFunction expects with its GL_SRC_ALPHA factor.
constexpr const char* kUnlitFragment = R"(#version 300 es
precision highp float;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _AlphaScale;
void main() {
    vec4 c = _Color * texture(_MainTex, v_UV) * v_Color;
    o_Color = vec4(c.rgb, clamp(c.a * _AlphaScale, 0.0, 1.0));
}
)";

// Places vertices through the same two products as the lit and unlit bodies, so that its depths
// line up with theirs. A change to how those move their vertices has to be repeated here.
constexpr const char* kDepthOnlyVertex = R"(
void main() { gl_Position = u_ViewProjection * (ModelMatrix() * vec4(a_Position, 1.0)); }
)";

// Samples no texture and discards nothing, so a mesh with transparent parts still covers its whole
// shape. The constant white reaches the target only while colour writes are on.
constexpr const char* kDepthOnlyFragment = R"(#version 300 es
precision mediump float;
out vec4 o_Color;
void main() { o_Color = vec4(1.0); }
)";

// The hull: the mesh pushed outwards along its smoothed normals by a width in pixels, drawn behind the object.
constexpr const char* kOutlineVertex = R"(
uniform vec2 u_ViewportSize;
uniform float u_OutlineWidth;
void main() {
    mat4 m = ModelMatrix();
    vec4 clip = u_ViewProjection * (m * vec4(a_Position, 1.0));
    vec3 n = normalize(WorldNormal(m, a_SmoothNormal));
    vec4 clipNormal = u_ViewProjection * vec4(n, 0.0);
    // Where the projected point moves on screen when it moves along the normal.
    vec2 screenDir = (clipNormal.xy * clip.w - clip.xy * clipNormal.w) * u_ViewportSize;
    float len = length(screenDir);
    if (len > 1e-6) clip.xy += (screenDir / len) * (2.0 * u_OutlineWidth / u_ViewportSize) * clip.w;
    gl_Position = clip;
}
)";

// The colour goes out untouched by lighting, tone curve or fog, so u_OutlineColor is in display
// space; its alpha has an effect only with blending on.
constexpr const char* kOutlineFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_OutlineColor;
out vec4 o_Color;
void main() { o_Color = u_OutlineColor; }
)";

// A full-screen triangle; the sky colour comes from the direction through each pixel.
constexpr const char* kSkyVertex = R"(#version 300 es
precision highp float;
out vec2 v_Ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_Ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at both ends of the OpenGL depth range, -1 and 1, and takes the direction
// between the two points, so the camera's position cancels out. Below the horizon the ground
// colour is complete at y = -0.25, as -y * 4 is then 1. An orthographic view grades from -0.5 to
// 0.5 over the screen, so its top edge gets 0.5 to the power 0.6, about 66% of u_SkyTop, and the
// factor 1 - u_Orthographic removes the sun glow.
constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_Ndc;
out vec4 o_Color;
uniform mat4 u_InverseViewProjection;
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;
uniform vec4 u_SkyTop;
uniform vec4 u_SkyHorizon;
uniform vec4 u_SkyGround;
uniform float u_Orthographic;
void main() {
    vec4 farPoint = u_InverseViewProjection * vec4(v_Ndc, 1.0, 1.0);
    vec4 nearPoint = u_InverseViewProjection * vec4(v_Ndc, -1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    // An orthographic view looks along one direction: grade it by the screen instead.
    float y = u_Orthographic > 0.5 ? v_Ndc.y * 0.5 : dir.y;
    vec3 color = y >= 0.0 ? mix(u_SkyHorizon.rgb, u_SkyTop.rgb, pow(clamp(y, 0.0, 1.0), 0.6))
                          : mix(u_SkyHorizon.rgb, u_SkyGround.rgb, clamp(-y * 4.0, 0.0, 1.0));
    // A soft glow around the sun.
    float sun = max(dot(dir, u_LightDir), 0.0);
    color += vec3(1.0, 0.95, 0.85) * pow(sun, 24.0) * 0.12 * (1.0 - u_Orthographic);
    o_Color = vec4(color, 1.0);
}
)";

// GLSL accepts a version line only at the very start, so kVertexCommon comes first and vertexBody
// must not have its own. The fragment source is passed on as it is and needs its own version and
// precision lines.
std::shared_ptr<Shader> MakeMeshShader(std::string_view name, const char* vertexBody, const char* fragment) {
    return std::make_shared<Shader>(std::string(name), std::string(kVertexCommon) + vertexBody, fragment);
}

}  // namespace

// Matches the whole name, case included; a name that fits no branch leaves the pointer null. Each
// call builds another Shader, so a caller that wants to share one must keep it. A new built-in
// needs a branch here as well as its entry in BuiltinShaders::All.
std::shared_ptr<Shader> BuiltinShaders::Create(std::string_view name) {
    std::shared_ptr<Shader> shader;
    if (name == Lit) {
        shader = MakeMeshShader(name, kLitVertex, kLitFragment);
        // Defaults are passed as a vec4 whatever the type of the property, so a float's value
        // simply fills all four components. White is neutral here, since the colour is a factor.
        shader->DeclareProperty("_Color", ShaderPropertyType::Color, glm::vec4(1.0f));
        shader->DeclareProperty("_MainTex", ShaderPropertyType::Texture, glm::vec4(1.0f));
        shader->DeclareProperty("_AlphaScale", ShaderPropertyType::Float, glm::vec4(1.0f));
        // The highlight exponent is 2 to the power 10 * smoothness + 1: the default 0.6 gives 2^7
        // = 128, while 0 gives 2 and 1 gives 2048. The factor (shininess + 8) / 25.1327 makes
        // narrower highlights brighter.
        shader->DeclareProperty("_Smoothness", ShaderPropertyType::Float, glm::vec4(0.6f));
        // At 0 the surface keeps its full diffuse colour and mirrors 4.5% when seen head-on; at 1
        // the diffuse part is gone and the reflection takes the albedo's colour.
        shader->DeclareProperty("_Metallic", ShaderPropertyType::Float, glm::vec4(0.0f));
        // Above 0.5 the texture's alpha blends print over colour: alpha 0.25 shows a quarter print
        // and three quarters _Color. The surface's own alpha then comes from _Color, so a print
        // can't make it see-through. A texture one texel wide counts as no print.
        shader->DeclareProperty("_MainTexDecal", ShaderPropertyType::Float, glm::vec4(0.0f));
        // Applied after the conversion to linear, so 0.5 halves the reflected light, not the
        // displayed value. On metals it dims the reflection too, because that is derived from the
        // albedo.
        shader->DeclareProperty("_AlbedoScale", ShaderPropertyType::Float, glm::vec4(1.0f));
        shader->DeclareProperty("_MarkTex", ShaderPropertyType::Texture, glm::vec4(1.0f));
        // The default covers the whole texture. For a cell at (0.25, 0.5) sized 0.25 each way, a
        // vertex with UV (2.5, 0.5) gives cell position (0.5, 0.5) and samples (0.375, 0.625).
        // Only the alpha there is read, as the amount of ink.
        shader->DeclareProperty("_MarkRect", ShaderPropertyType::Vector, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
        // Scales the ink: 0.5 with a texture alpha of 1 mixes half ink into the base colour. Ink
        // turns dark where the luma exceeds 0.4, so pure blue at 0.114 gets light ink and white
        // gets dark.
        shader->DeclareProperty("_MarkStrength", ShaderPropertyType::Float, glm::vec4(0.0f));
    } else if (name == Unlit) {
        // Every default below is neutral, so an untouched material shows just vertex colour times
        // tint.
        shader = MakeMeshShader(name, kUnlitVertex, kUnlitFragment);
        shader->DeclareProperty("_Color", ShaderPropertyType::Color, glm::vec4(1.0f));
        shader->DeclareProperty("_MainTex", ShaderPropertyType::Texture, glm::vec4(1.0f));
        shader->DeclareProperty("_AlphaScale", ShaderPropertyType::Float, glm::vec4(1.0f));
    } else if (name == DepthOnly) {
        shader = MakeMeshShader(name, kDepthOnlyVertex, kDepthOnlyFragment);
    } else if (name == OutlineHull) {
        // The hull is widened in clip space to stay equally thick at any distance. A width of 3 in
        // a viewport 1200 pixels wide moves x by up to 2 * 3 / 1200 = 0.005, which is 3 pixels;
        // multiplying by w cancels the later perspective divide.
        shader = MakeMeshShader(name, kOutlineVertex, kOutlineFragment);
    } else if (name == Sky) {
        // Skips the mesh prefix because the vertices come from gl_VertexID alone: a draw of three
        // gives (-1, -1), (3, -1) and (-1, 3), which covers the screen. With z equal to w the sky
        // lies on the far plane, so against a depth buffer cleared to 1 it needs a less-or-equal
        // test.
        shader = std::make_shared<Shader>(std::string(name), kSkyVertex, kSkyFragment);
        shader->SetRenderQueue(RenderQueue::Background);
    }
    return shader;
}

}  // namespace Kestrum::Engine
