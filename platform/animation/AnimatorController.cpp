/*
 * Builds a state machine from names and stores it as indices. The add calls append to the state,
 * parameter and transition vectors, and addTransition turns the names in a definition into
 * positions in those vectors, so states and parameters must exist first. Nothing is removed or
 * reordered afterwards, which keeps the stored indices valid. A transition whose names do not
 * resolve is logged and left out, and the builder calls return the controller so that they can be
 * chained.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/runtime/Log.h"

namespace platform {

AnimatorController& AnimatorController::addState(AnimatorStateDef def) {
  if (stateIndex(def.name) >= 0) {
    log::error("AnimatorController " + name_ + ": state " + def.name + " added twice");
    return *this;
  }
  State s;
  // Worked out before def is moved from on the next line. Under FromClip the clip decides, and a
  // state without a clip does not loop.
  s.loop = def.loop == StateLoop::Loop || (def.loop == StateLoop::FromClip && def.clip && def.clip->loop());
  s.def = std::move(def);
  states_.push_back(std::move(s));
  if (defaultState_ < 0) defaultState_ = 0;
  return *this;
}

AnimatorController& AnimatorController::addState(const std::string& name,
                                                 std::shared_ptr<const AnimationClip> clip, float speed,
                                                 StateLoop loop) {
  return addState(AnimatorStateDef{name, std::move(clip), speed, loop});
}

AnimatorController& AnimatorController::setDefaultState(std::string_view name) {
  const int i = stateIndex(name);
  if (i < 0) {
    log::error("AnimatorController " + name_ + ": no state " + std::string(name) + " to be the default");
  } else {
    defaultState_ = i;
  }
  return *this;
}

AnimatorController& AnimatorController::addParameter(const std::string& name, AnimatorParameterType type,
                                                     float defaultValue) {
  // The first declaration wins. Repeating it with the same type is silent and keeps the old
  // default value, which lets the shorthands below declare their parameter on each call; a
  // different type is logged and ignored as well.
  const int i = parameterIndex(name);
  if (i >= 0) {
    if (parameters_[i].type != type)
      log::error("AnimatorController " + name_ + ": parameter " + name + " redeclared");
    return *this;
  }
  parameters_.push_back({name, type, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::addTransition(AnimatorTransitionDef def) {
  Transition t;
  // -1 means any state but is also what a failed lookup returns, so the check below has to look at
  // def.from again to tell the two apart.
  t.from = def.from.empty() ? -1 : stateIndex(def.from);
  t.to = stateIndex(def.to);
  if ((!def.from.empty() && t.from < 0) || t.to < 0) {
    log::error("AnimatorController " + name_ + ": transition " + def.from + " -> " + def.to +
               " names an unknown state");
    return *this;
  }
  // t stays local until each condition has resolved, so returning from this loop leaves the stored
  // transitions untouched.
  for (const AnimatorCondition& c : def.conditions) {
    const int p = parameterIndex(c.parameter);
    if (p < 0) {
      log::error("AnimatorController " + name_ + ": transition " + def.from + " -> " + def.to +
                 " uses undeclared parameter " + c.parameter);
      return *this;
    }
    t.conditions.push_back({p, c.mode, c.threshold});
  }
  // A transition without conditions needs an exit time, or it would fire every frame.
  t.hasExitTime = def.hasExitTime || def.conditions.empty();
  t.exitTime = def.exitTime;
  t.duration = def.duration < 0.0f ? 0.0f : def.duration;
  t.canTransitionToSelf = def.canTransitionToSelf;
  // Taken before the push, so it is the position the new transition gets: with three already
  // stored, index is 3.
  const int index = static_cast<int>(transitions_.size());
  transitions_.push_back(std::move(t));
  if (transitions_.back().from < 0) {
    anyState_.push_back(index);
  } else {
    states_[transitions_.back().from].transitions.push_back(index);
  }
  return *this;
}

AnimatorController& AnimatorController::addTriggerTransition(const std::string& from, const std::string& to,
                                                             const std::string& trigger, float duration) {
  // Has to come first, because addTransition drops a transition whose parameter is undeclared.
  addParameter(trigger, AnimatorParameterType::Trigger);
  AnimatorTransitionDef def{from, to, {{trigger, ConditionMode::If, 0.0f}}};
  def.duration = duration;
  return addTransition(std::move(def));
}

AnimatorController& AnimatorController::addBoolTransition(const std::string& from, const std::string& to,
                                                          const std::string& param, bool value,
                                                          float duration) {
  addParameter(param, AnimatorParameterType::Bool);
  // The wanted value is expressed by the mode, so the threshold carries no information here.
  AnimatorTransitionDef def{from, to, {{param, value ? ConditionMode::If : ConditionMode::IfNot, 0.0f}}};
  def.duration = duration;
  return addTransition(std::move(def));
}

AnimatorController& AnimatorController::addExitTransition(const std::string& from, const std::string& to,
                                                          float exitTime, float duration) {
  // With no conditions, the exit time set below is the only guard.
  AnimatorTransitionDef def{from, to, {}};
  def.hasExitTime = true;
  def.exitTime = exitTime;
  def.duration = duration;
  return addTransition(std::move(def));
}

int AnimatorController::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].def.name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform
