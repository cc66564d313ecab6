#pragma once
// Shows one of several sprites on a sprite renderer, drawn again each time it is enabled: crowd faces.
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "scene/RandomPick.h"

class RandomSprite : public platform::Component {
  PRECINCT_COMPONENT(RandomSprite)
 public:
  std::vector<platform::Sprite> images;
  platform::Ref<platform::SpriteRenderer> image;

  void onEnable() override;

 private:
  sceneutil::RandomPick pick_;
};
