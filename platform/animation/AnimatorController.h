#pragma once
// A state machine of clips: named states, parameters (triggers, bools, floats, ints) and transitions
// guarded by conditions and an optional exit time. Built once, then shared read-only between
// animators (shared_ptr<const AnimatorController>). Add states before the transitions that use them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class ConditionMode {
  If,        // trigger set / bool true
  IfNot,     // bool false
  Greater,   // float or int above threshold
  Less,      // float or int below threshold
  Equals,    // int equal to threshold
  NotEqual,  // int not equal to threshold
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

enum class StateLoop { FromClip, Loop, Once };

struct AnimatorStateDef {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: an empty state that only waits
  float speed = 1.0f;
  StateLoop loop = StateLoop::FromClip;
};

struct AnimatorTransitionDef {
  std::string from;  // "" = from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalized time of the source state (1 = end of its first pass)
  float duration = 0.0f;             // cross-fade seconds; 0 switches at once
  bool canTransitionToSelf = false;  // any-state transitions only
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "") : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // The first state added is the default until setDefaultState.
  AnimatorController& addState(AnimatorStateDef state);
  AnimatorController& addState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                               float speed = 1.0f, StateLoop loop = StateLoop::FromClip);
  AnimatorController& setDefaultState(std::string_view name);
  AnimatorController& addParameter(const std::string& name, AnimatorParameterType type,
                                   float defaultValue = 0.0f);
  // Unknown states or undeclared parameters are logged and the transition dropped.
  AnimatorController& addTransition(AnimatorTransitionDef transition);
  // Shorthands that declare their parameter when needed.
  AnimatorController& addTriggerTransition(const std::string& from, const std::string& to,
                                           const std::string& trigger, float duration = 0.0f);
  AnimatorController& addBoolTransition(const std::string& from, const std::string& to,
                                        const std::string& param, bool value, float duration = 0.0f);
  // Leave when the state has played to exitTime (normalized), with no condition.
  AnimatorController& addExitTransition(const std::string& from, const std::string& to, float exitTime = 1.0f,
                                        float duration = 0.0f);

  struct State {
    AnimatorStateDef def;
    bool loop = false;
    std::vector<int> transitions;  // indices into transitions(), in the order added
  };
  struct Condition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    int from = -1;  // -1 = any state
    int to = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
  };

  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;
  int defaultState() const { return defaultState_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  const std::vector<int>& anyStateTransitions() const { return anyState_; }

 private:
  std::string name_;
  std::vector<State> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<Transition> transitions_;
  std::vector<int> anyState_;
  int defaultState_ = -1;
};

}  // namespace platform
