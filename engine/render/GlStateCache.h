#pragma once
// The GL state the render system last set: a call that would set what is already set is skipped.
// What the cache does not know (after Invalidate) is set on the next request. Code that changes GL
// state behind the cache's back (the UI overlay, effects that draw themselves, uploads) is followed
// by Invalidate, or by the narrower Forget... of what it touched.
#include <array>
#include <cstdint>

#include "engine/render/Material.h"

namespace Kestrum::Engine {

class GlStateCache {
public:
    /// Texture units the cache follows; binds to higher units always go through.
    static constexpr int TrackedTextureUnits = 8;

    /// Forgets everything: the next request of each kind reaches GL.
    void Invalidate();
    /// Forgets the bound vertex array and array buffer (a mesh upload binds its own).
    void ForgetBuffers();
    /// Forgets the texture bound to a unit (an upload binds its texture to the active unit).
    void ForgetTexture(int unit);
    /// Forgets the bound framebuffer (after binding the read and draw framebuffers apart).
    void ForgetFramebuffer();
    /// Forgets the program in use (compiling a shader uses its program).
    void ForgetProgram();

    void SetBlend(bool enabled);
    /// Alpha blending for transparent surfaces: colour over what is drawn, alpha accumulated.
    void SetAlphaBlendFunction();
    void SetDepthTest(bool enabled);
    void SetDepthWrite(bool enabled);
    void SetDepthFunctionLessEqual();
    void SetColorWrite(bool enabled);
    void SetCull(CullMode mode);
    void SetFrontFaceClockwise(bool clockwise);
    void SetScissorTest(bool enabled);
    void SetStencilTest(bool enabled);
    void SetStencilWriteMask(unsigned mask);
    void SetPolygonOffsetFill(bool enabled);
    void SetViewport(int x, int y, int width, int height);
    void BindFramebuffer(unsigned framebuffer);
    void UseProgram(unsigned program);
    void BindVertexArray(unsigned vertexArray);
    void BindArrayBuffer(unsigned buffer);
    void ActivateTextureUnit(int unit);
    /// Binds a 2D texture to a unit (making that unit active when it does not hold it yet).
    void BindTexture2D(int unit, unsigned texture);

    /// GL calls made and skipped since the counters were last reset (what the cache saves).
    std::uint64_t callsMade() const { return _callsMade; }
    std::uint64_t callsSkipped() const { return _callsSkipped; }
    void ResetCounters() { _callsMade = _callsSkipped = 0; }

private:
    /// A remembered value; `known` false until it was set through the cache.
    template <typename T>
    struct Slot {
        T value{};
        bool known = false;
    };
    /// Whether `slot` already holds `value`; otherwise it does from now on and the caller makes the call.
    template <typename T>
    bool Holds(Slot<T>& slot, const T& value) {
        if (slot.known && slot.value == value) {
            ++_callsSkipped;
            return true;
        }
        slot.value = value;
        slot.known = true;
        ++_callsMade;
        return false;
    }
    void SetCapability(Slot<bool>& slot, unsigned capability, bool enabled);

    Slot<bool> _blend, _depthTest, _depthWrite, _colorWrite, _cullFace, _scissorTest, _stencilTest, _polygonOffset;
    Slot<bool> _alphaBlendFunction, _depthLessEqual, _frontClockwise;
    Slot<unsigned> _cullFaceMode, _stencilWriteMask;
    Slot<std::array<int, 4>> _viewport;
    Slot<unsigned> _framebuffer, _program, _vertexArray, _arrayBuffer;
    Slot<int> _activeTexture;
    std::array<Slot<unsigned>, TrackedTextureUnits> _textures;
    std::uint64_t _callsMade = 0, _callsSkipped = 0;
};

}  // namespace Kestrum::Engine
