#include "engine/gl/programs.h"

#include <stdexcept>
#include <string>

namespace eng::gl {

namespace {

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
varying vec4 vMaskA;
#endif
#if MASKS > 2
varying vec4 vMaskB;
#endif
void main() {
  vTex = aTex;
  vColor = aColor;
#if MASKS > 0
  // Each mask's texture coordinate is an affine function of the position in the target.
  vec3 p = vec3(aPos, 1.0);
  vMaskA = vec4(0.0);
  vMaskA.xy = vec2(dot(uMaskU[0], p), dot(uMaskV[0], p));
#endif
#if MASKS > 1
  vMaskA.zw = vec2(dot(uMaskU[1], p), dot(uMaskV[1], p));
#endif
#if MASKS > 2
  vMaskB = vec4(0.0);
  vMaskB.xy = vec2(dot(uMaskU[2], p), dot(uMaskV[2], p));
#endif
#if MASKS > 3
  vMaskB.zw = vec2(dot(uMaskU[3], p), dot(uMaskV[3], p));
#endif
  gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
}
)";

const char* kFragment = R"(
varying vec3 vTex;
varying vec4 vColor;
uniform sampler2D uTex;
#if MASKS > 0
varying vec4 vMaskA;
uniform sampler2D uMask0;
#endif
#if MASKS > 1
uniform sampler2D uMask1;
#endif
#if MASKS > 2
varying vec4 vMaskB;
uniform sampler2D uMask2;
#endif
#if MASKS > 3
uniform sampler2D uMask3;
#endif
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
#if MASKS > 0
  c *= maskAt(uMask0, vMaskA.xy);
#endif
#if MASKS > 1
  c *= maskAt(uMask1, vMaskA.zw);
#endif
#if MASKS > 2
  c *= maskAt(uMask2, vMaskB.xy);
#endif
#if MASKS > 3
  c *= maskAt(uMask3, vMaskB.zw);
#endif
  gl_FragColor = c;
}
)";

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

const Program& Programs::get(Fill fill, int masks, bool wobble) {
  const auto key = std::make_tuple(fill, masks, wobble);
  auto it = programs_.find(key);
  if (it == programs_.end()) it = programs_.emplace(key, build(fill, masks, wobble)).first;
  return it->second;
}

Program Programs::build(Fill fill, int masks, bool wobble) const {
  // Desktop GL 2.1 knows no precision statements; GL ES needs one in the fragment shader.
  std::string head = desktop_ ? "#version 120\n" : "#version 100\n";
  head += "#define MASKS " + std::to_string(masks) + "\n";
  if (wobble) head += "#define WOBBLE\n";
  head += fill == Fill::Texture ? "#define FILL_TEXTURE\n" : fill == Fill::Coverage ? "#define FILL_COVERAGE\n" : "#define FILL_SHAPE\n";
  const std::string precision =
      "#ifdef GL_ES\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n#endif\n";
  GLuint vs = compile(GL_VERTEX_SHADER, head + kVertex);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, head + precision + kFragment);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  Program p;
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  glBindAttribLocation(p.id, kPosition, "aPos");
  glBindAttribLocation(p.id, kTexCoord, "aTex");
  glBindAttribLocation(p.id, kColor, "aColor");
  glLinkProgram(p.id);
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
  glUseProgram(p.id);
  glUniform1i(glGetUniformLocation(p.id, "uTex"), 0);
  for (int i = 0; i < masks; ++i)
    glUniform1i(glGetUniformLocation(p.id, ("uMask" + std::to_string(i)).c_str()), 1 + i);
  p.proj = glGetUniformLocation(p.id, "uProj");
  p.maskU = glGetUniformLocation(p.id, "uMaskU");
  p.maskV = glGetUniformLocation(p.id, "uMaskV");
  p.wobble = glGetUniformLocation(p.id, "uWobble");
  p.wobblePhase = glGetUniformLocation(p.id, "uWobblePhase");
  p.uvClamp = glGetUniformLocation(p.id, "uUvClamp");
  p.shapeHalf = glGetUniformLocation(p.id, "uShapeHalf");
  p.shapeExtent = glGetUniformLocation(p.id, "uShapeExtent");
  p.radius = glGetUniformLocation(p.id, "uRadius");
  p.stroke = glGetUniformLocation(p.id, "uStroke");
  p.strokeColor = glGetUniformLocation(p.id, "uStrokeColor");
  p.aa = glGetUniformLocation(p.id, "uAa");
  return p;
}

}  // namespace eng::gl
