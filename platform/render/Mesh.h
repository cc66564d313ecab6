#pragma once
// A mesh shared by renderers: CPU data plus its lazily made GL buffers. The vertex array also carries
// the per-instance attributes (model matrix, colour, texture transform) of the renderer's instance buffer.
#include <memory>
#include <string>

#include "platform/render/GpuName.h"
#include "platform/render/MeshData.h"

namespace platform {

class Mesh {
 public:
  static std::shared_ptr<Mesh> create(MeshData data, std::string name = {});
  Mesh(MeshData data, std::string name);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& name() const { return name_; }
  const MeshData& data() const { return data_; }
  void setData(MeshData data);
  glm::vec3 boundsCenter() const { return center_; }
  float boundsRadius() const { return radius_; }
  int indexCount() const { return static_cast<int>(data_.indices.size()); }

  // Uploads if needed and binds the vertex array; instance attributes read instanceBuffer from
  // instanceOffset bytes on (GL 3.3 / GLES 3.0 have no base instance, so the pointers move instead).
  void bind(gpu::Name instanceBuffer, size_t instanceOffset = 0) const;

 private:
  void upload() const;
  void pointInstances(gpu::Name instanceBuffer, size_t offset) const;
  MeshData data_;
  std::string name_;
  glm::vec3 center_{0.0f};
  float radius_ = 0.0f;
  mutable gpu::Name vao_ = 0, vbo_ = 0, ibo_ = 0, boundInstances_ = 0;
  mutable size_t boundOffset_ = 0;
  mutable unsigned generation_ = 0;
  mutable bool dirty_ = true;
};

// Per-instance data of the lit shader, 96 bytes.
struct MeshInstance {
  float model[16];
  float color[4];
  float texST[4];  // scale xy, offset zw
};

}  // namespace platform
