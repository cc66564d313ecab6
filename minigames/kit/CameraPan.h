#pragma once
// Moves the camera (the object it sits on) and its riders: along local x over a time, centred on a world
// x, to a position, or by a drag step at once. One move at a time: a new one (a drag step too) stops the
// one under way and starts from where the camera stands. Riders move by the camera's own change.
//   pan.panToLocalX(syrupCam, 0.75f);
//   co_await pan.untilStill();
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Tween.h"

struct CameraPanDef {
  std::optional<glm::vec2> localXRange;  // bounds (min, max) of local x for pans and drag steps
  bool clampCentring = false;            // centring on a world x goes past the bounds unless set
  std::vector<platform::Ref<platform::Object>> riders;
  platform::Clock clock = platform::Clock::Scaled;
};

class CameraPan : public platform::Component {
  PRECINCT_COMPONENT(CameraPan)
 public:
  CameraPanDef def;

  CameraPan() = default;
  explicit CameraPan(CameraPanDef d) : def(std::move(d)) {}

  void panToLocalX(float x, float seconds);
  void centreOnX(float worldX, float seconds);
  void moveTo(const glm::vec3& worldPosition, float seconds);
  void panBy(float localDx);  // at once, within the bounds
  void stop();

  bool panning() const;
  // `co_await pan.untilStill();` waits until no move is under way (also one that replaced the first).
  platform::WaitAwaiter untilStill();

 private:
  enum class Space { Local, World };
  platform::Routine glide(glm::vec3 to, float seconds, Space space);
  void place(const glm::vec3& to, Space space);  // moves the camera and its riders by the change
  float clampLocalX(float x) const;

  platform::RoutineHandle move_;
};
