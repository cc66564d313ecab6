#pragma once
// Small helpers the UI effects share: clamped interpolation, frame times, the screen-axis angle and a
// routine handle that a copied component does not inherit.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace uifx {

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};       // fully transparent
inline constexpr glm::vec4 kWhiteClear{1.0f, 1.0f, 1.0f, 0.0f};  // white at opacity 0

inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
// Progress of t through a phase of length len; a phase of no length is over at once.
inline float progress(float t, float len) { return len > 0.0f ? t / len : 1.0f; }
inline float lerp(float a, float b, float x) { return a + (b - a) * clamp01(x); }
inline glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float x) { return a + (b - a) * clamp01(x); }
inline glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float x) { return a + (b - a) * clamp01(x); }

float frameTime(const platform::Component& c);          // scaled
float unscaledFrameTime(const platform::Component& c);  // keeps running at time scale 0

// Rotation about the screen axis only.
void setAngle(platform::Object& o, float degrees);
void turnBy(platform::Object& o, float degrees);
float angleOf(const platform::Object& o);  // signed, in (-180, 180]

// The handle of a routine this component started. Copies start empty: a copied component's routines
// are its own, and stopping the original's from the copy would be wrong.
struct OwnRoutine {
  platform::RoutineHandle handle;
  OwnRoutine() = default;
  OwnRoutine(const OwnRoutine&) {}
  OwnRoutine& operator=(const OwnRoutine&) {
    handle = {};
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(handle); }
};

bool isRunning(const platform::Component& c, const OwnRoutine& r);
// Routines only run on active objects: false, with a log line, when c's object is inactive.
bool canStart(const platform::Component& c);
// Stops the routine in r (harmless when it has finished) and starts routine in its place, if it can.
void restart(platform::Component& c, OwnRoutine& r, platform::Routine routine);
void stop(platform::Component& c, OwnRoutine& r);

}  // namespace uifx
