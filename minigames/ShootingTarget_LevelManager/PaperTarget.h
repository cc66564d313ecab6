#pragma once
// One paper target on its holder: the holder slides back and forth in local z; a bullet flips it down
// for a moment with its collider off, so shots at a fallen target miss.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class PaperTarget : public platform::Component {
  PRECINCT_COMPONENT(PaperTarget)
 public:
  static constexpr float kFlipSeconds = 0.15f;
  static constexpr float kDownAngle = -85.0f;

  platform::Ref<platform::Collider> myCollider;
  glm::vec2 ZRange{-0.06f, 0.06f};
  glm::vec2 closeWaitRange{0.4f, 1.0f};
  glm::quat shotRot{1.0f, 0.0f, 0.0f, 0.0f};
  platform::Ref<platform::Object> parent;  // the holder

  void onStart() override;
  void onCollisionEnter(const platform::Collision& collision) override;

  // Flips the target down and up again, as after a hit; a target already down ignores it.
  void ClosePaper();
  bool down() const { return down_; }

 private:
  platform::Routine ClosePaperAnim(glm::quat torotation);
  platform::Routine LerpZPos();
  void setHolderZ(float z);
  bool down_ = false;
};
