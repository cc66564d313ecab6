#pragma once
// Turns a press into a path on the ground: the press must begin on the anchor object (a ray on
// `anchorLayers` hitting it or one of its parts), the line's first point is where the path starts, and
// every move adds the ground hit (a ray on `groundLayers`) when it lies farther than `threshold` from the
// last point. The press is the drawer's from its Began to its lift, wherever the finger goes (over the
// HUD too); a lift or cancel always ends the path and calls `onReleased`. New presses are taken while
// `draw` is on and the level plays.
//   car.addComponent<GroundPathDrawer>(GroundPathDrawerDef{.line = &line, .groundLayers = 1u << kRoad,
//       .anchorLayers = 1u << kCar, .anchor = &car, .onReleased = [](GroundPathDrawer& d) { ... }});
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "minigames/kit/FingerClaim.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class GroundPathDrawer;

struct GroundPathDrawerDef {
  platform::Ref<platform::LineRenderer> line;
  platform::Ref<platform::Camera> camera;  // the main camera when unset
  uint32_t groundLayers = 0;               // where the points land
  uint32_t anchorLayers = 0;               // what a press is tested against
  platform::Ref<platform::Object> anchor;  // the object a press must begin on
  platform::Ref<platform::Object> start;   // where the first point is; the anchor when unset
  // A new press continues from the last path's end until clear(); otherwise every path starts anew.
  bool continueFromLastPoint = false;
  float threshold = 0.1f;  // metres between two points, exclusive
  float rayLength = 100.0f;
  int pointVibrationMs = 0;  // a tick for every point taken
  std::function<void(GroundPathDrawer&)> onReleased;
};

class GroundPathDrawer : public platform::Component {
  PRECINCT_COMPONENT(GroundPathDrawer)
 public:
  GroundPathDrawerDef def;
  bool draw = true;  // takes new presses

  GroundPathDrawer() = default;
  explicit GroundPathDrawer(GroundPathDrawerDef d) : def(std::move(d)) {}

  void onStart() override;
  void onUpdate() override;

  // The line emptied and drawing on again; a continued path still starts from its last point.
  void AllowToReDraw();
  // The line emptied and the next path starting from the anchor again.
  void clear();

  bool touchBegan() const { return claim_.held(); }
  int positionsCount() const { return positionsCount_; }
  const glm::vec3& lastPos() const { return lastPos_; }

 private:
  bool pressIsOnAnchor(glm::vec2 screen) const;
  void begin();
  void extend(glm::vec2 screen);
  void release();

  FingerClaim claim_;
  glm::vec3 lastPos_{0.0f};
  bool hasLast_ = false;
  int positionsCount_ = 0;
};
