#pragma once
// The spy-listener level: drag the listening device over a building's windows; the criminal's flat
// sounds suspicious and buzzes. Once the device has been used, tapping the criminal's flat wins and any
// other costs a life.
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class BuildingListnerBlock;
class FingerFollower;

class SpyListener_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(SpyListener_LevelManager)
 public:
  static constexpr const char* kTitle = "Move Listner To find Criminal Apartment";
  static constexpr float kRayLength = 100.0f;
  static constexpr int kBuzzMs = 3;
  static constexpr int kRightMs = 50;
  static constexpr int kWrongMs = 300;
  static constexpr glm::vec3 kListeningEuler{0.0f, -90.0f, 0.0f};

  platform::Ref<platform::Object> spyListnerObject;
  platform::Ref<platform::Object> rayCastPos;
  uint32_t targetLayer = 0;
  uint32_t listnerLayer = 0;
  glm::vec4 xyRange{-1.25f, 1.259f, -7.0f, -3.0f};  // x min, x max, y min, y max
  std::vector<platform::Ref<BuildingListnerBlock>> buildingListnerBlocks;
  platform::Ref<platform::AudioSource> audioSource;
  platform::ClipPtr goodClip;
  platform::ClipPtr badClip;
  bool audioPlaying = false;
  platform::Ref<platform::ParticleSystem> endParticles;

  platform::Ref<platform::Camera> mainCamera;
  // The device's follower: picked on listnerLayer, held at depth castDistance, clamped to xyRange, home
  // on the lift.
  platform::Ref<FingerFollower> listnerFollower;
  glm::vec3 startPos{0.0f};
  glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
  float castDistance = 0.0f;
  bool moveListner = false;
  platform::Ref<BuildingListnerBlock> buildingListner;  // the apartment last listened to
  bool soundHearedBefore = false;
  bool activateVibration = false;

  void onStart() override;
  void onUpdate() override;

  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

  // The device's follower, set up from this level's fields (the scene calls it once).
  void ConnectListner();
  bool CheckListnerPressed(glm::vec2 pos);
  bool CheckBuildingPressed(glm::vec2 pos);
  void CastRay();
  void MouseRelese();

 private:
  void silence();
  LevelTouch touch_;
};
