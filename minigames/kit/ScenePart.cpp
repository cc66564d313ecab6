/*
 * Creates a scene object under a parent, poses it in the parent's space and gives it a renderer.
 * The overload taking raw mesh data wraps it in a Mesh and hands over to the shared-mesh one.
 */
#include "minigames/kit/ScenePart.h"

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace scenekit {

platform::Object& part(platform::World& world, const char* name, platform::Object* parent,
                       std::shared_ptr<platform::Mesh> mesh, std::shared_ptr<platform::Material> material,
                       const glm::vec3& position, const glm::vec3& euler) {
  platform::Object& o = world.createObject(name, parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(euler);
  o.addComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

platform::Object& part(platform::World& world, const char* name, platform::Object* parent,
                       platform::MeshData mesh, std::shared_ptr<platform::Material> material,
                       const glm::vec3& position, const glm::vec3& euler) {
  // Every call makes a new Mesh: four equal parts built this way hold four meshes, where the
  // shared overload needs one.
  return part(world, name, parent, platform::Mesh::create(std::move(mesh)), std::move(material), position,
              euler);
}

}  // namespace scenekit
