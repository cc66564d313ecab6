/*
 * Ties a component to its object and, through it, to the world. Routines and named calls are held
 * by the world, with this component passed along as their owner. Scheduling, stopping and
 * cancelling go straight through the object, so they need an attached component; startRoutine and
 * isInvoking check for one first.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

namespace platform {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the world is told, so isActiveAndEnabled already sees the new value during that
  // call. Without an object, only the flag changes.
  enabled_ = enabled;
  if (object_) object_->world().componentEnabledChanged(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
  // The enabled flag is not tested: a disabled component on an active object can still start a
  // routine.
  if (!object_ || destroyed_ || !object_->activeInHierarchy()) {
    // Routines only run on active objects; the frame is released with `routine`.
    return {};
  }
  return world().routines().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }
void Component::stopAllRoutines() { world().routines().stopAllOf(this); }

void Component::invoke(const std::string& name, float delay, std::function<void()> fn) {
  world().scheduledCalls().schedule(this, name, world().time().time, delay, 0.0f, false, std::move(fn));
}

void Component::invokeRepeating(const std::string& name, float delay, float interval,
                                std::function<void()> fn) {
  world().scheduledCalls().schedule(this, name, world().time().time, delay, interval, true, std::move(fn));
}

void Component::cancelInvoke(const std::string& name) { world().scheduledCalls().cancel(this, name); }
void Component::cancelInvoke() { world().scheduledCalls().cancelAll(this); }
bool Component::isInvoking(const std::string& name) const {
  return object_ && object_->world().scheduledCalls().isScheduled(this, name);
}

}  // namespace platform
