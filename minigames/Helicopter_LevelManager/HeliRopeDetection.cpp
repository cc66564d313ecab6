/*
 * Carries out one rescue: the trigger checks that hook, level, helicopter and person are all
 * there, hangs the person on the hold joint, starts the pull-up and reports the rescue to the
 * level.
 */
#include "minigames/Helicopter_LevelManager/HeliRopeDetection.h"

#include "core/LevelManager.h"
#include "core/MyObjectPool.h"
#include "minigames/Helicopter_LevelManager/HelicopterController.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

void HeliRopeDetection::onTriggerEnter(platform::Collider& other) {
  if (done || !other.object().compareTag("Player")) return;
  LevelManager* level = LevelManager::Current("the rescue's report");
  // Once the level is over the hook takes nobody: a person lifted then would not count.
  if (!level || level->ended()) return;
  platform::Object* hook = other.object().parent();
  HelicopterController* heli = hook ? hook->getComponent<HelicopterController>() : nullptr;
  platform::Object* person = object().parent();
  if (!heli || !heli->holdJoint || !person) return;
  // Set only once every check has passed, so a contact that fails one leaves the person free for a
  // later entry.
  done = true;
  if (platform::Animator* a = animator.get()) a->setTrigger("Hold");
  person->setParent(heli->holdJoint.get(), false);
  // Has to follow setParent, as holdPos is measured from the hold joint.
  person->transform().setLocalPosition(holdPos);
  if (MyObjectPool* pool = MyObjectPool::instance.get())
    pool->SpawnParticleFromPool(kGrabPool, transform().position());
  startRoutine(GoUP(person));
  level->reportAction(true);
}

platform::Routine HeliRopeDetection::GoUP(platform::Ref<platform::Object> person) {
  co_await platform::waitSeconds(kHangSeconds);
  const glm::vec3 from = holdPos, to = insidePos;
  co_await platform::tween(kPullSeconds, [&](float k) {
    // Asked for again at each step, because the person may be gone by the time the routine
    // resumes.
    if (platform::Object* p = person.get()) p->transform().setLocalPosition(from + (to - from) * k);
  });
  if (platform::Object* p = person.get()) p->setActive(false);
}
