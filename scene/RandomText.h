#pragma once
// Shows one phrase of a praise list in a UI text, drawn again each time it is enabled.
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Label.h"
#include "scene/RandomPick.h"
#include "ui/effects/TextEffectData.h"

class RandomText : public platform::Component {
  PRECINCT_COMPONENT(RandomText)
 public:
  platform::Ref<platform::Label> text;
  std::shared_ptr<const TextEffectData> textEffectData;

  void onEnable() override;

 private:
  sceneutil::RandomPick pick_;
};
