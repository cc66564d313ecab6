#pragma once
// The key puzzle's scene: a three-floor house seen from the side. The blue cop paces the top floor, a
// robber paces a cage beside the donut on the ground floor. The names the scripted player looks for.
namespace platform {
class Scene;
class World;
}  // namespace platform

namespace keypuzzlescene {

constexpr int kWallLayer = 8;
constexpr const char* kBlueCop = "BlueCop";
constexpr const char* kRobber = "Robber";
constexpr const char* kDonut = "Donut";
constexpr const char* kTopFloorKey = "KeyTopFloor";        // under the cop's floor, right end
constexpr const char* kMiddleFloorKey = "KeyMiddleFloor";  // locked until the top one is out; left end
constexpr const char* kGateKey = "KeyGate";                // the robber's cage door: never pull it
constexpr const char* kTrapdoorKey = "KeyTrapdoor";        // the cage floor: drops the robber off screen
constexpr float kWallInnerX = 1.0f;                        // the house's inner walls at ±x
constexpr float kMiddleFloorY = -0.12f;                    // top surface of the middle floor
constexpr float kMiddleKeyRightX = -0.45f;                 // right end of the middle floor's key

}  // namespace keypuzzlescene

void buildKeyPuzzleScene(platform::World& world, platform::Scene& scene);
