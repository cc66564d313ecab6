#pragma once
// One apartment of the building: the criminal's or not, and the mark that shows once it is accused.
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class BuildingListnerBlock : public platform::Component {
  PRECINCT_COMPONENT(BuildingListnerBlock)
 public:
  static constexpr int kFoundPoolTag = 0;

  bool isBad = false;
  platform::Sprite goodSprite;
  platform::Sprite BadSprite;
  platform::Ref<platform::SpriteRenderer> progressImage;  // hidden until the apartment is accused
  bool done = false;

  // An accusation: shows the mark and tells the level whether it was right. Once per apartment.
  void TouchPressed();
};
