#pragma once
// A monkey for soak runs (`precinct --monkey SEED`): each frame it may send random input through the
// input model — touches of two fingers in any phase order, off-screen points, drags, the Space key, and
// presses of every named UI element on screen — so every screen and level meets what no player plans.
//   monkey::Monkey m({.seed = 7});  each frame: m.beforeFrame(world); world.step(dt);
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {
class World;
}

namespace monkey {

struct MonkeyDef {
  uint64_t seed = 1;
  float touchChance = 0.6f;  // of a touch event in a frame
  float pressChance = 0.04f;  // of pressing a named UI element
  float keyChance = 0.01f;    // of the Space key
  float offScreen = 0.15f;    // share of points outside the screen
};

class Monkey {
 public:
  explicit Monkey(MonkeyDef def);
  void beforeFrame(platform::World& world);

 private:
  glm::vec2 randomPoint(glm::vec2 screen);
  std::vector<std::string> pressableNames(platform::World& world) const;

  MonkeyDef def_;
  std::mt19937_64 rng_;
  glm::vec2 last_[2]{};
};

}  // namespace monkey
