/*
 * Turns the filter and wrap settings into GL parameters of whichever texture is bound to
 * GL_TEXTURE_2D, then clears the dirty flag, so callers must bind their texture first.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

namespace Kestrum::Engine {

void Texture::ApplySampler(bool hasMipmaps) {
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    switch (_filterMode) {
        case FilterMode::Point:
            // A mipmap filter on a texture without mipmaps makes it incomplete, so the minifying
            // filter depends on hasMipmaps in every mode.
            minFilter = hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
            magFilter = GL_NEAREST;
            break;
        case FilterMode::Bilinear: minFilter = hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR; break;
        case FilterMode::Trilinear: minFilter = hasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR; break;
    }
    const GLint wrap = _wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    _samplerDirty = false;
}

}  // namespace Kestrum::Engine
