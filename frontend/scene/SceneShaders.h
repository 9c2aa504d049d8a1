#pragma once
// GLSL of the scene pass: per-instance transform, colour, emission and texture placement; an
// ambient term plus up to four lights (directional, or point lights with a smooth range falloff).
namespace frontend::shaders {

inline constexpr int kMaxLights = 4;

inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;  // rgb emission, a = 1 for unlit surfaces
layout(location = 12) in vec4 iUvScaleOffset;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vEmission;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = iNormalMatrix * aNormal;
  vec2 uv = aUv * iUvScaleOffset.xy + iUvScaleOffset.zw;
  vUv = vec2(uv.x, 1.0 - uv.y);  // pictures are uploaded top row first
  vColor = iColor;
  vEmission = iEmission;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[4];  // w = 0: xyz is the direction the light travels
uniform vec4 uLightColor[4];     // rgb times intensity, a = range
out vec4 fragColor;
void main() {
  vec4 base = vColor * texture(uTexture, vUv);
  vec3 light = vec3(1.0);
  if (vEmission.a < 0.5) {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
      vec3 l;
      float attenuation = 1.0;
      if (uLightPosition[i].w == 0.0) {
        l = -uLightPosition[i].xyz;
      } else {
        vec3 d = uLightPosition[i].xyz - vWorldPosition;
        float dist = length(d);
        l = d / max(dist, 1e-4);
        float t = clamp(1.0 - dist / uLightColor[i].a, 0.0, 1.0);
        attenuation = t * t;
      }
      light += uLightColor[i].rgb * max(dot(n, l), 0.0) * attenuation;
    }
  }
  fragColor = vec4(base.rgb * light + vEmission.rgb, base.a);
}
)";

}  // namespace frontend::shaders
