#pragma once
// The games the win screen promotes: a clip, the two store links and a name for each.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/VideoClip.h"

struct PromoData {
  std::shared_ptr<const platform::VideoClip> clip;
  std::string androidLink;
  std::string iosLink;
  std::string gameName;
};

struct CrossPromoData {
  std::vector<PromoData> promoDatas;
};
