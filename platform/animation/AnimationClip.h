#pragma once
// A keyframed clip: tracks that drive objects below the animated one (path "" = itself,
// "Child/Grandchild" = a descendant by names) and events at times. Clips are plain data, shared
// between animators through shared_ptr<const AnimationClip>.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/animation/AnimationCurve.h"

namespace platform {

class Object;

enum class TrackKind {
  Position,  // local position, curves x y z
  Euler,     // local rotation as Euler degrees, curves x y z
  Rotation,  // local rotation as quaternion keys, slerped
  Scale,     // local scale, curves x y z
  Active,    // the target object's active flag, held from key to key
  Float,     // a named float on a component (see AnimatedProperties.h)
  Colour,    // a named RGBA colour on a component, curves r g b a
};

struct QuatKey {
  float time = 0.0f;
  glm::quat rotation{1, 0, 0, 0};
};

struct BoolKey {
  float time = 0.0f;
  bool value = true;
};

template <class T>
struct TimedValue {
  float time = 0.0f;
  T value{};
};

struct AnimationTrack {
  TrackKind kind = TrackKind::Position;
  std::string path;       // "" = the animated object
  std::string component;  // Float/Colour: component type name; "" = the first that takes the property
  std::string property;   // Float/Colour: the property name
  AnimationCurve curves[4];
  std::vector<QuatKey> rotations;
  std::vector<BoolKey> active;

  // The value at time t: xyz for vectors, xyzw for quaternions, rgba for colours, x for floats and
  // the active flag (1 or 0).
  glm::vec4 sample(float t) const;
  float endTime() const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string name;
  std::function<void(Object&)> callback;  // gets the object that owns the animator
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = "", bool loop = false) : name_(std::move(name)), loop_(loop) {}

  const std::string& name() const { return name_; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // Seconds; the last key's time unless set explicitly.
  float length() const { return length_ >= 0.0f ? length_ : keyedLength_; }
  void setLength(float seconds) { length_ = seconds; }

  // Tracks. The vector helpers interpolate linearly between the keys (smooth = Catmull-Rom slopes).
  // Adding tracks returns the clip, for chaining (references to tracks would not survive the next add).
  AnimationClip& addTrack(AnimationTrack track);
  AnimationClip& position(const std::string& path, std::initializer_list<TimedValue<glm::vec3>> keys,
                          bool smooth = false);
  AnimationClip& scale(const std::string& path, std::initializer_list<TimedValue<glm::vec3>> keys,
                       bool smooth = false);
  AnimationClip& euler(const std::string& path, std::initializer_list<TimedValue<glm::vec3>> keys,
                       bool smooth = false);
  AnimationClip& rotation(const std::string& path, std::initializer_list<QuatKey> keys);
  AnimationClip& active(const std::string& path, std::initializer_list<BoolKey> keys);
  AnimationClip& floatProperty(const std::string& path, const std::string& component,
                               const std::string& property, AnimationCurve curve);
  AnimationClip& colourProperty(const std::string& path, const std::string& component,
                                const std::string& property,
                                std::initializer_list<TimedValue<glm::vec4>> keys);
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  void addEvent(float time, std::string name, std::function<void(Object&)> callback);
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Where a clip played for `time` seconds stands: wrapped when looping, held at the end otherwise.
  float localTime(float time) const;
  // Calls the events passed while the play time went from `from` to `to` (seconds since the clip
  // started, not wrapped): each event once per pass, an event at `from` only when includeFrom.
  void fireEvents(float from, float to, bool includeFrom, Object& target) const;
  void fireEvents(float from, float to, bool includeFrom, bool loop, Object& target) const;

 private:
  AnimationClip& vectorTrack(TrackKind kind, const std::string& path,
                             std::initializer_list<TimedValue<glm::vec3>> keys, bool smooth);
  void keyed(const AnimationTrack& t);

  std::string name_;
  bool loop_ = false;
  float length_ = -1.0f;
  float keyedLength_ = 0.0f;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace platform
