#pragma once
// One frame of a part that follows the press it took: a new press goes to `began` (which takes the
// claim or declines it), the held finger's moves to `moved`, and its lift or cancel always releases the
// claim and reaches `lifted`, so nothing is left hanging. Call every frame, also while the part is idle.
//   followPress(claim_, world(), [&](const FingerClaim::Step& s) { press(s); },
//               [&](glm::vec2 p) { if (mayAct()) follow(p); }, [&] { lift(); });
#include <glm/vec2.hpp>

#include "minigames/kit/FingerClaim.h"

template <class Began, class Moved, class Lifted>
void followPress(FingerClaim& claim, platform::World& world, Began&& began, Moved&& moved, Lifted&& lifted) {
  const FingerClaim::Step step = claim.poll(world);
  switch (step.event) {
    case FingerClaim::Event::Began:
      began(step);
      break;
    case FingerClaim::Event::Moved:
      moved(step.position);
      break;
    case FingerClaim::Event::Ended:
    case FingerClaim::Event::Canceled:
      claim.release();
      lifted();
      break;
    case FingerClaim::Event::Stationary:
    case FingerClaim::Event::None:
      break;
  }
}
