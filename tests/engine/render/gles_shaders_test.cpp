// The renderer's shaders are written once for desktop GL 3.3 and OpenGL ES 3.0 (phones). Here
// they are built in a real ES 3.0 context, so a desktop-only construct fails on this machine.
#include "engine/render/Gl.h"
#include "engine/render/GlDriverPin.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace nj {
namespace {

TEST(GlesShaders, EveryProgramBuildsInAnEs3Context) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << SDL_GetError();
    }
    SDL_GL_MakeCurrent(window, context);
    keepGlDriverLoaded();
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
    GlContext::setEs(true);
    GlContext::setCurrent(true);
    {
        Renderer renderer; // compiles and links every program; failures are logged and make it invalid
        EXPECT_TRUE(renderer.valid()) << version;
    }
    // The lit and sky programs' variants, built on first use by the quality levels that draw them.
    for (int variant = 0; variant < 32; ++variant) {
        std::string defines;
        for (const auto& [bit, define] :
             {std::pair{1, "TEXTURED"}, {2, "UNLIT"}, {4, "SHADOWS"}, {8, "ONE_SHADOW_TAP"}, {16, "PLAIN_LIGHT"}})
            if (variant & bit) defines += std::string("#define ") + define + "\n";
        EXPECT_TRUE(Shader("lit", shaders::litVertex, shaders::litFragment, defines).valid()) << defines;
    }
    EXPECT_TRUE(Shader("sky", shaders::skyVertex, shaders::skyFragment, "#define CLOUDLESS\n").valid());
    GlContext::setCurrent(false);
    GlContext::setEs(false);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace nj
