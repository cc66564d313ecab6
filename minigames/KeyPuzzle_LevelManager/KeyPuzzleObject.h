#pragma once
// A key: a bar in the maze that a tap slides to `targetPos` (local) in 0.5 s, once, while the level plays.
// A locked key (`isActive` false) waits for the key before it in its chain (`keyAfter` of that one).
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class KeyPuzzleObject : public platform::Component {
  PRECINCT_COMPONENT(KeyPuzzleObject)
 public:
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr int kVibrationMs = 75;

  platform::Ref<KeyPuzzleObject> keyAfter;
  glm::vec3 targetPos{0.0f};
  bool done = false;
  bool isActive = true;
  platform::Ref<platform::Object> lockIcon;  // shown while locked

  void onStart() override { showLock(); }
  void onPointerDown(const platform::PointerEvent& e) override;

  // What a tap does; nothing when moved already, locked, or the level is not playing.
  void OnPressed();
  void unlock();

 private:
  void showLock();
  platform::Routine MoveItem();
};
