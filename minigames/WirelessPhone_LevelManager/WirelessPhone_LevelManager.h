#pragma once
// The walkie-talkie repair: the set turns to show its back, the player taps out its screws, the cover
// slides aside, the camera comes close and the player drags each new part into its slot; with every part
// in, the set closes, lights up and turns face up for the win. The countdown running out loses.
#include <vector>

#include <glm/vec3.hpp>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "ui/hints/SwipeHintImage.h"

class DragOnPlane;
class ItemWirelessPhone;
class OpeningWirelessPhone;

class WirelessPhone_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(WirelessPhone_LevelManager)
 public:
  static constexpr const char* kTitle = "Lets Fix The Walkie Talkie";
  static constexpr float kCountdown = 45.0f;
  static constexpr float kRayLength = 100.0f;
  static constexpr float kDragZ = 0.25f;  // a dragged part travels at this world z
  static constexpr float kTurnSeconds = 0.75f;
  static constexpr float kCameraSeconds = 0.75f;
  static constexpr float kScreenOnDelay = 0.6f;
  static constexpr float kWinDelay = 0.3f;
  static constexpr int kHandFlashes = 3;
  static constexpr int kPickVibrationMs = 50;
  static constexpr float kPraiseChance = 0.5f;  // above it a fitted part gets praise or faces
  static constexpr float kTextChance = 0.7f;    // then above it praise words, else faces

  platform::Ref<platform::Object> screenQuad;
  platform::Ref<platform::Object> firstScrew;
  platform::Ref<platform::Object> itemsHolder;
  std::vector<platform::Ref<platform::Object>> items;
  uint32_t itemLayer = 0;
  platform::Ref<OpeningWirelessPhone> openingWirelessPhone;
  platform::Ref<platform::Object> phoneHolder;
  glm::vec3 phoneRot{2.6f, 205.0f, -15.5f};
  int targetItems = 4;
  int currentItems = 0;
  platform::Ref<platform::Object> cameraNearPos;
  platform::Ref<platform::Object> cameraStartPos;
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<SwipeHintImage> swipeHintImage;
  bool handActive = false;
  platform::Ref<platform::Camera> mainCamera;
  bool canSelect = false;
  bool hasItem = false;
  float castDistance = 0.0f;
  platform::Ref<ItemWirelessPhone> currentItem;

  void onStart() override;
  void onUpdate() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;
  void OpeningCageDone();
  // A part's drag, as the tray's parts report it.
  void PartPicked(DragOnPlane& drag);
  void PartReleased(DragOnPlane& drag);

  // Every part is in: the set closes and turns for the win.
  bool closing() const { return closing_; }

 private:
  void ChuffleItems();
  platform::Routine RotatePhone(glm::quat startRot, glm::quat targetRot, bool activateHand);
  platform::Routine MoveCameraTo(platform::Ref<platform::Object> from, platform::Ref<platform::Object> to,
                                 bool select);
  platform::Routine PartsDone();

  LevelTouch touch_;
  bool closing_ = false;
};
