/*
 * Gives a renderer a private material on first request, so edits through it do not reach others.
 */
#include "platform/render/MeshRenderer.h"

namespace platform {

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o), mesh_(o.mesh_), shared_(o.shared_), ownsInstance_(o.ownsInstance_) {
  // Otherwise both renderers would edit the same instance.
  if (ownsInstance_ && shared_) shared_ = shared_->clone();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  // The new material may be shared, so material() must copy again.
  ownsInstance_ = false;
}

Material& MeshRenderer::material() {
  if (!ownsInstance_) {
    shared_ = shared_ ? shared_->clone() : Material::create();
    ownsInstance_ = true;
  }
  return *shared_;
}

}  // namespace platform
