#pragma once
// Plays an AnimatorController on its object: one current state, parameters, transitions with an
// optional cross-fade. Steps in onLateUpdate (after routines, so a clip's pose wins over a routine's
// for the properties it animates; components' own onLateUpdate may still adjust it afterwards).
//
// - Deactivating the object stops the animator; reactivating it restarts at the default state with
//   the parameters at their defaults (a play() made while inactive is honoured instead of the default).
// - play() always restarts the state, even if it is the current one.
// - A cross-fade blends position / rotation (slerp) / scale / float / colour tracks that both states
//   animate; tracks of only one state follow that state; active flags and events follow the new state.
//   No transition is taken while a cross-fade runs (triggers wait for its end).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/animation/AnimatedProperties.h"
#include "platform/animation/AnimatorController.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace platform {

enum class AnimatorUpdateMode { Scaled, Unscaled };

class Animator : public Component {
  PRECINCT_COMPONENT(Animator)
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller)
      : controller_(std::move(controller)) {
    buildBindings();
  }

  // Swapping restarts at the new controller's default state with its default parameters.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  void play(std::string_view state, float normalizedTime = 0.0f);
  void crossFade(std::string_view state, float durationSeconds);

  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;

  // "" without a controller.
  const std::string& getCurrentStateName() const;
  bool isInState(std::string_view name) const { return getCurrentStateName() == name; }
  // Seconds since the current state began, times its speed / the clip length (not wrapped: 2.5 is
  // halfway through the third pass). An empty or zero-length state reads 1.
  float normalizedTime() const;
  float stateTime() const { return time_; }
  bool isInTransition() const { return fading_; }

  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  // One step of dt seconds: time, events, transitions, pose. The engine calls it from onLateUpdate.
  void update(float dt);
  // Looks the clip targets up again (after objects below were added or renamed).
  void rebind();

  void onEnable() override;
  void onDisable() override;
  void onLateUpdate() override;

 private:
  struct Binding {
    TrackKind kind = TrackKind::Position;  // Euler tracks bind as Rotation
    std::string path, component, property;
    Ref<Object> target;
    Ref<Component> owner;  // Float / Colour
    const FloatSetter* floatSetter = nullptr;
    const ColourSetter* colourSetter = nullptr;
    Animatable* animatable = nullptr;
    bool missingLogged = false;
  };

  void buildBindings();
  bool resolve(Binding& b);
  void restart(int state, float normalizedTime);
  void enter(int state, float normalizedTime, float fadeDuration);
  int parameter(std::string_view name, const char* what) const;
  bool conditionsHold(const AnimatorController::Transition& t) const;
  bool tryTransitions();
  void sample(int state, float time, std::vector<glm::vec4>& values, std::vector<uint8_t>& has) const;
  void apply();
  float stateLength(int state) const;
  bool stateLoops(int state) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> params_;
  int state_ = -1;
  float time_ = 0.0f;
  bool freshState_ = false;  // events at the state's start time are still due
  bool fading_ = false;
  int fromState_ = -1;
  float fromTime_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  float fadeDuration_ = 0.0f;
  int pendingPlay_ = -1;
  float pendingTime_ = 0.0f;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Scaled;

  std::vector<Binding> bindings_;
  std::vector<std::vector<int>> trackBindings_;  // per state, per track: index into bindings_
  std::vector<glm::vec4> values_, fromValues_;
  std::vector<uint8_t> has_, fromHas_;
};

}  // namespace platform
