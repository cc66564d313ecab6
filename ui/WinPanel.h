#pragma once
// Dresses the win screen each time it opens: "Level " and the number, the entrance animation, and one
// promoted game (clip, name, store link) picked at random.
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Label.h"
#include "ui/CrossPromoData.h"

class WinPanel : public platform::Component {
  PRECINCT_COMPONENT(WinPanel)
 public:
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::Label> levelText;
  std::shared_ptr<const CrossPromoData> crossPromoData;
  platform::Ref<platform::VideoPlayer> videoPlayer;
  platform::Ref<platform::Label> promoName;
  std::string androidLink;
  std::string iosLink;

  void onEnable() override;
  void OnCrossPromoButtonPressed();
};
