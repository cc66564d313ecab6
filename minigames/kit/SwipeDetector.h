#pragma once
// Turns a press into a swipe: the screen travel from where the finger went down to where it lifted,
// read on the axes the def names. A lift that travelled no further than `minDistance` on the deciding
// axis (a tap) has no direction. Cancelled presses swipe nothing.
//   station.addComponent<SwipeDetector>(SwipeDetectorDef{.axes = SwipeAxes::Vertical,
//       .onSwipe = [](const Swipe& s) { if (s.direction == SwipeDirection::Down) lower(); }});
#include <functional>

#include <glm/vec2.hpp>

#include "minigames/kit/FingerClaim.h"
#include "platform/runtime/Component.h"

enum class SwipeDirection { None, Up, Down, Left, Right };

enum class SwipeAxes {
  Vertical,    // only the height counts: any rise is up, any fall is down
  Horizontal,  // only the sideways travel counts
  Both,        // the longer of the two decides; an exact diagonal has no direction
};

struct Swipe {
  SwipeDirection direction = SwipeDirection::None;
  glm::vec2 start{0.0f};  // screen pixels, origin bottom-left
  glm::vec2 end{0.0f};
  glm::vec2 delta() const { return end - start; }
};

SwipeDirection swipeDirection(glm::vec2 delta, SwipeAxes axes, float minDistance);

struct SwipeDetectorDef {
  SwipeAxes axes = SwipeAxes::Both;
  float minDistance = 0.0f;      // pixels; the travel must exceed it
  bool whilePlayingOnly = true;  // the press must begin and end while the level plays
  std::function<void(glm::vec2 start)> onBegan;
  std::function<void(const Swipe&)> onSwipe;    // lifts with a direction
  std::function<void(const Swipe&)> onRelease;  // every lift, after onSwipe
};

class SwipeDetector : public platform::Component {
  PRECINCT_COMPONENT(SwipeDetector)
 public:
  SwipeDetectorDef def;

  SwipeDetector() = default;
  explicit SwipeDetector(SwipeDetectorDef d) : def(std::move(d)) {}

  void onUpdate() override;
  void onDisable() override { claim_.release(); }

  bool held() const { return claim_.held(); }
  const glm::vec2& startPosition() const { return start_; }

 private:
  bool mayAct() const;

  FingerClaim claim_;
  glm::vec2 start_{0.0f};
};
