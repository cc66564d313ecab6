#pragma once
// Device haptics for the mini-games: a vibration of `milliseconds` (3 to 300 in the levels), silent
// while the player's vibration switch is off. Traced by the haptics service.
namespace platform {
class World;
}

void Vibrate(platform::World& world, int milliseconds);
