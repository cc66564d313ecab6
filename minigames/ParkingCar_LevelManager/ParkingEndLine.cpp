/*
 * Plays the arrival burst when something tagged "Player" enters the trigger, if an effect is set.
 */
#include "minigames/ParkingCar_LevelManager/ParkingEndLine.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Object.h"

void ParkingEndLine::onTriggerEnter(platform::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (platform::ParticleSystem* fx = arriveParticles.get()) fx->play();
}
