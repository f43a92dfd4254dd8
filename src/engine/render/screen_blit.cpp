#include "engine/render/screen_blit.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstring>

namespace Reelplot::Engine {
namespace {

/// The framebuffer functions, looked up once for the process (SDL keeps its OpenGL library loaded).
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    void(APIENTRY* getIntegerv)(GLenum, GLint*) = nullptr;
    GLboolean(APIENTRY* isEnabled)(GLenum) = nullptr;
    void(APIENTRY* enable)(GLenum) = nullptr;
    void(APIENTRY* disable)(GLenum) = nullptr;

    bool Complete() const {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferTexture2D &&
               checkFramebufferStatus && blitFramebuffer && getIntegerv && isEnabled && enable && disable;
    }
};

template <typename Function>
void Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

const FramebufferCalls& Calls() {
    static const FramebufferCalls calls = [] {
        FramebufferCalls found;
        // OpenGL 3.0's names; a driver without them keeps to drawing the picture.
        Find(found.genFramebuffers, "glGenFramebuffers");
        Find(found.deleteFramebuffers, "glDeleteFramebuffers");
        Find(found.bindFramebuffer, "glBindFramebuffer");
        Find(found.framebufferTexture2D, "glFramebufferTexture2D");
        Find(found.checkFramebufferStatus, "glCheckFramebufferStatus");
        Find(found.blitFramebuffer, "glBlitFramebuffer");
        Find(found.getIntegerv, "glGetIntegerv");
        Find(found.isEnabled, "glIsEnabled");
        Find(found.enable, "glEnable");
        Find(found.disable, "glDisable");
        return found;
    }();
    return calls;
}

}  // namespace

bool BlitScreen(SDL_Renderer* renderer, SDL_Texture* screen, int width, int height) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0)
        return false;
    const FramebufferCalls& gl = Calls();
    if (!gl.Complete())
        return false;
    // Binding the texture makes the renderer's context current and hands its OpenGL name over.
    if (SDL_GL_BindTexture(screen, nullptr, nullptr) != 0)
        return false;
    GLint texture = 0;
    gl.getIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    SDL_GL_UnbindTexture(screen);
    if (texture == 0)
        return false;

    // Made for each copy, which costs next to nothing, so that none outlives the window's context.
    GLuint reader = 0;
    gl.genFramebuffers(1, &reader);
    if (reader == 0)
        return false;
    GLint drawnInto = 0;
    gl.getIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawnInto);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, reader);
    gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), 0);
    const bool ready = gl.checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ready) {
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // A clip left on by the last drawing would cut the copy; SDL keeps track of it, so it goes back as it was.
        const bool scissored = gl.isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        if (scissored)
            gl.disable(GL_SCISSOR_TEST);
        // SDL keeps a render target's top row first, as the window's own buffer stores it too: so the copy turns
        // over in OpenGL's upward coordinates, which lets the driver copy the rows as they lie.
        gl.blitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (scissored)
            gl.enable(GL_SCISSOR_TEST);
    }
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawnInto));
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawnInto));
    gl.deleteFramebuffers(1, &reader);
    return ready;
}

}  // namespace Reelplot::Engine
