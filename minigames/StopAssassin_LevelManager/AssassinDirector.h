#pragma once
// The parade's plot: every little while one watcher in the crowd becomes an assassin and aims at the VIP
// for `aimSeconds`. A tap on the assassin in time sends a guard leaping onto them (a good action); a tap
// on anyone who only watches, or an aim left to finish, costs a life. `toStop` assassins stopped wins.
// Time runs only while the level plays.
#include <cstdint>
#include <vector>

#include "minigames/StopAssassin_LevelManager/CrowdPerson.h"
#include "minigames/StopAssassin_LevelManager/ParadeWalk.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class StopAssassin_LevelManager;

class AssassinDirector : public platform::Component {
  PRECINCT_COMPONENT(AssassinDirector)
 public:
  static constexpr float kLeapSeconds = 0.35f;
  static constexpr float kHoldSeconds = 0.5f;  // the guard on the tackled one before going back

  platform::Ref<StopAssassin_LevelManager> level;
  platform::Ref<platform::Camera> camera;
  std::vector<platform::Ref<CrowdPerson>> crowd;
  uint32_t crowdLayer = 0;
  platform::Ref<platform::Object> tackler;    // the guard who leaps
  platform::Ref<platform::Object> guardPost;  // where the guard walks beside the VIP
  platform::Ref<platform::Object> vip;        // ducks at a shot
  platform::Ref<ParadeWalk> parade;           // halts while the guard is away
  int toStop = 3;
  float aimSeconds = 1.5f;
  float firstGap = 1.2f;               // before the first assassin, once play starts
  float minGap = 0.6f, maxGap = 1.4f;  // between one assassin's end and the next one's draw

  int stopped() const { return stopped_; }
  CrowdPerson* assassin() const { return assassin_.get(); }

  void onStart() override;
  void onLateUpdate() override;  // after the controller stored this frame's touch

 private:
  void tapped(CrowdPerson& person);
  void pickAssassin();
  platform::Routine Leap(platform::Object& onto);
  platform::Routine Duck();

  platform::Ref<CrowdPerson> assassin_;
  float clock_ = 0.0f;  // aim time so far, or the gap still to wait
  int stopped_ = 0;
  platform::RoutineHandle leap_;
};
