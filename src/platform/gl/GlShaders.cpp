#include "platform/gl/GlShaders.h"

namespace platform::gl {

// With PARTS, a mesh of rigid parts: each vertex is placed by its own part's matrix, with the very arithmetic
// a single matrix gets, so the parts show as they did drawn one by one.
const std::string_view kPlacement = R"(
#ifdef PARTS
layout(location = 5) in float aPart;
uniform mat4 uParts[PARTS];
uniform mat3 uPartNormals[PARTS];
#define MODEL uParts[int(aPart)]
#define NORMAL_MATRIX uPartNormals[int(aPart)]
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#define MODEL uModel
#define NORMAL_MATRIX uNormalMatrix
#endif
)";

const std::string_view kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 _MainTex_ST;

out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec4 vShadow;
#ifdef ROAD
out vec2 vGround;  // the world's x and z
#endif

void main() {
  vec4 world = MODEL * vec4(aPosition, 1.0);
#ifdef ROAD
  vGround = world.xz;
#endif
  vNormal = NORMAL_MATRIX * aNormal;
  vColor = aColor;
  vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

const std::string_view kSceneFragment = R"(
precision highp float;
precision highp sampler2DShadow;

uniform vec4 _Color;
uniform vec4 _TintColor;  // effects' tint over an unlit colour; white when the material has none
uniform sampler2D _MainTex;

uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[2];
uniform vec3 uLightColor[2];
uniform int uShadowMode;       // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;

in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadow;

#ifdef BUILDING
uniform float _BuildingLightOn;
uniform vec4 _BuildingLightColor;
uniform float _BuildingLightControl;
#endif
#ifdef ROAD
in vec2 vGround;
uniform vec4 _LightPole_Region1;
uniform vec4 _LightPole_Region2;
uniform vec4 _LightPole_Region3;
uniform vec4 _LightPole_Region4;

// How far inside a lit rectangle (min x, min z, max x, max z) the point lies: 1 from a unit inside its edge,
// fading to 0 at the edge; an empty rectangle lights nothing.
float Region(vec4 r) {
  vec2 inside = min(vGround - r.xy, r.zw - vGround);
  return clamp(min(inside.x, inside.y), 0.0, 1.0);
}
#endif
#ifdef SKY
uniform vec4 _Tint;
#endif

out vec4 fragColor;

float Shadow(float bias) {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= bias;
#ifndef SOFT_SHADOWS
  return texture(uShadowMap, p);
#else
  // A 4 x 4 grid of filtered taps: soft edges a few texels wide. A program of its own, not a branch on the
  // mode: a software rasteriser runs every branch for every pixel, so hard shadows would pay for these too.
  float sum = 0.0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      vec2 offset = (vec2(float(x), float(y)) - 1.5) * uShadowTexel;
      sum += texture(uShadowMap, vec3(p.xy + offset, p.z));
    }
  }
  return sum / 16.0;
#endif
}

// A material without a texture of its own samples plain white: its program leaves the sampling out, which a
// software rasteriser would pay for at every pixel.
#ifdef NO_TEXTURE
#define MAIN_TEXTURE vec4(1.0)
#else
#define MAIN_TEXTURE texture(_MainTex, vUV)
#endif

void main() {
#ifdef GLOW
  vec4 albedo = vColor * MAIN_TEXTURE;
#elif defined(TINT)
  float brightness = dot(vColor.rgb, vec3(0.299, 0.587, 0.114));
  vec4 albedo = vec4(vec3(brightness), vColor.a) * vec4(_Color.rgb, 1.0) * MAIN_TEXTURE;
#else
  vec4 albedo = vColor * _Color * MAIN_TEXTURE;
#endif
#ifdef LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  // A program for one light runs the loop once: a software rasteriser would pay for the second light's
  // lighting and shadow for every pixel, with nothing to light it.
#ifdef ONE_LIGHT
  const int kLights = 1;
#else
  const int kLights = 2;
#endif
  for (int i = 0; i < kLights; ++i) {
    if (i >= uLightCount) break;
    float facing = dot(n, -uLightDirection[i]);
    float lit = max(facing, 0.0);
    if (i == 0 && uShadowMode != 0) {
      float bias = 0.0015 + 0.003 * (1.0 - clamp(facing, 0.0, 1.0));
      lit *= mix(1.0, Shadow(bias), uShadowStrength);
    }
    light += uLightColor[i] * lit;
  }
#ifdef GLOW
  fragColor = vec4(min(albedo.rgb * light + _Color.rgb, vec3(1.0)), albedo.a);
#elif defined(BUILDING)
  // Window glass is marked by a vertex alpha below one. No branch: a software rasteriser runs both sides.
  float window = step(vColor.a, 0.99) * _BuildingLightOn;
  float breathe = 0.85 + 0.15 * sin(6.2831853 * _BuildingLightControl);
  vec3 glass = _BuildingLightColor.rgb * (0.6 + 0.4 * albedo.rgb) * breathe;
  fragColor = vec4(mix(albedo.rgb * light, glass, window), 1.0);
#elif defined(ROAD)
  float lamp = max(max(Region(_LightPole_Region1), Region(_LightPole_Region2)),
                   max(Region(_LightPole_Region3), Region(_LightPole_Region4)));
  fragColor = vec4(albedo.rgb * (light + lamp * vec3(0.75, 0.55, 0.25)), albedo.a);
#else
  fragColor = vec4(albedo.rgb * light, albedo.a);
#endif
#elif defined(SOLID)
  fragColor = vec4(1.0);
#elif defined(GRAY)
  float grey = dot(albedo.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(vec3(grey), albedo.a);
#elif defined(SKY)
  fragColor = vec4(albedo.rgb * _Tint.rgb, 1.0);
#else
  fragColor = albedo * _TintColor;
#endif
}
)";

const std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * MODEL * vec4(aPosition, 1.0); }
)";

const std::string_view kDepthFragment = R"(
precision mediump float;
void main() {}
)";

const std::string_view kFullScreenVertex = R"(
uniform vec4 uSourceRect;  // the part of the source texture to show, 0..1
out vec2 vUV;
void main() {
  // One triangle that covers the viewport.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = uSourceRect.xy + corner * uSourceRect.zw;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view kPostGradeFragment = R"(
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Saturation;
uniform float _Vignette;
in vec2 vUV;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, vUV);
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  vec3 graded = mix(vec3(grey), c.rgb, _Saturation) * _Color.rgb;
  float edge = length(vUV - 0.5) * 1.4142;
  graded *= 1.0 - _Vignette * edge * edge;
  fragColor = vec4(graded, 1.0);
}
)";

const std::string_view kPostStepFragment = R"(
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Offset;
uniform vec2 uTexel;  // one texel of the source
in vec2 vUV;
out vec4 fragColor;
void main() {
#if defined(BLUR)
  vec2 d = _Offset * uTexel;
  fragColor = 0.25 * (texture(_MainTex, vUV + vec2(d.x, d.y)) + texture(_MainTex, vUV + vec2(-d.x, d.y)) +
                      texture(_MainTex, vUV + vec2(d.x, -d.y)) + texture(_MainTex, vUV + vec2(-d.x, -d.y)));
#elif defined(CUTOFF)
  fragColor = vec4(0.0, 0.0, 0.0, texture(_MainTex, vUV).a);
#elif defined(COMPOSITE)
  vec4 c = texture(_MainTex, vUV);
  fragColor = vec4(_Color.rgb, clamp(c.a * _Color.a, 0.0, 1.0));
#else
  fragColor = texture(_MainTex, vUV);
#endif
}
)";

// Smoothed edges for a frame of one sample a pixel: across an edge (where the brightness of the pixels on a
// pixel's corners differs) the pixel is blended along the edge, with its neighbours on either side and, where
// the edge runs nearly level or upright, with the pixels up to two further along; flat areas, and blends
// that would overshoot the neighbourhood's range, keep their pixels. Nine plain fetches and no branches or
// discards: a software rasteriser runs every branch for every pixel, a discard costs it more than it saves,
// and a filtered tap costs it several plain fetches (four of them took two thirds of the pass).
const std::string_view kSmoothEdgesFragment = R"(
precision highp float;
uniform sampler2D _MainTex;
in vec2 vUV;
out vec4 fragColor;
float Brightness(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 Fetch(ivec2 at, ivec2 most) { return texelFetch(_MainTex, clamp(at, ivec2(0), most), 0).rgb; }
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  ivec2 most = textureSize(_MainTex, 0) - 1;
  vec3 centre = texelFetch(_MainTex, at, 0).rgb;
  float nw = Brightness(Fetch(at + ivec2(-1, 1), most));
  float ne = Brightness(Fetch(at + ivec2(1, 1), most));
  float sw = Brightness(Fetch(at + ivec2(-1, -1), most));
  float se = Brightness(Fetch(at + ivec2(1, -1), most));
  float m = Brightness(centre);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));

  // Along the edge, in pixels: at right angles to the way the brightness changes, up to four along a nearly
  // level or upright edge.
  vec2 along = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
  float damp = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + damp), -4.0, 4.0);
  // The next pixel along the edge (one of the eight round it), and the one half the edge's reach away.
  vec2 size = abs(along);
  ivec2 next = ivec2(sign(along) * step(0.5 * max(size.x, size.y), size));
  ivec2 far = ivec2(along * 0.5 + sign(along) * 0.5);
  vec3 near = 0.5 * centre + 0.25 * (Fetch(at + next, most) + Fetch(at - next, most));
  vec3 wide = 0.5 * near + 0.25 * (Fetch(at + far, most) + Fetch(at - far, most));
  float w = Brightness(wide);
  vec3 blended = (w < lo || w > hi) ? near : wide;
  fragColor = vec4((hi - lo < max(0.05, hi * 0.125)) ? centre : blended, 1.0);
}
)";

// A rim: the back faces pushed out along the averaged normals, by a width that stays the same on screen
// whatever the distance: the width times the projection's vertical scale, in units of half the target, and
// at least uRimLeast of them (a frame of one sample a pixel breaks a thinner line into dots).
const std::string_view kRimVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec3 aRim;
uniform mat4 uViewProjection;
uniform float uRimWidth;
uniform float uRimScale;
uniform float uRimLeast;
uniform float uAspect;
void main() {
  vec4 clip = uViewProjection * MODEL * vec4(aPosition, 1.0);
  vec4 towards = uViewProjection * vec4(normalize(NORMAL_MATRIX * aRim), 0.0);
  vec2 dir = towards.xy;
  float len = length(dir);
  dir = len > 1e-5 ? dir / len : vec2(0.0);
  dir.x /= uAspect;
  clip.xy += dir * max(uRimWidth * uRimScale, uRimLeast) * clip.w;
  gl_Position = clip;
}
)";

const std::string_view kRimFragment = R"(
precision mediump float;
uniform vec4 uRimColor;
out vec4 fragColor;
void main() { fragColor = uRimColor; }
)";

}  // namespace platform::gl
