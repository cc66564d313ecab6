/*
 * Treats a missing phrase list as an empty one, so the picker handles both alike.
 */
#include "scene/RandomText.h"

void RandomText::onEnable() {
  platform::Label* target = text.get();
  if (!target) return;
  const size_t count = textEffectData ? textEffectData->phrases.size() : 0;
  if (const auto i = pick_.index(world(), count, "Random text")) target->setText(textEffectData->phrases[*i]);
}
