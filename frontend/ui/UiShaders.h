#pragma once
#include <string>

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

// One program per mode, chosen per draw call: MODE 0 samples a picture, 1 a glyph atlas page
// whose single channel is coverage, 2 is a plain colour. Separate programs, not a branch: a
// software rasteriser samples on both sides of a branch, and sampling is most of its work on
// large panels.
inline constexpr const char* kUiFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if MODE == 2
  fragColor = vColor;
#elif MODE == 1
  fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#else
  fragColor = vColor * texture(uTexture, vUv);
#endif
}
)";

inline std::string UiFragment(int mode) {
  return "#version 330 core\n#define MODE " + std::to_string(mode) + "\n" + kUiFragmentBody;
}

}  // namespace frontend::shaders
