/*
 * Remembers what the GL context holds and skips calls that would set the same again. Each setter
 * compares with the record, and only on a difference calls GL and updates the record. The record
 * holds only while changes go through it: after GL calls made elsewhere, `invalidate` or
 * `forgetActiveTexture` must be called.
 */
#include "engine/render/GLStateCache.h"

#include "engine/render/GLContext.h"
#include "engine/render/Texture2D.h"

namespace engine {

void GLStateCache::invalidate() {
    deletionsSeen_ = GLContext::deletions();
    program_ = UNKNOWN;
    activeUnit_ = -1;
    textures_.fill(UNKNOWN);
    blendEnabledKnown_ = false;
    blendFuncKnown_ = false;
    arrayBuffer_ = UNKNOWN;
    elementBuffer_ = UNKNOWN;
    layoutDue_ = true;
}

void GLStateCache::checkDeletions() {
    // GL may give a deleted object's name to a new one. If texture 7 is deleted and a new texture
    // becomes 7, the old record would wrongly skip the bind.
    if (deletionsSeen_ != GLContext::deletions()) {
        invalidate();
    }
}

void GLStateCache::useProgram(GLuint program) {
    checkDeletions();
    if (program_ != program) {
        glUseProgram(program);
        program_ = program;
        ++stats_.programChanges;
    }
}

void GLStateCache::activeTexture(int unit) {
    checkDeletions();
    if (activeUnit_ != unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        activeUnit_ = unit;
        ++stats_.unitChanges;
    }
}

GLuint GLStateCache::prepareTexture(Texture2D& texture, int unit) {
    if (const GLuint ready = texture.getReadyName()) {
        return ready;
    }
    // An upload binds on the active unit, so the unit about to be used is chosen first;
    // `bindTexture` on that unit should follow.
    activeTexture(unit);
    return texture.prepareGLTexture();
}

void GLStateCache::bindTexture(int unit, GLuint texture) {
    checkDeletions();
    // Units outside the table are bound every time.
    const bool known = unit >= 0 && unit < TEXTURE_UNITS;
    if (!known || textures_[static_cast<std::size_t>(unit)] != texture) {
        activeTexture(unit);
        glBindTexture(GL_TEXTURE_2D, texture);
        if (known) {
            textures_[static_cast<std::size_t>(unit)] = texture;
        }
        ++stats_.textureChanges;
    }
}

void GLStateCache::forgetActiveTexture() {
    // With the active unit unknown, any of them may have changed.
    if (activeUnit_ < 0) {
        textures_.fill(UNKNOWN);
    } else if (activeUnit_ < TEXTURE_UNITS) {
        textures_[static_cast<std::size_t>(activeUnit_)] = UNKNOWN;
    }
}

void GLStateCache::setBlend(const BlendFunc& colour, const BlendFunc& alpha) {
    checkDeletions();
    const bool enabled = colour != BlendFunc::DISABLE;
    if (!blendEnabledKnown_ || blendEnabled_ != enabled) {
        if (enabled) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        blendEnabled_ = enabled;
        blendEnabledKnown_ = true;
        ++stats_.blendChanges;
    }
    // While blending is off the function is left alone, so turning it on again with the same one
    // costs a single call.
    if (enabled && (!blendFuncKnown_ || blendColour_ != colour || blendAlpha_ != alpha)) {
        if (colour == alpha) {
            glBlendFunc(colour.src, colour.dst);
        } else {
            glBlendFuncSeparate(colour.src, colour.dst, alpha.src, alpha.dst);
        }
        blendColour_ = colour;
        blendAlpha_ = alpha;
        blendFuncKnown_ = true;
        ++stats_.blendChanges;
    }
}

void GLStateCache::bindBuffers(GLuint arrayBuffer, GLuint elementBuffer) {
    checkDeletions();
    if (arrayBuffer_ != arrayBuffer) {
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
        arrayBuffer_ = arrayBuffer;
    }
    if (elementBuffer_ != elementBuffer) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
        elementBuffer_ = elementBuffer;
    }
}

bool GLStateCache::takeVertexLayoutDue() {
    // Reports a due layout once; the caller must then set it.
    const bool due = layoutDue_;
    layoutDue_ = false;
    return due;
}

}  // namespace engine
