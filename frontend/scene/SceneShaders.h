#pragma once
// GLSL of the scene pass: per-instance transform, colour, emission and texture placement; an
// ambient term plus up to four lights (directional, or point lights with a smooth range falloff).
// Lighting runs per pixel, or per vertex where the quality level asks for speed: on a software
// rasteriser the per-pixel light loop is most of the frame. Lit per vertex, a flat face under
// directional lights has one colour at every corner: its programs pass that colour on flat,
// which spares the rasteriser interpolating it at every pixel.
#include <string>

namespace frontend::shaders {

inline constexpr int kMaxLights = 4;

inline constexpr const char* kLighting = R"(
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[4];  // w = 0: xyz is the direction the light travels
uniform vec4 uLightColor[4];     // rgb times intensity, a = range
vec3 Lighting(vec3 n, vec3 position) {
  vec3 light = uAmbient;
  for (int i = 0; i < uLightCount; ++i) {
    vec3 l;
    float attenuation = 1.0;
    if (uLightPosition[i].w == 0.0) {
      l = -uLightPosition[i].xyz;
    } else {
      vec3 d = uLightPosition[i].xyz - position;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      float t = clamp(1.0 - dist / uLightColor[i].a, 0.0, 1.0);
      attenuation = t * t;
    }
    light += uLightColor[i].rgb * max(dot(n, l), 0.0) * attenuation;
  }
  return light;
}
)";

inline constexpr const char* kSceneVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;  // rgb emission, a = 1 for unlit surfaces
layout(location = 12) in vec4 iUvScaleOffset;
uniform mat4 uViewProjection;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef PER_VERTEX
// Lit at the vertices, the colour reaches the fragments whole: each value passed on costs the
// rasteriser work at every pixel. Emission is added there after the picture when textured.
SHADE out vec4 vShade;
#ifdef TEXTURED
flat out vec3 vAdd;
#endif
#else
out vec3 vWorldPosition;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vEmission;
#endif
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
#ifdef TEXTURED
  vec2 uv = aUv * iUvScaleOffset.xy + iUvScaleOffset.zw;
  vUv = vec2(uv.x, 1.0 - uv.y);  // pictures are uploaded top row first
#endif
#ifdef PER_VERTEX
  vec3 light = iEmission.a > 0.5 ? vec3(1.0) : Lighting(normalize(iNormalMatrix * aNormal), world.xyz);
#ifdef TEXTURED
  vShade = vec4(iColor.rgb * light, iColor.a);
  vAdd = iEmission.rgb;
#else
  vShade = vec4(iColor.rgb * light + iEmission.rgb, iColor.a);
#endif
#else
  vWorldPosition = world.xyz;
  vNormal = iNormalMatrix * aNormal;
  vColor = iColor;
  vEmission = iEmission;
#endif
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSceneFragmentBody = R"(
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef PER_VERTEX
SHADE in vec4 vShade;
#ifdef TEXTURED
flat in vec3 vAdd;
#endif
#else
in vec3 vWorldPosition;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vEmission;
#endif
out vec4 fragColor;
void main() {
#ifdef PER_VERTEX
#ifdef TEXTURED
  vec4 picture = texture(uTexture, vUv);
  fragColor = vec4(picture.rgb * vShade.rgb + vAdd, picture.a * vShade.a);
#else
  fragColor = vShade;
#endif
#else
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
  vec3 light = vec3(1.0);
  if (vEmission.a < 0.5) light = Lighting(normalize(gl_FrontFacing ? vNormal : -vNormal), vWorldPosition);
  fragColor = vec4(base.rgb * light + vEmission.rgb, base.a);
#endif
}
)";

// Where the scene is lit: per pixel, per vertex (the colour interpolated across each triangle)
// or per vertex and passed on flat (for flat faces whose corners all get the same colour).
enum class Lighting { kPerPixel, kPerVertex, kPerFace };

inline std::string Defines(Lighting lighting, bool textured) {
  return std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") +
         (lighting != Lighting::kPerPixel ? "#define PER_VERTEX\n" : "") +
         (lighting == Lighting::kPerFace ? "#define SHADE flat\n" : "#define SHADE\n");
}

inline std::string SceneVertex(Lighting lighting, bool textured) {
  return Defines(lighting, textured) + (lighting != Lighting::kPerPixel ? kLighting : "") + kSceneVertexBody;
}

// Untextured surfaces get a program without sampling (not a branch, which a software rasteriser
// would run both sides of): sampling is a large part of its work.
inline std::string SceneFragment(Lighting lighting, bool textured) {
  return Defines(lighting, textured) + (lighting == Lighting::kPerPixel ? kLighting : "") + kSceneFragmentBody;
}

}  // namespace frontend::shaders
