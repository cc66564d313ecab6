/*
 * Builds animation tracks, samples them at a given time and calls the events that a span of play
 * time passes. The typed helpers each fill an AnimationTrack and hand it to addTrack, which sorts
 * the rotation and flag keys and extends the keyed length; the searches in sample depend on that
 * sorting. Events live in their own time-ordered list and do not lengthen the clip. Play time
 * arrives unwrapped: localTime folds it into the clip, while fireEvents lays the events out along
 * it, pass by pass.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Transform.h"

namespace platform {

namespace {

// Packs the parts as x, y, z, w, the order toQuat in Animator.cpp unpacks. The glm::quat
// constructor takes w first, so both conversions have to change together.
glm::vec4 toVec4(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

// How many loop passes one update may fire events for; a stalled frame does not replay a clip 1000 times.
constexpr int kMaxPassesPerUpdate = 8;

}  // namespace

// Takes t as it is, without wrapping or clamping to the clip, so callers fold play time first.
glm::vec4 AnimationTrack::sample(float t) const {
  switch (kind) {
    case TrackKind::Position:
    case TrackKind::Scale:
      return {curves[0].evaluate(t), curves[1].evaluate(t), curves[2].evaluate(t), 0.0f};
    case TrackKind::Euler:
      // The angles are interpolated before the conversion, so straight keys from 0 to 360 degrees
      // pass through 180 and make a full turn. As quaternions, both ends would be the same
      // orientation.
      return toVec4(eulerToQuat({curves[0].evaluate(t), curves[1].evaluate(t), curves[2].evaluate(t)}));
    case TrackKind::Rotation: {
      if (rotations.empty()) return {0, 0, 0, 1};
      // The negated test also sends NaN to the first key. Past the next line, t lies strictly
      // between the first and last keys, so the search below has a key on each side.
      if (!(t > rotations.front().time)) return toVec4(rotations.front().rotation);
      if (t >= rotations.back().time) return toVec4(rotations.back().rotation);
      // Finds the first key later than t, so a.time <= t < b.time and the division cannot be by
      // zero, even with duplicate times. With keys at 1 and 3, t = 1.5 gives a slerp factor of
      // 0.25.
      auto it = std::upper_bound(rotations.begin(), rotations.end(), t,
                                 [](float x, const QuatKey& k) { return x < k.time; });
      const QuatKey& b = *it;
      const QuatKey& a = *(it - 1);
      return toVec4(slerp(a.rotation, b.rotation, (t - a.time) / (b.time - a.time)));
    }
    case TrackKind::Active: {
      if (active.empty()) return {1, 0, 0, 0};
      // The last key at or before t decides: with true at 0 and false at 2, t = 2 already reads
      // false. Before the first key, the first key's value applies.
      auto it = std::upper_bound(active.begin(), active.end(), t,
                                 [](float x, const BoolKey& k) { return x < k.time; });
      const BoolKey& k = it == active.begin() ? active.front() : *(it - 1);
      return {k.value ? 1.0f : 0.0f, 0, 0, 0};
    }
    case TrackKind::Float:
      return {curves[0].evaluate(t), 0, 0, 0};
    case TrackKind::Colour:
      return {curves[0].evaluate(t), curves[1].evaluate(t), curves[2].evaluate(t), curves[3].evaluate(t)};
  }
  return {};
}

// Starts from 0, so a track keyed only at negative times still reports 0 and not a negative
// length.
float AnimationTrack::endTime() const {
  float end = 0.0f;
  for (const AnimationCurve& c : curves) end = std::max(end, c.endTime());
  if (!rotations.empty()) end = std::max(end, rotations.back().time);
  if (!active.empty()) end = std::max(end, active.back().time);
  return end;
}

void AnimationClip::keyed(const AnimationTrack& t) { keyedLength_ = std::max(keyedLength_, t.endTime()); }

AnimationClip& AnimationClip::addTrack(AnimationTrack track) {
  // Curves need no sorting here because addKey keeps them in order. std::sort is not stable, so
  // keys that share a time have no guaranteed order.
  std::sort(track.rotations.begin(), track.rotations.end(),
            [](const QuatKey& a, const QuatKey& b) { return a.time < b.time; });
  std::sort(track.active.begin(), track.active.end(),
            [](const BoolKey& a, const BoolKey& b) { return a.time < b.time; });
  // Measured before the move on the next line takes the keys out of the track.
  keyed(track);
  tracks_.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::vectorTrack(TrackKind kind, const std::string& path,
                                          std::initializer_list<TimedValue<glm::vec3>> keys, bool smooth) {
  AnimationTrack t;
  t.kind = kind;
  t.path = path;
  // Splits the vectors into one curve per axis. Tangents come after all the keys, since each slope
  // is computed from neighbouring keys.
  for (int axis = 0; axis < 3; ++axis) {
    for (const auto& k : keys) t.curves[axis].addKey(k.time, k.value[axis]);
    if (smooth) {
      t.curves[axis].smoothTangents();
    } else {
      t.curves[axis].linearTangents();
    }
  }
  return addTrack(std::move(t));
}

AnimationClip& AnimationClip::position(const std::string& path,
                                       std::initializer_list<TimedValue<glm::vec3>> keys, bool smooth) {
  return vectorTrack(TrackKind::Position, path, keys, smooth);
}

AnimationClip& AnimationClip::scale(const std::string& path,
                                    std::initializer_list<TimedValue<glm::vec3>> keys, bool smooth) {
  return vectorTrack(TrackKind::Scale, path, keys, smooth);
}

AnimationClip& AnimationClip::euler(const std::string& path,
                                    std::initializer_list<TimedValue<glm::vec3>> keys, bool smooth) {
  return vectorTrack(TrackKind::Euler, path, keys, smooth);
}

AnimationClip& AnimationClip::rotation(const std::string& path, std::initializer_list<QuatKey> keys) {
  AnimationTrack t;
  t.kind = TrackKind::Rotation;
  t.path = path;
  t.rotations.assign(keys.begin(), keys.end());
  return addTrack(std::move(t));
}

AnimationClip& AnimationClip::active(const std::string& path, std::initializer_list<BoolKey> keys) {
  AnimationTrack t;
  t.kind = TrackKind::Active;
  t.path = path;
  t.active.assign(keys.begin(), keys.end());
  return addTrack(std::move(t));
}

AnimationClip& AnimationClip::floatProperty(const std::string& path, const std::string& component,
                                            const std::string& property, AnimationCurve curve) {
  AnimationTrack t;
  t.kind = TrackKind::Float;
  t.path = path;
  t.component = component;
  t.property = property;
  // The curve keeps the tangents the caller gave it, unlike the vector and colour helpers, which
  // compute their own.
  t.curves[0] = std::move(curve);
  return addTrack(std::move(t));
}

AnimationClip& AnimationClip::colourProperty(const std::string& path, const std::string& component,
                                             const std::string& property,
                                             std::initializer_list<TimedValue<glm::vec4>> keys) {
  AnimationTrack t;
  t.kind = TrackKind::Colour;
  t.path = path;
  t.component = component;
  t.property = property;
  for (int ch = 0; ch < 4; ++ch) {
    for (const auto& k : keys) t.curves[ch].addKey(k.time, k.value[ch]);
    t.curves[ch].linearTangents();
  }
  return addTrack(std::move(t));
}

void AnimationClip::addEvent(float time, std::string name, std::function<void(Object&)> callback) {
  AnimationEvent e{time, std::move(name), std::move(callback)};
  // upper_bound places a new event after those with the same time, so simultaneous events fire in
  // the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& ev) { return t < ev.time; });
  events_.insert(it, std::move(e));
}

float AnimationClip::localTime(float time) const {
  const float len = length();
  if (len <= 0.0f) return 0.0f;
  if (!loop_) return std::clamp(time, 0.0f, len);
  // fmod keeps the sign of its first argument: with length 2, a time of -0.5 stays -0.5 and the
  // next line lifts it to 1.5. A time of exactly 2 wraps to 0.
  const float t = std::fmod(time, len);
  return t < 0.0f ? t + len : t;
}

void AnimationClip::fireEvents(float from, float to, bool includeFrom, Object& target) const {
  fireEvents(from, to, includeFrom, loop_, target);
}

void AnimationClip::fireEvents(float from, float to, bool includeFrom, bool loop, Object& target) const {
  // Time running backwards fires nothing.
  if (events_.empty() || to < from) return;
  const float len = length();
  // The window is open at its start, so an event on the boundary of two updates fires only in the
  // earlier one. includeFrom closes it for the first step, which would otherwise miss an event at
  // the starting time.
  auto inWindow = [&](float t) { return (t > from || (includeFrom && t == from)) && t <= to; };
  if (!loop || len <= 0.0f) {
    for (const AnimationEvent& e : events_) {
      if ((len <= 0.0f || e.time <= len) && inWindow(e.time) && e.callback) e.callback(target);
    }
    return;
  }
  // With length 2, going from 1.5 to 4.5 covers passes 0 to 2. An event at 0.5 is tried at 0.5,
  // 2.5 and 4.5, and fires for the last two.
  const int firstPass = static_cast<int>(std::floor(from / len));
  const int lastPass = std::min(static_cast<int>(std::floor(to / len)), firstPass + kMaxPassesPerUpdate);
  for (int pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& e : events_) {
      if (e.time > len) continue;
      // An event at the clip's end belongs to the pass it closes, not to the next one's start.
      const float t = e.time + static_cast<float>(pass) * len;
      if (inWindow(t) && e.callback) e.callback(target);
    }
  }
}

}  // namespace platform
