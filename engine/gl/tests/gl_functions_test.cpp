#include "engine/sdl/gl_functions.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/gl/tests/gl_fixture.h"

using namespace eng::gl;

namespace {

// A driver that offers some names only: each found name answers with a pointer of its own.
std::set<std::string>* offered = nullptr;
void* fakeLookup(const char* name) { return offered && offered->count(name) ? reinterpret_cast<void*>(&offered) : nullptr; }

std::set<std::string> everyName(const char* suffixFor = nullptr) {
  std::set<std::string> names;
#define ENG_GL_NAME(name, type) names.insert(std::string(#name) + (suffixFor && std::strstr(#name, suffixFor) ? "EXT" : ""));
  ENG_GL_FUNCTIONS(ENG_GL_NAME)
#undef ENG_GL_NAME
  return names;
}

}  // namespace

// The table is filled from the window's context; a desktop driver's EXT framebuffer functions
// stand in for missing plain ones, and the first function found nowhere is named.
TEST(GlFunctions, LoadsEveryFunctionTakesExtNamesAndNamesTheFirstMissing) {
  test::GlFixture f(8, 8);  // a real context, whose table is restored at the end
  std::set<std::string> names = everyName();
  offered = &names;
  EXPECT_EQ(loadFunctions(fakeLookup), "");
  EXPECT_NE(glClear, nullptr);

  names = everyName("Framebuffer");
  EXPECT_TRUE(names.count("glBindFramebufferEXT"));
  EXPECT_EQ(loadFunctions(fakeLookup), "");
  EXPECT_NE(glBindFramebuffer, nullptr);

  names.erase("glClear");
  names.erase("glViewport");
  EXPECT_EQ(loadFunctions(fakeLookup), "glClear");
  offered = nullptr;

  EXPECT_EQ(loadFunctions(SDL_GL_GetProcAddress), "");
  f.frame();  // the real table draws again
}
