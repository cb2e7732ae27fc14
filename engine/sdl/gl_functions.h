#pragma once
// The GL functions the engine draws with, looked up once from the window's context when it
// opens. A function resolved lazily on its first call costs the lookup on the frame that first
// needs it (and a generic loader may probe for other GL libraries each time); one table, filled
// before the first frame, leaves every frame only the call.
//
// Inside namespace eng::gl the pointers carry the GL names, so drawing code calls glClear(...)
// as it would with prototypes.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include <string>

// Every function used, with its pointer type: add one here before calling it.
#define ENG_GL_FUNCTIONS(X) \
  X(glActiveTexture, PFNGLACTIVETEXTUREPROC) \
  X(glAttachShader, PFNGLATTACHSHADERPROC) \
  X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC) \
  X(glBindBuffer, PFNGLBINDBUFFERPROC) \
  X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC) \
  X(glBindTexture, PFNGLBINDTEXTUREPROC) \
  X(glBlendFunc, PFNGLBLENDFUNCPROC) \
  X(glBlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC) \
  X(glBufferData, PFNGLBUFFERDATAPROC) \
  X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC) \
  X(glClear, PFNGLCLEARPROC) \
  X(glClearColor, PFNGLCLEARCOLORPROC) \
  X(glCompileShader, PFNGLCOMPILESHADERPROC) \
  X(glCopyTexSubImage2D, PFNGLCOPYTEXSUBIMAGE2DPROC) \
  X(glCreateProgram, PFNGLCREATEPROGRAMPROC) \
  X(glCreateShader, PFNGLCREATESHADERPROC) \
  X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC) \
  X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC) \
  X(glDeleteProgram, PFNGLDELETEPROGRAMPROC) \
  X(glDeleteShader, PFNGLDELETESHADERPROC) \
  X(glDeleteTextures, PFNGLDELETETEXTURESPROC) \
  X(glDisable, PFNGLDISABLEPROC) \
  X(glDrawElements, PFNGLDRAWELEMENTSPROC) \
  X(glEnable, PFNGLENABLEPROC) \
  X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
  X(glFinish, PFNGLFINISHPROC) \
  X(glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC) \
  X(glGenBuffers, PFNGLGENBUFFERSPROC) \
  X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC) \
  X(glGenTextures, PFNGLGENTEXTURESPROC) \
  X(glGetIntegerv, PFNGLGETINTEGERVPROC) \
  X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC) \
  X(glGetProgramiv, PFNGLGETPROGRAMIVPROC) \
  X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC) \
  X(glGetShaderiv, PFNGLGETSHADERIVPROC) \
  X(glGetString, PFNGLGETSTRINGPROC) \
  X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC) \
  X(glLinkProgram, PFNGLLINKPROGRAMPROC) \
  X(glPixelStorei, PFNGLPIXELSTOREIPROC) \
  X(glReadPixels, PFNGLREADPIXELSPROC) \
  X(glScissor, PFNGLSCISSORPROC) \
  X(glShaderSource, PFNGLSHADERSOURCEPROC) \
  X(glTexImage2D, PFNGLTEXIMAGE2DPROC) \
  X(glTexParameteri, PFNGLTEXPARAMETERIPROC) \
  X(glUniform1f, PFNGLUNIFORM1FPROC) \
  X(glUniform1i, PFNGLUNIFORM1IPROC) \
  X(glUniform2f, PFNGLUNIFORM2FPROC) \
  X(glUniform3fv, PFNGLUNIFORM3FVPROC) \
  X(glUniform4f, PFNGLUNIFORM4FPROC) \
  X(glUseProgram, PFNGLUSEPROGRAMPROC) \
  X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC) \
  X(glViewport, PFNGLVIEWPORTPROC)

namespace eng::gl {

#define ENG_GL_DECLARE(name, type) extern type name;
ENG_GL_FUNCTIONS(ENG_GL_DECLARE)
#undef ENG_GL_DECLARE

// Fills the table through `lookup` (SDL_GL_GetProcAddress for the current context). A desktop
// context without GL 3.0's framebuffer functions offers them with the EXT suffix: those are
// taken where the plain name is missing. Returns the first function found nowhere, or "" when
// every one was found.
std::string loadFunctions(void* (*lookup)(const char* name));

// Whether the current context is desktop GL rather than GL ES (GL ES says so in its version).
bool contextIsDesktop();

}  // namespace eng::gl
