/*
 * Helpers that reach through a component to its world and its object's transform, so the effects
 * share one way to read time, turn about z and hold a routine. An effect starts its routine
 * through restart or canStart and ends it through stop, passing the OwnRoutine it keeps.
 */
#include "ui/effects/EffectTools.h"

#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

namespace uifx {

float frameTime(const platform::Component& c) { return c.world().time().deltaTime; }
float unscaledFrameTime(const platform::Component& c) { return c.world().time().unscaledDeltaTime; }

void setAngle(platform::Object& o, float degrees) {
  o.transform().setLocalEulerAngles({0.0f, 0.0f, degrees});
}

void turnBy(platform::Object& o, float degrees) { o.transform().rotate({0.0f, 0.0f, degrees}); }

float angleOf(const platform::Object& o) {
  const float z = o.transform().localEulerAngles().z;
  // Angles past half a turn become negative: 350 gives -10, while 180 stays 180.
  return z > 180.0f ? z - 360.0f : z;
}

bool isRunning(const platform::Component& c, const OwnRoutine& r) {
  // A set handle is no proof of a running routine, since the routine may have finished, so the
  // world is asked too.
  return r.handle && c.world().routines().isRunning(r.handle);
}

bool canStart(const platform::Component& c) {
  if (c.object().activeInHierarchy()) return true;
  platform::log::warning(std::string(c.typeName()) + " on " + c.object().name() +
                         " cannot start while inactive");
  return false;
}

void restart(platform::Component& c, OwnRoutine& r, platform::Routine routine) {
  // Stopping comes before the check: on an inactive object the old routine ends and nothing
  // replaces it.
  if (r.handle) c.stopRoutine(r.handle);
  if (canStart(c)) r.handle = c.startRoutine(std::move(routine));
}

void stop(platform::Component& c, OwnRoutine& r) {
  if (r.handle) c.stopRoutine(r.handle);
}

}  // namespace uifx
