/*
 * Runs the state machine of an AnimatorController and writes the resulting pose to objects.
 * buildBindings gives each distinct animated property one slot shared by all states, so two states
 * can be blended slot by slot; rebind then connects the slots to objects and components. States
 * start through enter, and a state_ of -1 means nothing plays. Each update advances time, fires
 * events, tests transitions and applies the pose, in that order, and stops early if an event
 * changed the state or controller.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace platform {

namespace {

// getCurrentStateName returns a reference, so its fallback must outlive the call.
const std::string kNoState;

// Sampling turns Euler tracks into quaternions, so both kinds can share one slot. With separate
// slots, fading from one kind to the other would write the same rotation twice instead of blending
// it.
TrackKind bindingKind(TrackKind k) { return k == TrackKind::Euler ? TrackKind::Rotation : k; }

glm::quat toQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

// Walks one name at a time: "Arm/Hand" looks up Arm, then Hand below it. An empty path gives the
// root itself, and a missing child ends the walk with null.
Object* findPath(Object& root, std::string_view path) {
  Object* o = &root;
  while (o && !path.empty()) {
    const size_t slash = path.find('/');
    o = o->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return o;
}

}  // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // A pending index refers to the old controller's states and means nothing in the new one.
  pendingPlay_ = -1;
  buildBindings();
  // While inactive, only the bindings are rebuilt; onEnable does the lookup and the start.
  if (created() && isActiveAndEnabled()) {
    rebind();
    restart(controller_ ? controller_->defaultState() : -1, 0.0f);
  }
}

void Animator::buildBindings() {
  bindings_.clear();
  trackBindings_.clear();
  params_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) params_.push_back(p.defaultValue);
  for (const AnimatorController::State& s : controller_->states()) {
    // A state without a clip still gets an empty entry, so that trackBindings_ can be indexed by
    // state.
    std::vector<int>& map = trackBindings_.emplace_back();
    if (!s.def.clip) continue;
    for (const AnimationTrack& t : s.def.clip->tracks()) {
      const TrackKind kind = bindingKind(t.kind);
      int found = -1;
      for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        // Two tracks share a slot only if kind, path, component and property all match. If an idle
        // and a walk clip both move "Arm", their position tracks get the same index.
        if (b.kind == kind && b.path == t.path && b.component == t.component && b.property == t.property) {
          found = static_cast<int>(i);
          break;
        }
      }
      if (found < 0) {
        found = static_cast<int>(bindings_.size());
        Binding b;
        b.kind = kind;
        b.path = t.path;
        b.component = t.component;
        b.property = t.property;
        bindings_.push_back(std::move(b));
      }
      map.push_back(found);
    }
  }
  // One entry per slot, so sample can write by index without resizing.
  values_.assign(bindings_.size(), glm::vec4(0.0f));
  fromValues_.assign(bindings_.size(), glm::vec4(0.0f));
  has_.assign(bindings_.size(), 0);
  fromHas_.assign(bindings_.size(), 0);
}

bool Animator::resolve(Binding& b) {
  // Everything found earlier is overwritten or cleared first, because rebind calls this repeatedly
  // on the same binding.
  b.target = Ref<Object>(findPath(object(), b.path));
  b.owner.reset();
  b.floatSetter = nullptr;
  b.colourSetter = nullptr;
  b.animatable = nullptr;
  Object* target = b.target.get();
  if (target && (b.kind == TrackKind::Float || b.kind == TrackKind::Colour)) {
    for (const auto& c : target->components()) {
      if (!b.component.empty() && b.component != c->typeName()) continue;
      if (b.kind == TrackKind::Float) {
        b.floatSetter = AnimatedProperties::findFloat(c->typeName(), b.property);
      } else {
        b.colourSetter = AnimatedProperties::findColour(c->typeName(), b.property);
      }
      // Registered setters take precedence. An Animatable is accepted by its type alone, without
      // asking here whether it has the property.
      if (!b.floatSetter && !b.colourSetter) b.animatable = dynamic_cast<Animatable*>(c.get());
      if (b.floatSetter || b.colourSetter || b.animatable) {
        b.owner = Ref<Component>(c.get());
        break;
      }
    }
    // The object exists but no component accepted the property, which counts as not found.
    // b.target stays set, and apply skips the slot because it has no owner.
    if (!b.owner) target = nullptr;
  }
  // Warns once per binding, however often rebind runs; buildBindings creates new bindings and so
  // starts afresh.
  if (!target && !b.missingLogged) {
    b.missingLogged = true;
    log::warning(EngineLogItem::AnimatorNothingToAnimate,
                 "Animator on " + object().name() + ": nothing to animate at \"" + b.path + "\"" +
                     (b.property.empty() ? std::string() : " for " + b.component + "." + b.property));
  }
  return target != nullptr;
}

void Animator::rebind() {
  for (Binding& b : bindings_) resolve(b);
}

// Puts every parameter, triggers included, back to its default. A negative state leaves the
// animator idle.
void Animator::restart(int state, float normalizedTime) {
  if (controller_) {
    for (size_t i = 0; i < params_.size(); ++i) params_[i] = controller_->parameters()[i].defaultValue;
  }
  fading_ = false;
  state_ = -1;
  if (state >= 0) enter(state, normalizedTime, 0.0f);
}

void Animator::enter(int state, float normalizedTime, float fadeDuration) {
  // The outgoing state has to be saved before state_ and time_ are overwritten. Entering a state
  // during a fade drops the older source: the current state becomes the one to fade from.
  if (fadeDuration > 0.0f && state_ >= 0) {
    fromState_ = state_;
    fromTime_ = time_;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = fadeDuration;
    fading_ = true;
  } else {
    fading_ = false;
  }
  state_ = state;
  // Turns a fraction of the clip into seconds: 0.5 of a 4 second clip starts at 2. A state without
  // a clip starts at 0.
  time_ = normalizedTime * stateLength(state);
  // Makes the next update include events exactly at the starting time.
  freshState_ = true;
}

void Animator::onEnable() {
  if (controller_ && trackBindings_.empty()) buildBindings();
  // Objects may have changed while this was disabled, so targets are looked up on each enable.
  rebind();
  const int state = pendingPlay_ >= 0 ? pendingPlay_ : (controller_ ? controller_->defaultState() : -1);
  // Since restart resets the parameters, values set while inactive do not survive enabling. The
  // pending request is cleared only after it has been read here.
  restart(state, pendingPlay_ >= 0 ? pendingTime_ : 0.0f);
  pendingPlay_ = -1;
}

void Animator::onDisable() {
  fading_ = false;
  // Makes update return at once and also tells update and apply, if they are running, that there
  // is no state left to read.
  state_ = -1;
}

void Animator::onLateUpdate() {
  const Time& t = world().time();
  update(updateMode_ == AnimatorUpdateMode::Unscaled ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::play(std::string_view name, float normalizedTime) {
  const int s = controller_ ? controller_->stateIndex(name) : -1;
  if (s < 0) {
    log::warning(EngineLogItem::AnimatorNoState,
                 "Animator on " + object().name() + ": no state " + std::string(name));
    return;
  }
  // Only the latest request made while inactive is kept, and onEnable starts it.
  if (!isActiveAndEnabled()) {
    pendingPlay_ = s;
    pendingTime_ = normalizedTime;
    return;
  }
  enter(s, normalizedTime, 0.0f);
}

void Animator::crossFade(std::string_view name, float durationSeconds) {
  const int s = controller_ ? controller_->stateIndex(name) : -1;
  if (s < 0) {
    log::warning(EngineLogItem::AnimatorNoState,
                 "Animator on " + object().name() + ": no state " + std::string(name));
    return;
  }
  // There is no running state to fade from while inactive, so the duration is dropped and the
  // state will start outright.
  if (!isActiveAndEnabled()) {
    pendingPlay_ = s;
    pendingTime_ = 0.0f;
    return;
  }
  enter(s, 0.0f, durationSeconds);
}

// The text in what only words the warning; the parameter's declared type is not compared. All
// types share the float storage in params_, and on an unknown name setters do nothing while
// getters return zero or false.
int Animator::parameter(std::string_view name, const char* what) const {
  const int p = controller_ ? controller_->parameterIndex(name) : -1;
  if (p < 0) {
    log::warning(EngineLogItem::AnimatorNoParameter,
                 "Animator on " + object().name() + ": no " + what + " parameter " + std::string(name));
  }
  return p;
}

void Animator::setTrigger(std::string_view name) {
  // Stays set until a transition that tests it is taken, resetTrigger clears it or a restart
  // resets it.
  if (int p = parameter(name, "trigger"); p >= 0) params_[p] = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
  if (int p = parameter(name, "trigger"); p >= 0) params_[p] = 0.0f;
}
void Animator::setBool(std::string_view name, bool value) {
  if (int p = parameter(name, "bool"); p >= 0) params_[p] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
  const int p = parameter(name, "bool");
  return p >= 0 && params_[p] != 0.0f;
}
void Animator::setFloat(std::string_view name, float value) {
  if (int p = parameter(name, "float"); p >= 0) params_[p] = value;
}
float Animator::getFloat(std::string_view name) const {
  const int p = parameter(name, "float");
  return p >= 0 ? params_[p] : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
  // Floats hold whole numbers exactly up to 16,777,216; larger values may be rounded.
  if (int p = parameter(name, "int"); p >= 0) params_[p] = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
  const int p = parameter(name, "int");
  return p >= 0 ? static_cast<int>(params_[p]) : 0;
}

const std::string& Animator::getCurrentStateName() const {
  if (!controller_ || state_ < 0) return kNoState;
  return controller_->states()[state_].def.name;
}

// Needs a controller and a valid state index, which callers check first.
float Animator::stateLength(int state) const {
  const auto& clip = controller_->states()[state].def.clip;
  return clip ? clip->length() : 0.0f;
}

// The state's own flag decides, not the clip's, which is why update passes it to fireEvents
// explicitly.
bool Animator::stateLoops(int state) const { return controller_->states()[state].loop; }

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0.0f;
  const float len = stateLength(state_);
  return len > 0.0f ? time_ / len : 1.0f;
}

bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
  // Time is not wrapped, so an exit time of 0.75 on a 4 second clip holds from second 3 onwards,
  // through later passes too. The conditions below must all hold as well; with none, the exit time
  // alone decides.
  if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
  for (const AnimatorController::Condition& c : t.conditions) {
    const float v = params_[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0.0f;
        break;
      case ConditionMode::IfNot:
        ok = v == 0.0f;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::tryTransitions() {
  const auto& all = controller_->transitions();
  auto take = [&](int index) {
    const AnimatorController::Transition& t = all[index];
    // Only the triggers of the transition being taken are consumed; others stay set for a later
    // update.
    for (const AnimatorController::Condition& c : t.conditions) {
      if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
        params_[c.parameter] = 0;
    }
    enter(t.to, 0.0f, t.duration);
  };
  // Any-state transitions go before the state's own, and within each list the first that holds
  // wins, so list order is priority. At most one is taken per call.
  for (int index : controller_->anyStateTransitions()) {
    const auto& t = all[index];
    // Without the self check, a bool that stays true would re-enter the same state on every
    // update.
    if ((t.to != state_ || t.canTransitionToSelf) && conditionsHold(t)) {
      take(index);
      return true;
    }
  }
  for (int index : controller_->states()[state_].transitions) {
    if (conditionsHold(all[index])) {
      take(index);
      return true;
    }
  }
  return false;
}

void Animator::update(float dt) {
  if (!controller_ || state_ < 0) return;
  // Held so an event that swaps the controller cannot free the states read below.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const auto& states = keep->states();
  const float step = dt * speed_;

  const float from = time_;
  // Both speeds multiply: dt 0.02 at animator speed 2 and state speed 0.5 advances 0.02 seconds.
  // The sum is left unwrapped for fireEvents and exit times.
  time_ += step * states[state_].def.speed;
  if (const auto& clip = states[state_].def.clip) {
    const int before = state_;
    clip->fireEvents(from, time_, freshState_, stateLoops(state_), object());
    freshState_ = false;
    // An event switched state or controller, or deactivated us: that wins over this step.
    if (state_ != before || controller_ != keep || !isActiveAndEnabled()) return;
  }
  freshState_ = false;

  if (fading_) {
    fromTime_ += step * states[fromState_].def.speed;
    // Counts plain dt, so neither speed setting stretches or shortens a fade.
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_ - 1e-5f) fading_ = false;  // summed frame times fall a hair short
  }
  // Runs before apply, so a newly entered state already shapes this update's pose. If it fades in,
  // its weight starts at 0 and the old pose still shows.
  if (!fading_) tryTransitions();
  apply();
}

void Animator::sample(int state, float time, std::vector<glm::vec4>& values,
                      std::vector<uint8_t>& has) const {
  // Only slots marked in has are valid afterwards; the others may keep values from an earlier
  // sample.
  std::fill(has.begin(), has.end(), 0);
  const auto& clip = controller_->states()[state].def.clip;
  if (!clip) return;
  const bool loop = stateLoops(state);
  const float len = clip->length();
  float t = time;
  if (len <= 0.0f) {
    t = 0.0f;
  } else if (loop) {
    t = std::fmod(time, len);
    if (t < 0.0f) t += len;
  } else {
    t = std::clamp(time, 0.0f, len);
  }
  const auto& tracks = clip->tracks();
  const std::vector<int>& map = trackBindings_[state];
  for (size_t i = 0; i < tracks.size(); ++i) {
    // map runs parallel to the clip's tracks, so the clip must not gain tracks after
    // buildBindings. If two tracks share a slot, the later one wins.
    values[map[i]] = tracks[i].sample(t);
    has[map[i]] = 1;
  }
}

void Animator::apply() {
  sample(state_, time_, values_, has_);
  float w = 1.0f;
  if (fading_) {
    sample(fromState_, fromTime_, fromValues_, fromHas_);
    // The weight of the new state: 0.125 seconds into a 0.5 second fade gives 0.25.
    w = fadeDuration_ > 0.0f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
  }
  // Active flags last: switching our own object off ends this animator's work for the frame.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
      Binding& b = bindings_[i];
      if ((b.kind == TrackKind::Active) != (pass == 1)) continue;
      const bool mine = has_[i] != 0;
      const bool theirs = fading_ && fromHas_[i] != 0;
      if (!mine && !theirs) continue;
      // A slot animated by only one of the two states takes that value at full strength, with no
      // blending.
      glm::vec4 v = mine ? values_[i] : fromValues_[i];
      if (mine && theirs && b.kind != TrackKind::Active) {
        if (b.kind == TrackKind::Rotation) {
          // Slerp keeps the result a unit quaternion, which a plain component mix would not.
          const glm::quat q = slerp(toQuat(fromValues_[i]), toQuat(values_[i]), w);
          v = {q.x, q.y, q.z, q.w};
        } else {
          v = glm::mix(fromValues_[i], values_[i], w);
        }
      }
      Object* target = b.target.get();
      if (!target) continue;
      Transform& tr = target->transform();
      switch (b.kind) {
        case TrackKind::Position:
          tr.setLocalPosition(glm::vec3(v));
          break;
        case TrackKind::Scale:
          tr.setLocalScale(glm::vec3(v));
          break;
        case TrackKind::Rotation:
        // bindingKind leaves no Euler slots, so this label only completes the switch.
        case TrackKind::Euler:
          tr.setLocalRotation(toQuat(v));
          break;
        case TrackKind::Active: {
          const bool on = v.x > 0.5f;
          // Compared first, so an unchanged flag does not call setActive every frame.
          if (target->activeSelf() != on) target->setActive(on);
          if (!isActiveAndEnabled()) return;
          break;
        }
        case TrackKind::Float:
        case TrackKind::Colour: {
          Component* owner = b.owner.get();
          if (!owner) break;
          // Same precedence as in resolve, which leaves at most one of the three set.
          if (b.floatSetter) {
            (*b.floatSetter)(*owner, v.x);
          } else if (b.colourSetter) {
            (*b.colourSetter)(*owner, v);
          } else if (b.animatable) {
            if (b.kind == TrackKind::Float) {
              b.animatable->setAnimatedFloat(b.property, v.x);
            } else {
              b.animatable->setAnimatedColour(b.property, v);
            }
          }
          break;
        }
      }
    }
  }
}

}  // namespace platform
