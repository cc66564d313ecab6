#pragma once
// A tool that follows the finger: the press records the offset from the finger's world point at a cast
// depth to the tool, moves set the followed axes to finger + offset (clamped), and the lift leaves the
// tool, puts it back at once, or glides it home. The finger that pressed owns the tool until it lifts.
//   crosshair.addComponent<FingerFollower>(FingerFollowerDef{.xRange = glm::vec2(-1, 1),
//       .yRange = glm::vec2(-0.5f, 0.8f), .onReleased = [](FingerFollower&) { fire(); }});
#include <cstdint>
#include <functional>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "minigames/kit/CameraRay.h"
#include "minigames/kit/FingerClaim.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class FingerFollower;

enum class FollowerPress {
  Anywhere,  // any press on the level takes the tool
  OnObject,  // the camera ray at the press must hit the tool (or a child) on `pickLayers`
};

enum class FollowDepth {
  DistanceAtStart,       // straight-line camera distance when the tool is first active
  DistanceEachEvent,     // the same, measured again at every press and move
  ScreenDepthEachEvent,  // the tool's depth along the camera's forward axis, at every press and move
};

enum class FollowerRelease { Stay, JumpBack, GlideBack };

struct FingerFollowerDef {
  FollowerPress press = FollowerPress::Anywhere;
  uint32_t pickLayers = ~0u;
  float pickLength = kPickLength;
  FollowDepth depth = FollowDepth::DistanceAtStart;
  bool followX = true, followY = true, followZ = false;  // axes not followed keep their value
  std::optional<glm::vec2> xRange, yRange, zRange;       // world bounds (min, max)
  bool clampFinger = false;  // bound the finger's point, then add the offset (a tool held off-centre)
  glm::vec3 holdOffset{0.0f};
  std::optional<glm::quat> pressRotation;  // world rotation while held
  FollowerRelease release = FollowerRelease::Stay;
  float returnSeconds = 0.2f;    // GlideBack
  bool whilePlayingOnly = true;  // presses and moves need the level playing; a lift is always honoured
  platform::Ref<platform::Camera> camera;  // null: the main camera
  std::function<void(FingerFollower&)> onPressed, onMoved, onReleased, onReturned;
};

class FingerFollower : public platform::Component {
  PRECINCT_COMPONENT(FingerFollower)
 public:
  FingerFollowerDef def;

  FingerFollower() = default;
  explicit FingerFollower(FingerFollowerDef d) : def(std::move(d)) {}

  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

  bool held() const { return claim_.held(); }
  // Where it rests: its pose when first active.
  const glm::vec3& homePosition() const { return homePosition_; }
  const glm::quat& homeRotation() const { return homeRotation_; }

 private:
  platform::Camera* camera();
  bool mayAct() const;
  float depthNow(const platform::Camera& cam);
  void press(const FingerClaim::Step& began);
  void follow(glm::vec2 screenPoint);
  void lift();
  platform::Routine glideHome();

  FingerClaim claim_;
  platform::Ref<platform::Camera> camera_;
  glm::vec3 homePosition_{0.0f};
  glm::quat homeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::optional<float>
      startDepth_;  // measured when first active, or at the first press without a camera then
  glm::vec3 offset_{0.0f};
  platform::RoutineHandle returning_;
};
