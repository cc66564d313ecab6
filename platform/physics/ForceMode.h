#pragma once
// How a force given to a rigid body is applied, and which axes a body may not move or turn about.
#include <cstdint>

namespace platform {

enum class ForceMode {
  Force,          // newtons, over one physics step (mass matters)
  Acceleration,   // metres per second squared, over one step (mass ignored)
  Impulse,        // newton seconds, at once (mass matters)
  VelocityChange  // metres per second, at once (mass ignored)
};

enum class ForceMode2D { Force, Impulse };

namespace RigidbodyConstraints {
constexpr uint32_t None = 0;
constexpr uint32_t FreezePositionX = 1u << 1;
constexpr uint32_t FreezePositionY = 1u << 2;
constexpr uint32_t FreezePositionZ = 1u << 3;
constexpr uint32_t FreezeRotationX = 1u << 4;
constexpr uint32_t FreezeRotationY = 1u << 5;
constexpr uint32_t FreezeRotationZ = 1u << 6;
constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

}  // namespace platform
