#pragma once
// Registers the float / colour properties clips can drive on the engine's own components, for the
// libraries present in the build. Call once at start-up, before animators bind.
//   Image, Label ("colour", "alpha"; Image also "fillAmount"), OpacityGroup ("alpha"),
//   SpriteRenderer ("colour"), MeshRenderer ("colour": its own material instance's colour).
namespace platform {

void registerStandardAnimatedProperties();

}  // namespace platform
