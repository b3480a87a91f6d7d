/*
 * Saves OpenGL calls by skipping those that would set a state already in force. Each setter asks
 * Holds about its slot and calls OpenGL only when the value differs or is unknown; the setters
 * store nothing themselves and leave that to Holds. Code that changes the same state directly has
 * to call the matching Forget method or Invalidate afterwards, or a later setter may skip a call
 * that was needed.
 */
#include "engine/render/GlStateCache.h"

#include <GLES3/gl3.h>

namespace Kestrum::Engine {

// Resets every slot by assigning a fresh cache, while the two call counters are carried over so
// that they keep running.
void GlStateCache::Invalidate() {
    const std::uint64_t made = _callsMade, skipped = _callsSkipped;
    *this = GlStateCache();
    _callsMade = made;
    _callsSkipped = skipped;
}

void GlStateCache::ForgetBuffers() {
    _vertexArray.known = false;
    _arrayBuffer.known = false;
}

// Units outside the tracked range are ignored, since BindTexture2D binds those every time.
void GlStateCache::ForgetTexture(int unit) {
    if (unit >= 0 && unit < TrackedTextureUnits) _textures[static_cast<std::size_t>(unit)].known = false;
}

void GlStateCache::ForgetFramebuffer() { _framebuffer.known = false; }

void GlStateCache::ForgetProgram() { _program.known = false; }

void GlStateCache::SetCapability(Slot<bool>& slot, unsigned capability, bool enabled) {
    if (Holds(slot, enabled)) return;
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

void GlStateCache::SetBlend(bool enabled) { SetCapability(_blend, GL_BLEND, enabled); }

void GlStateCache::SetAlphaBlendFunction() {
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
    if (!Holds(_alphaBlendFunction, true))
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlStateCache::SetDepthTest(bool enabled) { SetCapability(_depthTest, GL_DEPTH_TEST, enabled); }

void GlStateCache::SetDepthWrite(bool enabled) {
    if (!Holds(_depthWrite, enabled)) glDepthMask(enabled ? GL_TRUE : GL_FALSE);
}

void GlStateCache::SetDepthFunctionLessEqual() {
    if (!Holds(_depthLessEqual, true)) glDepthFunc(GL_LEQUAL);
}

void GlStateCache::SetColorWrite(bool enabled) {
    const GLboolean v = enabled ? GL_TRUE : GL_FALSE;
    if (!Holds(_colorWrite, enabled)) glColorMask(v, v, v, v);
}

void GlStateCache::SetCull(CullMode mode) {
    SetCapability(_cullFace, GL_CULL_FACE, mode != CullMode::Off);
    // The face has no effect while culling is off, so its slot keeps the last one for when culling
    // returns.
    if (mode == CullMode::Off) return;
    const unsigned face = mode == CullMode::Front ? GL_FRONT : GL_BACK;
    if (!Holds(_cullFaceMode, face)) glCullFace(face);
}

void GlStateCache::SetFrontFaceClockwise(bool clockwise) {
    if (!Holds(_frontClockwise, clockwise)) glFrontFace(clockwise ? GL_CW : GL_CCW);
}

void GlStateCache::SetScissorTest(bool enabled) { SetCapability(_scissorTest, GL_SCISSOR_TEST, enabled); }

void GlStateCache::SetStencilTest(bool enabled) { SetCapability(_stencilTest, GL_STENCIL_TEST, enabled); }

void GlStateCache::SetStencilWriteMask(unsigned mask) {
    if (!Holds(_stencilWriteMask, mask)) glStencilMask(mask);
}

void GlStateCache::SetPolygonOffsetFill(bool enabled) {
    SetCapability(_polygonOffset, GL_POLYGON_OFFSET_FILL, enabled);
}

void GlStateCache::SetViewport(int x, int y, int width, int height) {
    if (!Holds(_viewport, std::array<int, 4>{x, y, width, height})) glViewport(x, y, width, height);
}

void GlStateCache::BindFramebuffer(unsigned framebuffer) {
    if (!Holds(_framebuffer, framebuffer)) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlStateCache::UseProgram(unsigned program) {
    if (!Holds(_program, program)) glUseProgram(program);
}

void GlStateCache::BindVertexArray(unsigned vertexArray) {
    if (!Holds(_vertexArray, vertexArray)) glBindVertexArray(vertexArray);
}

void GlStateCache::BindArrayBuffer(unsigned buffer) {
    if (!Holds(_arrayBuffer, buffer)) glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GlStateCache::ActivateTextureUnit(int unit) {
    if (!Holds(_activeTexture, unit)) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
}

void GlStateCache::BindTexture2D(int unit, unsigned texture) {
    // The range test comes first because it guards the array index. On a match the active unit
    // stays as it was, so callers can't count on this unit being active afterwards.
    if (unit >= 0 && unit < TrackedTextureUnits && Holds(_textures[static_cast<std::size_t>(unit)], texture)) return;
    ActivateTextureUnit(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace Kestrum::Engine
