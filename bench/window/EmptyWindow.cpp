// The yardstick of the window benchmark: the least a game window costs on this machine. SDL's video and a
// 540x960 OpenGL ES 3 window and context opened as SdlWindow opens the game's (GLX where it gives OpenGL ES
// 3, else EGL; 24-bit depth; made hidden with four samples when they are offered, and made again without
// under a software rasteriser), one cleared frame shown, then "first frame" on standard output and out.
//
//   emptywindow [WxH]
#include <cstdio>
#include <initializer_list>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "platform/backend/sdl/SoftwareRasteriser.h"

int main(int argc, char** argv) {
    int width = 540, height = 960;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "emptywindow: the size is WxH, e.g. 540x960\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "emptywindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    auto open = [&](int first, Uint32 extra) {
        for (int samples : {first, 0}) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
            window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      flags | extra);
            if (!window) continue;
            context = SDL_GL_CreateContext(window);
            if (context) return true;
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        return false;
    };
    bool opened = open(4, SDL_WINDOW_HIDDEN);
    if (opened) {
        SDL_GL_MakeCurrent(window, context);
        const GLubyte* name = glGetString(GL_RENDERER);
        int samples = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        if (samples > 0 && name && ostrel::IsSoftwareRasteriser(reinterpret_cast<const char*>(name))) {
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
            opened = open(0, 0);
        } else {
            SDL_ShowWindow(window);
        }
    }
    if (!opened) {
        std::fprintf(stderr, "emptywindow: no OpenGL ES 3 window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glViewport(0, 0, width, height);
    glClearColor(0.08f, 0.09f, 0.11f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    std::printf("first frame\n");
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
