#pragma once
// A part of a scene model: a child object with a mesh, a material and a local pose.
//   scenekit::part(world, "Wheel", &car, wheelMesh, tyre, {x, 0.065f, z}, {0, 0, 90});
// Meshes that many parts share are made once (Mesh::create) and passed as the shared mesh.
#include <memory>

#include <glm/vec3.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshGen.h"

namespace platform {
class Object;
class World;
}  // namespace platform

namespace scenekit {

platform::Object& part(platform::World& world, const char* name, platform::Object* parent,
                       std::shared_ptr<platform::Mesh> mesh, std::shared_ptr<platform::Material> material,
                       const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f));
platform::Object& part(platform::World& world, const char* name, platform::Object* parent,
                       platform::MeshData mesh, std::shared_ptr<platform::Material> material,
                       const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f));

}  // namespace scenekit
