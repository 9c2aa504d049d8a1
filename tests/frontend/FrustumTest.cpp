// The view volume keeps what a camera can see and drops what lies wholly outside it.
#include <gtest/gtest.h>

#include <cctype>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "frontend/scene/Frustum.h"

namespace {

struct SphereCase {
  const char* name;
  glm::vec3 centre;
  float radius;
  bool visible;
};

class FrustumSphere : public ::testing::TestWithParam<SphereCase> {};

// A camera at the origin looking down -z with a 90 degree view, near 0.1 m, far 100 m: at depth d
// the view reaches d to each side.
TEST_P(FrustumSphere, KeepsWhatTouchesTheViewOnly) {
  const SphereCase& c = GetParam();
  const glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
  const glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  const frontend::Frustum frustum(projection * view);
  EXPECT_EQ(frustum.SphereVisible(c.centre, c.radius), c.visible) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrustumSphere,
    ::testing::Values(SphereCase{"ahead", {0, 0, -10}, 0.5f, true},
                      SphereCase{"behind the camera", {0, 0, 10}, 0.5f, false},
                      SphereCase{"beyond the far plane", {0, 0, -102}, 1.0f, false},
                      SphereCase{"reaching back over the far plane", {0, 0, -100.5f}, 1.0f, true},
                      SphereCase{"left, outside", {-12, 0, -10}, 1.0f, false},
                      SphereCase{"left, across the edge", {-10.5f, 0, -10}, 1.0f, true},
                      SphereCase{"above, outside", {0, 12, -10}, 1.0f, false},
                      SphereCase{"below, across the edge", {0, -10.5f, -10}, 1.0f, true},
                      SphereCase{"round the camera", {0, 0, 3}, 5.0f, true}),
    [](const ::testing::TestParamInfo<SphereCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(FrustumBounds, GrowWithTheLongestAxisOfTheMatrix) {
  glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
  model = glm::rotate(model, glm::radians(30.0f), glm::vec3(0, 1, 0));
  model = glm::scale(model, glm::vec3(2, 0.5f, 4));
  EXPECT_FLOAT_EQ(frontend::BoundingRadius(model, 0.5f), 2.0f);
  EXPECT_FLOAT_EQ(frontend::BoundingRadius(glm::mat4(1.0f), 0.75f), 0.75f);
}

}  // namespace
