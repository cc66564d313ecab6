/*
 * Shows a word in the holder at a random spot and hides it again after a wait. Both forms of Play
 * go through show, which fills the label, places the holder and restarts the hide timer; the form
 * without text then adds a particle burst. The first component created claims the shared instance
 * and gives it up when destroyed.
 */
#include "ui/effects/TextEffect.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

platform::Ref<TextEffect> TextEffect::instance;

void TextEffect::onCreate() {
  if (!instance) instance = this;
}

void TextEffect::onDestroy() {
  // A later component never became the instance, so destroying it must not clear the first one's
  // claim.
  if (instance.get() == this) instance.reset();
}

void TextEffect::Play() {
  if (!textEffectData || textEffectData->phrases.empty()) {
    platform::log::warning("TextEffect has no phrases");
    return;
  }
  platform::Random& random = world().random();
  const auto& phrases = textEffectData->phrases;
  // The upper bound is excluded, so 3 phrases give an index of 0 to 2; the empty list was turned
  // away above.
  const std::string& phrase = phrases[static_cast<size_t>(random.range(0, static_cast<int>(phrases.size())))];
  // No burst plays without its word.
  if (!show(phrase)) return;
  if (wordsBgParticles.empty()) {
    platform::log::warning("TextEffect has no background effects");
    return;
  }
  const int pick = random.range(0, static_cast<int>(wordsBgParticles.size()));
  if (platform::ParticleSystem* burst = wordsBgParticles[static_cast<size_t>(pick)].get()) burst->play();
}

void TextEffect::Play(const std::string& data) { show(data); }

bool TextEffect::show(const std::string& text) {
  platform::RectTransform* box = holder.get();
  platform::Label* label = effectText.get();
  if (!box || !label) {
    platform::log::warning("TextEffect is missing its holder or text");
    return false;
  }
  box->object().setActive(true);
  label->setText(text);
  platform::Random& random = world().random();
  const int x = random.range(kMinX, kMaxX);
  const int y = random.range(kMinY, kMaxY);
  box->setAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
  // Replaces the timer of the word before: with words at 0 s and 1.5 s the holder hides at 3.5 s,
  // not at 2 s.
  uifx::restart(*this, hide_, HideLater());
  return true;
}

platform::Routine TextEffect::HideLater() {
  co_await platform::waitSeconds(kShowSeconds);
  if (platform::RectTransform* box = holder.get()) box->object().setActive(false);
}

void TextEffect::Setup() {
  platform::Canvas* layer = canvas.get();
  // Looked up at the time of the call, so a change of main camera needs another Setup.
  platform::Object* camera = world().findMainCamera();
  if (!layer || !camera) {
    platform::log::warning("TextEffect setup needs its canvas and a main camera");
    return;
  }
  layer->setMode(platform::CanvasMode::CameraAttached);
  layer->setCamera(camera);
  layer->setPlaneDistance(kPlaneDistance);
}
