// Opaque surfaces reach the rasteriser so that what hides most comes first: furniture near to far,
// then floors, walls and ground by their nearest point.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "frontend/scene/DrawOrder.h"

namespace {

using frontend::OpaqueKey;

glm::mat4 Placed(glm::vec3 at, glm::vec3 size, float yawDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, size);
}

struct NearestCase {
  const char* name;
  glm::mat4 model;
  glm::vec3 eye;
  float distance;
};

TEST(DrawOrderNearestPoint, IsTheDistanceToTheClosestPointOfTheBox) {
  const glm::vec3 unit(0.5f);
  const NearestCase cases[] = {
      // A 20 x 20 m floor 1 cm thick, its top at 1 cm, seen from 10 m up off its centre.
      {"above a floor", Placed({0, 0.005f, 0}, {20, 0.01f, 20}), {6, 10, -3}, 9.99f},
      {"beyond its edge", Placed({0, 0.005f, 0}, {20, 0.01f, 20}), {13, 4.01f, 0}, 5.0f},
      {"inside the box", Placed({0, 2, 0}, {4, 4, 4}), {1, 1, 1}, 0.0f},
      // A wall 0.3 m thick turned a quarter: its face towards the eye is 0.15 m from its centre.
      {"facing a turned wall", Placed({0, 2, 5}, {10, 4, 0.3f}, 90.0f), {3, 2, 5}, 2.85f},
  };
  for (const NearestCase& c : cases)
    EXPECT_NEAR(frontend::NearestBoxDistance(c.model, unit, c.eye), c.distance, 1e-4f) << c.name;
}

TEST(DrawOrderSize, OnlySurfacesThatSpanMuchOfTheViewAreLarge) {
  EXPECT_TRUE(frontend::FillsMuchOfView(40.0f, 12.0f));   // the ground under the camera
  EXPECT_TRUE(frontend::FillsMuchOfView(14.0f, 15.0f));   // the club's floor
  EXPECT_TRUE(frontend::FillsMuchOfView(3.0f, 1.0f));     // the eye inside its sphere
  EXPECT_FALSE(frontend::FillsMuchOfView(1.2f, 6.0f));    // a machine near the camera
  EXPECT_FALSE(frontend::FillsMuchOfView(0.4f, 1.0f));    // a chair just in front of it
}

struct Named {
  std::string name;
  OpaqueKey key;
};

TEST(DrawOrderSort, FurnitureFirstThenLargeSurfacesNearestFirst) {
  // The ground's top lies 1 cm below the floor's: drawn after it, it is hidden where the floor is.
  std::vector<Named> draws = {
      {"ground", {true, 0, 1, false, 10.0f}},
      {"far machine", {false, 0, 1, false, 14.0f}},
      {"floor", {true, 0, 7, false, 9.99f}},
      {"near stool", {false, 1, 1, false, 3.0f}},
      {"near machine", {false, 0, 1, false, 5.0f}},
      {"textured box", {false, 0, 7, false, 2.0f}},
      {"wall", {true, 0, 7, false, 4.0f}},
  };
  std::sort(draws.begin(), draws.end(),
            [](const Named& a, const Named& b) { return frontend::DrawsBefore(a.key, b.key); });
  std::vector<std::string> order;
  for (const Named& d : draws) order.push_back(d.name);
  // Small ones by batch (mesh, then texture) and near to far within it.
  const std::vector<std::string> expected = {"near machine", "far machine", "textured box", "near stool",
                                             "wall",         "floor",       "ground"};
  EXPECT_EQ(order, expected);
}

}  // namespace
