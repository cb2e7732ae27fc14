/*
 * Gathers meshes in pending_ for as long as they share state_, then uploads and draws them
 * together. add() and setProjection() flush when the new input cannot join the waiting triangles;
 * whatever remains is drawn only by a call to flush(), which must come before the render target
 * changes. The constructor, destructor and draws need the GL context to be current.
 */
#include "engine/gl/batch.h"

#include <cstddef>
#include <limits>

namespace eng::gl {

// Compares only what draw() will use: mask slots beyond maskCount, wobble values while wobble is
// off and shape values for other fills may differ without splitting a batch.
bool DrawState::operator==(const DrawState& o) const {
  if (fill != o.fill || texture != o.texture || blend != o.blend || maskCount != o.maskCount ||
      wobble != o.wobble)
    return false;
  for (int i = 0; i < maskCount; ++i)
    if (!(masks[size_t(i)] == o.masks[size_t(i)])) return false;
  if (wobble && !(wobbleParams == o.wobbleParams)) return false;
  if (fill == Fill::Shape && !(shape == o.shape)) return false;
  return true;
}

Batch::Batch(Programs& programs) : programs_(programs) {
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
}

Batch::~Batch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

// Waiting vertices were queued for the old projection, so they must be drawn before it is
// replaced.
void Batch::setProjection(float sx, float sy, float tx, float ty) {
  if (proj_[0] == sx && proj_[1] == sy && proj_[2] == tx && proj_[3] == ty) return;
  flush();
  proj_[0] = sx;
  proj_[1] = sy;
  proj_[2] = tx;
  proj_[3] = ty;
}

void Batch::add(const DrawState& state, const Mesh& mesh) {
  if (mesh.indices.empty()) return;
  // Indices are 16 bits wide, which caps a batch. With 65,000 vertices waiting, a mesh of 600
  // would exceed 65,535 and forces a flush.
  constexpr size_t kMaxVertices = std::numeric_limits<uint16_t>::max();
  if (!pending_.indices.empty() &&
      (!(state == state_) || pending_.vertices.size() + mesh.vertices.size() > kMaxVertices))
    flush();
  if (pending_.indices.empty()) state_ = state;
  const auto base = uint16_t(pending_.vertices.size());
  pending_.vertices.insert(pending_.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
  // Mesh indices count from the mesh's own first vertex, so they are shifted: index 2 becomes 102
  // when 100 vertices are already waiting.
  for (uint16_t i : mesh.indices) pending_.indices.push_back(uint16_t(base + i));
}

void Batch::flush() {
  if (pending_.indices.empty()) return;
  draw();
  pending_.clear();
}

int Batch::takeDrawCalls() {
  const int n = drawCalls_;
  drawCalls_ = 0;
  return n;
}

void Batch::applyBlend(BlendMode mode) {
  // Colours are premultiplied everywhere.
  switch (mode) {
    // The source already carries its alpha, hence the factor of one: half-opaque red (0.5) over
    // white gives 0.5 + 1 * 0.5 = 1 in the red channel.
    case BlendMode::Normal:
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Add:
      // Light adds to what lies beneath and leaves its coverage as it was.
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::DstOut:
      // Clears what lies beneath as far as the source is opaque.
      glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

void Batch::draw() {
  const DrawState& s = state_;
  const Program& p = programs_.get(s.fill, s.maskCount, s.wobble);
  glUseProgram(p.id);
  glUniform4f(p.proj, proj_[0], proj_[1], proj_[2], proj_[3]);
  applyBlend(s.blend);
  // Mask textures take the units from 1 up, leaving unit 0 to the picture. The coefficients are
  // packed flat because glUniform3fv reads three consecutive floats per element.
  if (s.maskCount > 0) {
    float u[kMaxMasks * 3], v[kMaxMasks * 3];
    for (int i = 0; i < s.maskCount; ++i) {
      for (int k = 0; k < 3; ++k) {
        u[i * 3 + k] = s.masks[size_t(i)].u[size_t(k)];
        v[i * 3 + k] = s.masks[size_t(i)].v[size_t(k)];
      }
      glActiveTexture(GLenum(GL_TEXTURE1 + i));
      glBindTexture(GL_TEXTURE_2D, s.masks[size_t(i)].texture);
    }
    glUniform3fv(p.maskU, s.maskCount, u);
    glUniform3fv(p.maskV, s.maskCount, v);
  }
  // The mask loop leaves a higher unit active, so unit 0 must be selected again before the picture
  // is bound.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.texture);
  if (s.wobble) {
    const WobbleParams& w = s.wobbleParams;
    glUniform4f(p.wobble, w.ampU, w.ampV, w.freqU, w.freqV);
    glUniform1f(p.wobblePhase, w.phase);
    glUniform4f(p.uvClamp, w.clamp.u0, w.clamp.v0, w.clamp.u1, w.clamp.v1);
  }
  if (s.fill == Fill::Shape) {
    const ShapeParams& sh = s.shape;
    glUniform2f(p.shapeHalf, sh.halfW, sh.halfH);
    glUniform2f(p.shapeExtent, sh.extentW, sh.extentH);
    glUniform1f(p.radius, sh.radius);
    glUniform1f(p.stroke, sh.stroke);
    glUniform4f(p.strokeColor, sh.strokeColor.r, sh.strokeColor.g, sh.strokeColor.b, sh.strokeColor.a);
    glUniform1f(p.aa, sh.aa);
  }
  // The vertex buffer has to be bound before the glVertexAttribPointer calls, which record the
  // buffer bound at that moment and take their last argument as an offset into it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pending_.vertices.size() * sizeof(Vertex)), pending_.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pending_.indices.size() * sizeof(uint16_t)),
               pending_.indices.data(), GL_STREAM_DRAW);
  glEnableVertexAttribArray(kPosition);
  glEnableVertexAttribArray(kTexCoord);
  glEnableVertexAttribArray(kColor);
  const auto stride = GLsizei(sizeof(Vertex));
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(kTexCoord, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glDrawElements(GL_TRIANGLES, GLsizei(pending_.indices.size()), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
}

}  // namespace eng::gl
