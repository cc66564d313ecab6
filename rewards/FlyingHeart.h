#pragma once
// The heart that wanders over the HUD once two lives are lost; tapped, it offers a life for a video.
#include "rewards/WanderingPickup.h"

class FlyingHeart : public WanderingPickup {
  PRECINCT_COMPONENT(FlyingHeart)
 public:
  void onEnable() override;
  void OnClick();
};
