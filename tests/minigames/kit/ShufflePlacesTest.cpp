// Dealing a row onto its own places: every thing ends on one of the row's places, none shared, an empty
// slot is passed over, each swap is heard, and a seed deals the same every time.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "KitScene.h"
#include "minigames/kit/ShufflePlaces.h"
#include "platform/runtime/Transform.h"

using namespace kit_test;

namespace {

struct Deal {
  std::vector<glm::vec3> places;
  std::vector<std::pair<size_t, size_t>> swaps;
};

Deal deal(uint64_t seed) {
  KitScene scene;
  std::vector<Ref<Object>> row;
  for (int i = 0; i < 6; ++i) {
    Object& o = scene.world.createObject("Thing" + std::to_string(i));
    o.transform().setPosition({static_cast<float>(i), 0.0f, 0.0f});
    row.emplace_back(&o);
  }
  row.insert(row.begin() + 2, Ref<Object>());  // a slot left empty
  Random random(seed);
  Deal out;
  shufflePlaces(random, row, [&](size_t i, size_t j) { out.swaps.emplace_back(i, j); });
  for (const Ref<Object>& o : row) out.places.push_back(o ? o->transform().position() : glm::vec3(-1.0f));
  return out;
}

}  // namespace

TEST(ShufflePlaces, DealsEachThingOntoOneOfTheRowsPlacesSkipsTheEmptySlotAndRepeatsForASeed) {
  bool moved = false;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    const Deal d = deal(seed);
    std::set<float> xs;
    for (size_t i = 0; i < d.places.size(); ++i) {
      if (i == 2) continue;
      xs.insert(d.places[i].x);
      moved = moved || d.places[i].x != static_cast<float>(i < 2 ? i : i - 1);
    }
    EXPECT_EQ(xs, (std::set<float>{0, 1, 2, 3, 4, 5})) << "seed " << seed;
    for (auto [i, j] : d.swaps) {
      EXPECT_NE(i, j);
      EXPECT_NE(i, 2u) << "the empty slot takes no part";
      EXPECT_NE(j, 2u);
    }
    const Deal again = deal(seed);
    EXPECT_EQ(again.swaps, d.swaps) << "seed " << seed;
  }
  EXPECT_TRUE(moved) << "some seed moves something";
}
