/*
 * Draws before looking for the renderer, so the world's random sequence moves on even when the
 * object has none and only a warning follows.
 */
#include "scene/RandomMesh.h"

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

void RandomMesh::onStart() {
  const auto i = pick_.index(world(), meshes.size(), "Random mesh");
  if (!i) return;
  platform::MeshRenderer* renderer = object().getComponent<platform::MeshRenderer>();
  if (!renderer) {
    platform::log::warning("Random mesh: no mesh renderer on " + object().name());
    return;
  }
  renderer->setMesh(meshes[*i]);
}
