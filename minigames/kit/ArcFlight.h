#pragma once
// A flight along a parabolic arc, for a routine to await:
//   co_await arcFlight(paper.transform(), {.to = middle, .seconds = 0.4f, .height = 0.02f,
//                                          .toRotation = glm::quat(1, 0, 0, 0)});
// With progress k (the tween's, clamped): x and z go straight from the start to `to`; y goes straight too,
// plus 4 × height × k × (1 − k), so the apex stands `height` above the middle of the line. The flight ends
// exactly at `to` (and `toRotation`, `toScale`). A flight whose object is destroyed stops moving it.
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Tween.h"

enum class TurnBlend {
  Slerp,             // from the start rotation, even speed
  Nlerp,             // from the start rotation, normalised straight blend
  NlerpFromCurrent,  // each frame from the rotation it has now: fast at first, settling at the end
};

struct ArcFlightDef {
  glm::vec3 to{0.0f};
  float seconds = 0.4f;
  float height = 0.0f;  // apex above the straight line; 0 flies straight
  std::optional<glm::quat> toRotation;
  std::optional<glm::vec3> toScale;  // local scale
  bool local = false;                // `to`, `from` and the rotations are in the parent's space
  TurnBlend turn = TurnBlend::Slerp;
  std::optional<glm::vec3> from;  // start position; default: where the object is
  std::optional<glm::quat> fromRotation;
  platform::Clock clock = platform::Clock::Scaled;
  // Fly to this object as it is each frame (it may move), `to` then being an offset from it in world
  // space; a flight whose target object is gone ends where it is heading at that moment.
  platform::Ref<platform::Object> toObject;
};

platform::Routine arcFlight(platform::Transform& transform, ArcFlightDef def);

// The arc's point at progress k in [0, 1].
glm::vec3 arcPoint(const glm::vec3& from, const glm::vec3& to, float height, float k);
