/*
 * Makes one random draw per frame to choose between a UI press, a Space key press, a touch event
 * and nothing. Every draw comes from the one seeded generator, so adding or reordering draws
 * changes all that follows for a given seed. The last position of each finger is kept between
 * frames, which lets separate move events add up to a drag.
 */
#include "tools/monkey/Monkey.h"

#include "platform/runtime/World.h"
#include "platform/ui/Selectable.h"

namespace monkey {

Monkey::Monkey(MonkeyDef def) : def_(def), rng_(def.seed) {}

glm::vec2 Monkey::randomPoint(glm::vec2 screen) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A margin of 0.3 on a 1000 pixel axis gives -300 to 1300, so a widened point can still land
  // inside the screen.
  const float margin = unit(rng_) < def_.offScreen ? 0.3f : 0.0f;
  std::uniform_real_distribution<float> span(-margin, 1.0f + margin);
  return {span(rng_) * screen.x, span(rng_) * screen.y};
}

std::vector<std::string> Monkey::pressableNames(platform::World& world) const {
  std::vector<std::string> names;
  for (platform::Object* o : world.objects()) {
    if (o->destroyed() || !o->activeInHierarchy() || !o->getComponent<platform::Selectable>()) continue;
    names.push_back(o->name());
  }
  return names;
}

void Monkey::beforeFrame(platform::World& world) {
  platform::Input& input = world.input();
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float roll = unit(rng_);
  // With the default chances, a roll below 0.04 presses, below 0.05 sends Space, up to 0.65
  // touches, and the rest does nothing.
  if (roll < def_.pressChance) {
    const std::vector<std::string> names = pressableNames(world);
    // Without this return, size() - 1 would wrap around to a huge index.
    if (names.empty()) return;
    const std::string& name = names[std::uniform_int_distribution<size_t>(0, names.size() - 1)(rng_)];
    if (const std::optional<glm::vec2> at = input.resolvePress(name)) {
      input.pushTouch(0, platform::TouchPhase::Began, *at);
      input.pushTouch(0, platform::TouchPhase::Ended, *at);
    }
    return;
  }
  if (roll < def_.pressChance + def_.keyChance) {
    input.pushKey(platform::Key::Space, true);
    input.pushKey(platform::Key::Space, false);
    return;
  }
  if (roll > def_.pressChance + def_.keyChance + def_.touchChance) return;
  // Mostly a drag of the first finger; now and then the second, and phases in any order.
  const int finger = unit(rng_) < 0.15f ? 1 : 0;
  static constexpr platform::TouchPhase kPhases[] = {
      platform::TouchPhase::Began, platform::TouchPhase::Moved, platform::TouchPhase::Moved,
      platform::TouchPhase::Moved, platform::TouchPhase::Stationary, platform::TouchPhase::Ended,
      platform::TouchPhase::Canceled};
  const platform::TouchPhase phase = kPhases[std::uniform_int_distribution<int>(0, 6)(rng_)];
  // A reference, so the new position is remembered for this finger's next event.
  glm::vec2& at = last_[finger];
  if (phase == platform::TouchPhase::Began || unit(rng_) < 0.1f) {
    at = randomPoint(input.screenSize());
  } else if (phase == platform::TouchPhase::Moved) {
    // One standard deviation is 4% of the screen: 40 pixels on a 1000 pixel axis.
    std::normal_distribution<float> step(0.0f, 0.04f);
    at += glm::vec2(step(rng_), step(rng_)) * input.screenSize();
  }
  input.pushTouch(finger, phase, at);
}

}  // namespace monkey
