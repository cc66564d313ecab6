#pragma once
// The frying station: a swipe down lowers the basket into the oil, then the meter's needle swings across
// raw, good and burned while the dough browns; a swipe up lifts it out and judges it by the needle.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "controls/Meter3DIndicator.h"
#include "core/LevelManager.h"
#include "minigames/kit/SwipeDetector.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "ui/hints/SwipeHintImage.h"

class DonutMaker : public platform::Component {
  PRECINCT_COMPONENT(DonutMaker)
 public:
  static constexpr float kGrillMoveSeconds = 0.4f;
  static constexpr const char* kRawText = "Raw!";
  static constexpr const char* kBurnedText = "Burned";

  platform::Ref<SwipeHintImage> swipeHintImage;
  platform::Ref<Meter3DIndicator> meter3DIndicator;
  glm::vec2 rotZRange{-30.0f, 30.0f};  // needle degrees about local z at the start and the end of frying
  float fryTime = 5.0f;
  float currentFryTime = 0.0f;
  platform::Ref<platform::MeshRenderer> donutRender;
  glm::vec4 fromColor{1.0f};
  glm::vec4 toColor{1.0f};
  platform::Ref<platform::Object> grill;
  glm::vec2 grillYRange{0.002f, 0.012f};  // local y lowered, raised
  platform::Ref<LevelManager> levelManager;
  platform::Ref<SwipeDetector> swipe;  // the station's swipes, on the same object
  bool countMeter = false;
  bool wasDown = false;

  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

  // The basket is on its way down: a further swipe down changes nothing.
  bool lowering() const { return lowering_; }

 private:
  void CheckSwipe(const Swipe& s);
  void CheckToNextStep();
  platform::Routine GrillMove(glm::vec3 endPos, bool count);
  bool lowering_ = false;
};
