/*
 * Draws an index into the controller list when the object starts and hands that entry to the
 * animator. The draw comes first, so it happens even without an animator.
 */
#include "scene/RandomAnimatorController.h"

#include "platform/animation/Animator.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

void RandomAnimatorController::onStart() {
  const auto i = pick_.index(world(), runtimeAnimatorControllers.size(), "Random animator controller");
  if (!i) return;
  platform::Animator* animator = object().getComponent<platform::Animator>();
  if (!animator) {
    platform::log::warning("Random animator controller: no animator on " + object().name());
    return;
  }
  animator->setController(runtimeAnimatorControllers[*i]);
}
