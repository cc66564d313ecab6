/*
 * Builds the on-screen praise display and supplies its default phrases. A canvas carries a holder,
 * the holder carries the particle bursts and the label, and a TextEffect on the canvas object
 * receives references to them all.
 */
#include "ui/effects/EffectFactory.h"

#include "platform/particles/ParticlePresets.h"
#include "platform/render/Palette.h"
#include "platform/ui/UiFactory.h"

TextEffect& makeTextEffect(platform::World& world, std::shared_ptr<const TextEffectData> phrases,
                           int sortOrder) {
  platform::CanvasDef def;
  def.sortOrder = sortOrder;
  platform::Canvas& canvas = platform::makeCanvas(world, "TextEffectCanvas", def);
  platform::RectTransformDef box;
  box.sizeDelta = {900.0f, 240.0f};
  platform::RectTransform& holder = platform::makeElement(world, "TextEffectHolder", canvas.object(), box);

  std::vector<platform::Ref<platform::ParticleSystem>> bursts;
  namespace presets = platform::particlePresets;
  // Each settings value is a copy, so the changes below don't reach the presets.
  for (platform::ParticleSettings s : {presets::sparks(platform::ParticleLayer::Screen),
                                       presets::reactionBurst(presets::goodReactionSprites())}) {
    s.playOnEnable = false;  // only the one picked for a word plays
    // Needed for the reaction burst, whose preset is not given a layer here.
    s.layer = platform::ParticleLayer::Screen;
    platform::Object& fx = platform::makeElement(world, "TextEffectBurst", holder.object(), {}).object();
    bursts.emplace_back(&fx.addComponent<platform::ParticleSystem>(s));
  }
  platform::LabelDef text;
  text.fontSize = 120.0f;
  text.colour = platform::palette::kYellow;
  text.bold = true;
  text.wrap = false;
  text.outlineColour = platform::palette::kInk;
  text.outlineWidth = 8.0f;
  text.shadowOffset = {0.0f, -10.0f};
  platform::RectTransformDef full;
  platform::Label& label = platform::makeLabel(world, "TextEffectText", holder.object(), full, text);
  // Makes the label fill the 900 by 240 holder.
  label.rectTransform()->stretch();
  // The holder starts hidden. The effect sits on the canvas object instead, so hiding the holder
  // does not switch the effect off.
  holder.object().setActive(false);

  TextEffect& effect = canvas.object().addComponent<TextEffect>();
  effect.canvas = &canvas;
  effect.effectText = &label;
  effect.holder = &holder;
  effect.textEffectData = std::move(phrases);
  effect.wordsBgParticles = std::move(bursts);
  return effect;
}

std::shared_ptr<const TextEffectData> defaultPraise() {
  // Built on the first call; later calls share the same read-only list.
  static const auto praise = std::make_shared<const TextEffectData>(
      TextEffectData{{"Great!", "Nice!", "Awesome!", "Perfect!", "Cool!", "Amazing!", "Well done!"}});
  return praise;
}
