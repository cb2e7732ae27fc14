// The floor of the start-up: what any SDL program pays to show a GL frame. It opens a window
// with the context the game asks for (GL ES 2.0, stencil, double buffered), clears it, shows
// it once, says so on stdout and exits.
#include <SDL.h>
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include <cstdio>

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1136, 726,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  // The two GL functions it calls, looked up as the game looks up its own.
  auto clearColor = context ? reinterpret_cast<PFNGLCLEARCOLORPROC>(SDL_GL_GetProcAddress("glClearColor")) : nullptr;
  auto clear = context ? reinterpret_cast<PFNGLCLEARPROC>(SDL_GL_GetProcAddress("glClear")) : nullptr;
  if (!clearColor || !clear) {
    std::fprintf(stderr, "no GL window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  clearColor(0, 0, 0, 1);
  clear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  std::printf("first frame\n");  // the moment the start-up case measures to, as the game says it
  std::fflush(stdout);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
