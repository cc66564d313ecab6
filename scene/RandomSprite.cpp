/*
 * Without a renderer it returns before drawing, leaving the random sequence untouched.
 */
#include "scene/RandomSprite.h"

void RandomSprite::onEnable() {
  platform::SpriteRenderer* target = image.get();
  if (!target) return;
  if (const auto i = pick_.index(world(), images.size(), "Random sprite")) target->setSprite(images[*i]);
}
