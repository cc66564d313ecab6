#pragma once
// GLSL bodies shared by GL 3.3 core and GLES 3.0 (no version line; Shader adds it).
namespace platform::shaders {

// Instanced lit diffuse: per-instance model matrix, colour and texture transform.
// Define CLIP_PLANE for the variant that discards the side uPlaneNormal points to.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// World-space sprites, lines and 3D text: position, uv, colour, mode (0 texture, 1 SDF glyph, 2 colour).
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// Screen-space 2D: textured quads, SDF rounded rectangles and circles, SDF text with outline.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::shaders
