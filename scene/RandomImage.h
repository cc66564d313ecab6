#pragma once
// Shows one of several sprites in a UI image, drawn again each time it is enabled.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "scene/RandomPick.h"

class RandomImage : public platform::Component {
  PRECINCT_COMPONENT(RandomImage)
 public:
  std::vector<platform::UiSprite> images;
  platform::Ref<platform::Image> image;

  void onEnable() override;

 private:
  sceneutil::RandomPick pick_;
};
