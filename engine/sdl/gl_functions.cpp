/*
 * Defines the GL function pointers and fills them from the one list in the header.
 */
#include "engine/sdl/gl_functions.h"

#include <cstring>

namespace eng::gl {

#define ENG_GL_DEFINE(name, type) type name = nullptr;
ENG_GL_FUNCTIONS(ENG_GL_DEFINE)
#undef ENG_GL_DEFINE

std::string loadFunctions(void* (*lookup)(const char* name)) {
  std::string missing;
  auto find = [&](const char* name) -> void* {
    void* f = lookup(name);
    if (!f) f = lookup((std::string(name) + "EXT").c_str());
    // Only the first miss is kept, but the remaining functions are still looked up.
    if (!f && missing.empty()) missing = name;
    return f;
  };
#define ENG_GL_LOAD(name, type) name = reinterpret_cast<type>(find(#name));
  ENG_GL_FUNCTIONS(ENG_GL_LOAD)
#undef ENG_GL_LOAD
  return missing;
}

// Needs loadFunctions first, since glGetString is itself one of the loaded pointers. A null
// version gives false.
bool contextIsDesktop() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::strncmp(version, "OpenGL ES", 9) != 0;
}

}  // namespace eng::gl
