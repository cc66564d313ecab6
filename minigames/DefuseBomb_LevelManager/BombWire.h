#pragma once
// A wire on the bomb: tapped once, its middle piece vanishes in a shower of sparks.
#include "minigames/DefuseBomb_LevelManager/IBombItem.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class BombWire : public IBombItem {
  PRECINCT_COMPONENT(BombWire)
 public:
  static constexpr int kSparkPoolTag = 0;

  platform::Ref<platform::Object> middleWire;

  void onCloned(const platform::CloneMap& map) override;
  void PressState() override;
};
