#pragma once
// Gives the animator on its object one of several controllers, drawn once: crowd people that move
// differently.
#include <memory>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/runtime/Component.h"
#include "scene/RandomPick.h"

class RandomAnimatorController : public platform::Component {
  PRECINCT_COMPONENT(RandomAnimatorController)
 public:
  std::vector<std::shared_ptr<const platform::AnimatorController>> runtimeAnimatorControllers;

  void onStart() override;

 private:
  sceneutil::RandomPick pick_;
};
