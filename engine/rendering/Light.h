#pragma once
// A light source; a directional light shines along its transform's forward axis.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot lights, world units
  float spotAngle = 30.0f;  // spot lights, degrees
  LightShadows shadows = LightShadows::None;

  void OnEnable() override;
  void OnDisable() override;
};

// Scene-wide lighting values.
class RenderSettings {
 public:
  static Color ambientLight();
  static void SetAmbientLight(Color c);
};

}  // namespace engine
