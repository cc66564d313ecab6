#pragma once
// One banknote on the table: fake or genuine, and the mark that shows once it has been tapped.
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class DollarItem : public platform::Component {
  PRECINCT_COMPONENT(DollarItem)
 public:
  bool isDefective = false;
  platform::Ref<platform::SpriteRenderer> progressImage;  // hidden until tapped
  platform::Ref<platform::ParticleSystem> detectParticles;
  platform::Sprite goodSprite;
  platform::Sprite badSprite;
  bool done = false;

  // A tap on the note: shows the mark and tells the level whether it was a fake. Once per note.
  void TouchPressed();
};
