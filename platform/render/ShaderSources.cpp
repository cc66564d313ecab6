/*
 * Holds the GLSL text of three vertex and fragment pairs: instanced lit meshes, blended
 * world-space geometry and screen-space 2D. Attribute locations are fixed in the text, so the
 * vertex layouts set up by the drawing code have to use the same numbers. An input read by a
 * fragment stage needs an output of the same name and type in its vertex stage, or the link fails.
 * The world and UI pairs carry a mode per vertex, so one program can draw pictures, plain colour
 * and distance-field text.
 */
#include "platform/render/ShaderSources.h"

namespace platform::shaders {

// The model matrix arrives as four columns. Dividing the normal by the squared axis lengths and
// then multiplying by m leaves one division by the scale: with an x scale of 2, s2.x is 4, so a
// normal x of 1 becomes 0.25 and then 0.5. This needs perpendicular axes, as rotation and scale
// give. The 1e-8 floor avoids a division by zero on a flattened axis.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iST;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  mat3 m = mat3(model);
  // Inverse-transpose of rotation*scale without an inverse: divide by the squared axis lengths.
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(s2, vec3(1e-8)));
  vUv = aUv * iST.xy + iST.zw;
  vColor = iColor;
  vWorld = world.xyz;
  gl_Position = uViewProj * world;
}
)";

// uLightDir is the way the light travels, hence the minus sign, and must have unit length to keep
// diffuse within 0..1. In flat mode the screen derivatives of vWorld span the triangle's plane;
// their cross product may point to either side, so it is flipped towards the camera. uUnlit blends
// from lit (0) to the plain base colour (1), and alpha is never lit.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform float uFlat;
uniform vec3 uCameraPos;
#ifdef CLIP_PLANE
uniform vec4 uPlanePos;
uniform vec4 uPlaneNormal;
#endif
out vec4 fragColor;
void main() {
#ifdef CLIP_PLANE
  if (dot(vWorld - uPlanePos.xyz, uPlaneNormal.xyz) > 0.0) discard;
#endif
  vec4 base = texture(uTex, vUv) * vColor;
  vec3 n = normalize(vNormal);
  if (uFlat > 0.5) {
    // Faceted low-poly look: the triangle's own normal, turned towards the viewer.
    vec3 f = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    n = dot(f, uCameraPos - vWorld) < 0.0 ? -f : f;
  }
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
  fragColor = vec4(mix(lit, base.rgb, uUnlit), base.a);
}
)";

// aMode packs two values: the nearest integer is the mode and the remainder shifts the glyph edge.
// An aMode of 1.2 gives vMode 1 and vEdge 0.7; 0.9 gives vMode 1 and vEdge 0.4, which makes the
// glyph fatter. The shift must stay under 0.5 either way or the mode changes.
const char* const kWorldVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
flat out int vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = int(aMode + 0.5);
  vEdge = 0.5 + (aMode - float(vMode));  // glyphs: where the distance field's edge is
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Mode 1 turns the distance in the red channel into coverage, softened by about a pixel's change
// in d on each side of vEdge. The 1e-4 floor keeps the two smoothstep edges apart, since equal
// edges are undefined.
const char* const kWorldFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vEdge;
flat in int vMode;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (vMode == 0) {
    c *= texture(uTex, vUv);
  } else if (vMode == 1) {
    float d = texture(uTex, vUv).r;
    float w = max(fwidth(d), 1e-4);
    c.a *= smoothstep(vEdge - w, vEdge + w, d);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Maps 0..uScreen to -1..1 without flipping y, so y = 0 is the bottom edge: on an 800 by 600
// screen, (400, 150) lands at (0, -0.5).
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aExtra;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
out vec2 vLocal;
out vec4 vShape;
out vec4 vExtra;
void main() {
  vUv = aUv;
  vColor = aColor;
  vColor2 = aColor2;
  vLocal = aLocal;
  vShape = aShape;
  vExtra = aExtra;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShape: half width, half height, corner radius, outline width (pixels; SDF units for text).
// vExtra: mode (0 texture, 1 shape, 2 text), radial fill amount, radial start angle (radians), unused.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec2 vLocal;
in vec4 vShape;
in vec4 vExtra;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  int mode = int(vExtra.x + 0.5);
  vec4 c;
  if (mode == 2) {
    // Four taps across the pixel: small text samples the field sparsely, and one tap drops thin strokes.
    vec2 ux = dFdx(vUv) * 0.25, uy = dFdy(vUv) * 0.25;
    vec4 d4 = vec4(texture(uTex, vUv - ux - uy).r, texture(uTex, vUv + ux - uy).r,
                   texture(uTex, vUv - ux + uy).r, texture(uTex, vUv + ux + uy).r);
    float w = max(fwidth(d4.x) * 0.7, 1e-4);
    float fill = dot(smoothstep(vec4(0.5 - w), vec4(0.5 + w), d4), vec4(0.25));
    float edge = 0.5 - vShape.w;
    if (vShape.w > 0.0) {
      c = mix(vColor2, vColor, fill);
      c.a *= dot(smoothstep(vec4(edge - w), vec4(edge + w), d4), vec4(0.25));
    } else {
      c = vColor;
      c.a *= fill;
    }
  } else if (mode == 1) {
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float aa = max(fwidth(d), 1e-3);
    float inside = 1.0 - smoothstep(-0.5 * aa, 0.5 * aa, d);
    c = vColor;
    if (vShape.w > 0.0) {
      float body = 1.0 - smoothstep(-0.5 * aa, 0.5 * aa, d + vShape.w);
      c = mix(vColor2, vColor, body);
    }
    c.a *= inside;
  } else {
    c = texture(uTex, vUv) * vColor;
  }
  if (vExtra.y < 1.0) {
    // Radial fill: clockwise from the start angle, measured from straight up.
    float a = atan(vLocal.x, vLocal.y) - vExtra.z;
    a = mod(a, 6.2831853) / 6.2831853;
    if (a > vExtra.y) discard;
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

}  // namespace platform::shaders
