/*
 * Checks the image reference first, so an unset one costs no draw.
 */
#include "scene/RandomImage.h"

void RandomImage::onEnable() {
  platform::Image* target = image.get();
  if (!target) return;
  if (const auto i = pick_.index(world(), images.size(), "Random image")) target->setSprite(images[*i]);
}
