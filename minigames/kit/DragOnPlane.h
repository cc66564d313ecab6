#pragma once
// Drag an object with the finger. The press takes the object when the camera ray through it hits the
// object (or a child) on `pickLayers`; from then on that finger drags it until it lifts, wherever it goes.
// The object follows the finger's world point at a depth on a plane, clamped per axis; let go within
// `snapTolerance` of `snapTarget` on both plane axes (strictly) it snaps there, else it goes home.
//   piece.addComponent<DragOnPlane>(DragOnPlaneDef{.pickLayers = 1u << kPieceLayer, .planeZ = 0.08f,
//       .keepGrabOffset = false, .snapTarget = slot, .snapTolerance = 0.075f,
//       .onSnapped = [](DragOnPlane&) { level.reportAction(true); }});
#include <cstdint>
#include <functional>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "minigames/kit/CameraRay.h"
#include "minigames/kit/FingerClaim.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class DragOnPlane;

enum class DragPlane {
  WorldXY,  // x and y follow the finger; z is `planeZ` (or the z it had when pressed)
  TableXZ,  // x follows the finger's x and z its world height (the screen's up drives depth); y is kept
  Free,     // the finger's world point plus the grab offset, all three axes
};

enum class DragDepth {
  DistanceAtPress,     // straight-line distance from the camera to the object at the press
  ScreenDepthAtPress,  // the object's depth along the camera's forward axis at the press
  Fixed,               // `fixedDepth`
};

struct DragOnPlaneDef {
  uint32_t pickLayers = ~0u;
  float pickLength = kPickLength;
  bool pickByRay = true;  // false: any press on the level takes the object (a tool already in hand)
  DragPlane plane = DragPlane::WorldXY;
  std::optional<float> planeZ;
  bool keepGrabOffset = true;  // false: the object's centre jumps under the finger
  glm::vec3 holdOffset{0.0f};  // added to the grab offset
  DragDepth depth = DragDepth::DistanceAtPress;
  float fixedDepth = 10.0f;
  std::optional<glm::vec2> xRange, yRange, zRange;  // world bounds (min, max) while dragged
  platform::Ref<platform::Object> snapTarget;
  float snapTolerance = 0.05f;
  bool returnOnMiss = true;     // let go away from the target (or without one): back home
  float returnSeconds = 0.0f;   // 0: at once
  bool lockWhenSnapped = true;  // a snapped object takes no more presses
  bool kinematicWhileDragged = false;
  bool whilePlayingOnly = true;  // presses and moves need the level playing; a lift is always honoured
  platform::Ref<platform::Camera> camera;  // null: the main camera
  std::function<void(DragOnPlane&)> onPicked, onSnapped, onReturned, onReleased;
};

class DragOnPlane : public platform::Component {
  PRECINCT_COMPONENT(DragOnPlane)
 public:
  DragOnPlaneDef def;

  DragOnPlane() = default;
  explicit DragOnPlane(DragOnPlaneDef d) : def(std::move(d)) {}

  void onStart() override;
  void onUpdate() override;
  // A copy made from a template snaps to the copy's own target.
  void onCloned(const platform::CloneMap& map) override;
  void onDisable() override;

  bool dragging() const { return claim_.held(); }
  bool snapped() const { return snapped_; }
  void unsnap() { snapped_ = false; }
  // Where a missed drop goes: where the object rested when the press took it (a press that catches it
  // gliding home keeps the old home), unless fixed with setHome.
  const glm::vec3& home() const { return home_; }
  void setHome(const glm::vec3& worldPosition) {
    home_ = worldPosition;
    homeFixed_ = true;
  }
  // Where the finger let go, before any snap or return.
  const glm::vec3& dropPosition() const { return drop_; }

 private:
  platform::Camera* camera();
  bool mayPress() const;
  void press(const FingerClaim::Step& began);
  void follow(glm::vec2 screenPoint);
  void drop();
  void endHold();
  bool nearTarget(const glm::vec3& target) const;
  platform::Routine glideHome();

  FingerClaim claim_;
  platform::Ref<platform::Camera> camera_;
  glm::vec3 home_{0.0f};
  glm::vec3 drop_{0.0f};
  glm::vec3 grabOffset_{0.0f};
  float depth_ = 0.0f;
  float pressZ_ = 0.0f;
  bool snapped_ = false;
  bool homeFixed_ = false;
  bool wasKinematic_ = false;
  platform::RoutineHandle returning_;
};
