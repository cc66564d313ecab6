#pragma once
// The spy-listener level: an apartment building at night-fall, a listening dish on the street below.
namespace platform {
class World;
struct Scene;
}  // namespace platform

namespace spylistenerscene {
inline constexpr int kApartmentLayer = 8;
inline constexpr int kListenerLayer = 9;
inline constexpr const char* kDevice = "ListeningDevice";
inline constexpr const char* kSpeaker = "ListeningSpeaker";  // the device's audio source
inline constexpr const char* kApartmentTag = "target";
inline constexpr const char* kSuspiciousClip = "spy_suspicious";
}  // namespace spylistenerscene

void buildSpyListenerScene(platform::World& world, platform::Scene& scene);
