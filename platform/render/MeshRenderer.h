#pragma once
// Draws a mesh with a material at its object's transform. The shared material may be used by many
// renderers; material() gives this renderer its own copy, made on first access.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/runtime/Component.h"

namespace platform {

class MeshRenderer : public Component {
  PRECINCT_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), shared_(std::move(material)) {}
  MeshRenderer(const MeshRenderer& other);  // a copy owning an instance gets its own instance

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
  void setSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own instance: copied from the shared material the first time it is asked for.
  Material& material();
  bool hasOwnMaterial() const { return ownsInstance_; }

  bool castShadows() const { return false; }  // no shadow maps in this renderer

  void onEnable() override { registerWithRenderer(*this); }
  void onDisable() override { unregisterFromRenderer(*this); }
  RenderSlot& renderSlot() { return slot_; }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> shared_;
  bool ownsInstance_ = false;
  RenderSlot slot_;
};

}  // namespace platform
