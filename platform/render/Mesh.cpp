/*
 * Keeps a mesh's CPU data and copies it to GL buffers when the mesh is next bound. Setting data
 * recomputes the bounds and marks the mesh dirty; binding uploads if needed, then moves the
 * instance attributes if the buffer or offset differs from last time. The GL names belong to one
 * context generation, and when that number changes they are forgotten and made anew.
 */
#include "platform/render/Mesh.h"

#include <cstddef>

#include <glm/geometric.hpp>

#include "platform/render/Gpu.h"

namespace platform {

std::shared_ptr<Mesh> Mesh::create(MeshData data, std::string name) {
  return std::make_shared<Mesh>(std::move(data), std::move(name));
}

Mesh::Mesh(MeshData data, std::string name) : name_(std::move(name)) { setData(std::move(data)); }

Mesh::~Mesh() {
  // After a generation change the same numbers may name other objects, so they are deleted only in
  // the generation that made them.
  if (vao_ && generation_ == gpu::generation() && gpu::contextAlive()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
  }
}

void Mesh::setData(MeshData data) {
  data_ = std::move(data);
  center_ = (data_.boundsMin() + data_.boundsMax()) * 0.5f;
  radius_ = 0.0f;
  // Measured from the centre of the bounding box, so the sphere holds every vertex but may not be
  // the smallest: a unit cube gives about 0.866.
  for (const Vertex& v : data_.vertices) radius_ = glm::max(radius_, glm::length(v.position - center_));
  dirty_ = true;
}

void Mesh::bind(GLuint instanceBuffer, size_t instanceOffset) const {
  if (generation_ != gpu::generation()) {
    vao_ = vbo_ = ibo_ = 0;
    boundInstances_ = 0;
    dirty_ = true;
  }
  if (dirty_) upload();
  glBindVertexArray(vao_);
  if (instanceBuffer && (boundInstances_ != instanceBuffer || boundOffset_ != instanceOffset)) {
    pointInstances(instanceBuffer, instanceOffset);
  }
}

void Mesh::upload() const {
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  generation_ = gpu::generation();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.vertices.size() * sizeof(Vertex)),
               data_.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound at this point.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.indices.size() * sizeof(uint32_t)),
               data_.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // Forces the next bind with an instance buffer to set its pointers again.
  boundInstances_ = 0;
  dirty_ = false;
}

void Mesh::pointInstances(GLuint instanceBuffer, size_t offset) const {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto istride = static_cast<GLsizei>(sizeof(MeshInstance));
  for (int i = 0; i < 6; ++i) {  // 4 matrix columns, colour, texture transform
    // Locations 0 to 2 hold vertex data, so instances use 3 to 8. For i = 4, the colour, that is
    // location 7, 64 bytes past the offset.
    GLuint loc = static_cast<GLuint>(3 + i);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, istride,
                          reinterpret_cast<void*>(offset + sizeof(float) * 4 * static_cast<size_t>(i)));
    glVertexAttribDivisor(loc, 1);
  }
  boundInstances_ = instanceBuffer;
  boundOffset_ = offset;
}

}  // namespace platform
