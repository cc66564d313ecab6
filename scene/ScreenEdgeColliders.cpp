/*
 * Maps two opposite viewport corners to world points and adds a child object whose trigger edge
 * joins the two bottom corners. Creation makes the first attempt, and start makes another if no
 * camera was found; built_ keeps that second attempt from adding a duplicate edge.
 */
#include "scene/ScreenEdgeColliders.h"

#include "platform/physics/EdgeCollider2D.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

void ScreenEdgeColliders::onCreate() { build(); }

void ScreenEdgeColliders::onStart() {
  if (!built_) build();
  if (!built_) platform::log::warning("Screen edge: no main camera; nothing falls off the screen");
}

void ScreenEdgeColliders::build() {
  if (!camera) camera = platform::Camera::main(world());
  platform::Camera* cam = camera.get();
  if (!cam) return;
  const float nearPlane = cam->nearClipPlane();
  const glm::vec3 bottomLeft = cam->viewportToWorldPoint({0.0f, 0.0f, nearPlane});
  const glm::vec3 topRight = cam->viewportToWorldPoint({1.0f, 1.0f, nearPlane});
  platform::Object& edge = world().createObject(kEdgeName, &object());
  edge.setTag(kEdgeTag);
  auto& line = edge.addComponent<platform::EdgeCollider2D>();
  // Points are local to the edge object, which sits at the world origin of x and y.
  edge.transform().setPosition({0.0f, 0.0f, bottomLeft.z});
  // An identity rotation keeps a turned parent from tilting the line, whose points are world x and
  // y.
  edge.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  line.setPoints({{bottomLeft.x, bottomLeft.y}, {topRight.x, bottomLeft.y}});
  line.setIsTrigger(true);
  built_ = true;
}
