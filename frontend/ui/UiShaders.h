#pragma once
namespace frontend::shaders {

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Mode 1 samples a glyph atlas page, whose single channel is coverage; every page has a solid
// corner, so plain panels draw in the same call as the text on them.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uMode == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

}  // namespace frontend::shaders
