#pragma once
// The engine's own shaders:
//   Kestrum/Lit     plastic: one directional light with soft shadows, hemisphere ambient, specular
//                   highlights and a sky reflection; colour "_Color", texture "_MainTex", "_AlphaScale",
//                   "_Smoothness", "_Metallic", "_MainTexDecal" (1: the texture is a print laid over the
//                   colour, where its alpha is 0 the colour shows; 0, the default: colour x texture),
//                   "_AlbedoScale" (scales the diffuse colour; 1 by default)
//   Kestrum/Unlit   "_Color" x "_MainTex" x vertex colour, alpha x "_AlphaScale", exactly as given
// and the passes of the render system (shadow caster and depth mask, outline hull, sky).
#include <array>
#include <memory>
#include <string_view>

namespace Kestrum::Engine {

class Shader;

class BuiltinShaders {
public:
    /// A new shader by built-in name, or null.
    static std::shared_ptr<Shader> Create(std::string_view name);

    static constexpr std::string_view Lit = "Kestrum/Lit";
    static constexpr std::string_view Unlit = "Kestrum/Unlit";
    static constexpr std::string_view DepthOnly = "Hidden/Kestrum/DepthOnly";
    static constexpr std::string_view OutlineHull = "Hidden/Kestrum/Outline";
    static constexpr std::string_view Sky = "Hidden/Kestrum/Sky";
    /// Every built-in name.
    static constexpr std::array<std::string_view, 5> All = {Lit, Unlit, DepthOnly, OutlineHull, Sky};
};

}  // namespace Kestrum::Engine
