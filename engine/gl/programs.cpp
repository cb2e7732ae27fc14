/*
 * Builds the GLSL programs on demand and keeps them for reuse. A request goes to get, which looks
 * the combination up in a map and calls build on a miss; build puts defines and generated mask
 * code into the two shader templates, compiles and links them, then records the uniform locations.
 * All of it, the destructor included, needs the GL context that owns the programs to be current.
 * Building a program also makes it the current one, so a first request changes GL state where a
 * repeated one does not.
 */
#include "engine/gl/programs.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace eng::gl {

namespace {

// MASK_VARYINGS, MASK_SAMPLERS, MASK_COORDINATES and APPLY_MASKS are filled in for the program's number
// of masks; two masks share one vec4 varying.
const char* kVertex = R"(
attribute vec2 aPos;
attribute vec3 aTex;
attribute vec4 aColor;
uniform vec4 uProj;
varying vec3 vTex;
varying vec4 vColor;
#if MASKS > 0
uniform vec3 uMaskU[MASKS];
uniform vec3 uMaskV[MASKS];
#endif
MASK_VARYINGS
void main() {
  vTex = aTex;
  vColor = aColor;
  // Each mask's texture coordinate is an affine function of the position in the target.
  vec3 p = vec3(aPos, 1.0);
MASK_COORDINATES
  gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
}
)";

// Texture coordinates arrive multiplied by a weight in vTex.z and are divided here per pixel,
// which keeps a picture on a distorted quad in perspective. For shapes, d is the signed distance
// to the box's edge, negative inside. With uStroke 4 and uAa 1, d = 0 gives outer 1 and inner 0,
// all stroke; at d = 2 outer falls to 0.5, the soft outer rim, and at d = -2 inner is 0.5, half
// fill and half stroke.
const char* kFragment = R"(
varying vec3 vTex;
varying vec4 vColor;
uniform sampler2D uTex;
MASK_VARYINGS
MASK_SAMPLERS
#ifdef WOBBLE
uniform vec4 uWobble;  // amplitude in u and v, angular frequency across v and across u
uniform float uWobblePhase;
uniform vec4 uUvClamp;
#endif
#ifdef FILL_SHAPE
uniform vec2 uShapeHalf;    // half size of the filled box
uniform vec2 uShapeExtent;  // half size of the quad drawn (the box and half the stroke)
uniform float uRadius;
uniform float uStroke;
uniform vec4 uStrokeColor;
uniform float uAa;          // one target pixel in the shape's own units
#endif

// White shows, black hides, and nothing shows outside the mask picture.
float maskAt(sampler2D mask, vec2 uv) {
  float inside = step(0.0, uv.x) * step(uv.x, 1.0) * step(0.0, uv.y) * step(uv.y, 1.0);
  return dot(texture2D(mask, uv).rgb, vec3(0.299, 0.587, 0.114)) * inside;
}

void main() {
  vec2 uv = vTex.xy / vTex.z;
#ifdef WOBBLE
  uv += vec2(uWobble.x * sin(uv.y * uWobble.w + uWobblePhase),
             uWobble.y * sin(uv.x * uWobble.z + uWobblePhase * 1.3));
  uv = clamp(uv, uUvClamp.xy, uUvClamp.zw);
#endif
#if defined(FILL_TEXTURE)
  vec4 c = texture2D(uTex, uv) * vColor;
#elif defined(FILL_COVERAGE)
  vec4 c = vColor * texture2D(uTex, uv).a;
#else
  vec2 p = (uv - 0.5) * 2.0 * uShapeExtent;
  vec2 q = abs(p) - uShapeHalf + vec2(uRadius);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
  float outer = clamp(0.5 - (d - 0.5 * uStroke) / uAa, 0.0, 1.0);
  float inner = clamp(0.5 - (d + 0.5 * uStroke) / uAa, 0.0, 1.0);
  vec4 c = vColor * inner + uStrokeColor * (outer - inner);
#endif
APPLY_MASKS
  gl_FragColor = c;
}
)";

// Replaces the first occurrence only. The placeholder must be present: otherwise find returns npos
// and std::string::replace throws std::out_of_range.
void replace(std::string& text, const std::string& placeholder, const std::string& with) {
  text.replace(text.find(placeholder), placeholder.size(), with);
}

// Where mask i's coordinates travel from the vertex to the fragment shader.
std::string maskVarying(int i) { return std::string(i < 2 ? "vMaskA" : "vMaskB") + (i % 2 ? ".zw" : ".xy"); }

// The caller owns the returned shader; on failure it is deleted before the throw.
GLuint compile(GLenum type, const std::string& source) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return s;
}

}  // namespace

Programs::~Programs() {
  for (auto& [key, p] : programs_) glDeleteProgram(p.id);
}

// The reference stays good while later programs are added, since std::map never moves its nodes.
// masks runs from 0 to kMaxMasks, as maskVarying has room for four.
const Program& Programs::get(Fill fill, int masks, bool wobble) {
  const auto key = std::make_tuple(fill, masks, wobble);
  auto it = programs_.find(key);
  // When build throws, nothing is inserted, so the next request tries again.
  if (it == programs_.end()) it = programs_.emplace(key, build(fill, masks, wobble)).first;
  return it->second;
}

Program Programs::build(Fill fill, int masks, bool wobble) const {
  // Desktop GL 2.1 knows no precision statements; GL ES needs one in the fragment shader.
  std::string head = desktop_ ? "#version 120\n" : "#version 100\n";
  // Must follow the version line, which GLSL wants first. MASKS is defined even at 0 because the
  // vertex shader tests it.
  head += "#define MASKS " + std::to_string(masks) + "\n";
  if (wobble) head += "#define WOBBLE\n";
  head += fill == Fill::Texture ? "#define FILL_TEXTURE\n" : fill == Fill::Coverage ? "#define FILL_COVERAGE\n" : "#define FILL_SHAPE\n";
  const std::string precision =
      "#ifdef GL_ES\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n#endif\n";
  std::string varyings, coordinates, samplers, apply;
  for (int i = 0; i < masks; i += 2) {
    varyings += std::string("varying vec4 ") + (i < 2 ? "vMaskA" : "vMaskB") + ";\n";
    // Zeroes the whole vec4, since an odd count leaves half unset: with three masks nothing else
    // writes vMaskB.zw. substr drops the ".xy".
    coordinates += "  " + maskVarying(i).substr(0, 6) + " = vec4(0.0);\n";
  }
  for (int i = 0; i < masks; ++i) {
    const std::string n = std::to_string(i);
    coordinates += "  " + maskVarying(i) + " = vec2(dot(uMaskU[" + n + "], p), dot(uMaskV[" + n + "], p));\n";
    samplers += "uniform sampler2D uMask" + n + ";\n";
    // Nested masks multiply: two at 0.5 let 0.25 through. Colour and alpha scale together, as
    // premultiplied colour requires.
    apply += "  c *= maskAt(uMask" + n + ", " + maskVarying(i) + ");\n";
  }
  std::string vertex = kVertex, fragment = kFragment;
  replace(vertex, "MASK_VARYINGS", varyings);
  replace(vertex, "MASK_COORDINATES", coordinates);
  replace(fragment, "MASK_VARYINGS", varyings);
  replace(fragment, "MASK_SAMPLERS", samplers);
  replace(fragment, "APPLY_MASKS", apply);
  GLuint vs = compile(GL_VERTEX_SHADER, head + vertex);
  GLuint fs = 0;
  // The vertex shader already exists here and would leak if the fragment shader failed.
  try {
    fs = compile(GL_FRAGMENT_SHADER, head + precision + fragment);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  Program p;
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  // Attribute bindings take effect only at linking, so they come before glLinkProgram.
  glBindAttribLocation(p.id, kPosition, "aPos");
  glBindAttribLocation(p.id, kTexCoord, "aTex");
  glBindAttribLocation(p.id, kColor, "aColor");
  glLinkProgram(p.id);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p.id, sizeof log - 1, nullptr, log);
    glDeleteProgram(p.id);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
  // glUniform1i writes to the program in use. The picture samples unit 0 and mask i unit 1 + i, so
  // four masks take units 1 to 4.
  glUseProgram(p.id);
  glUniform1i(glGetUniformLocation(p.id, "uTex"), 0);
  for (int i = 0; i < masks; ++i)
    glUniform1i(glGetUniformLocation(p.id, ("uMask" + std::to_string(i)).c_str()), 1 + i);
  static const std::pair<GLint Program::*, const char*> kUniforms[] = {
      {&Program::proj, "uProj"},           {&Program::maskU, "uMaskU"},
      {&Program::maskV, "uMaskV"},         {&Program::wobble, "uWobble"},
      {&Program::wobblePhase, "uWobblePhase"}, {&Program::uvClamp, "uUvClamp"},
      {&Program::shapeHalf, "uShapeHalf"}, {&Program::shapeExtent, "uShapeExtent"},
      {&Program::radius, "uRadius"},       {&Program::stroke, "uStroke"},
      {&Program::strokeColor, "uStrokeColor"}, {&Program::aa, "uAa"},
  };
  // A uniform this variant lacks gets -1, which glUniform calls silently ignore. For the mask
  // arrays the location is that of element 0.
  for (const auto& [member, name] : kUniforms) p.*member = glGetUniformLocation(p.id, name);
  return p;
}

}  // namespace eng::gl
