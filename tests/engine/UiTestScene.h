#pragma once
// Small builders for UI tests: a screen-space canvas and widgets placed by pixel rectangles,
// plus scripted mouse and touch presses through the world's input.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

namespace gc_test {

// A rectangle within a thousandth of a pixel.
inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

class UiTest : public WorldTest {
 protected:
  engine::RectTransform* Canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return RectOf(go);
  }

  // A child with its bottom-left corner at (x, y) from the parent's bottom-left, w x h.
  engine::RectTransform* Panel(const std::string& name, engine::Transform* parent, float x, float y, float w, float h) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = RectOf(go);
    rt->Place({0, 0}, {x, y}, {w, h}, {0, 0});
    return rt;
  }

  engine::Image* ImageAt(const std::string& name, engine::Transform* parent, float x, float y, float w, float h) {
    return Panel(name, parent, x, y, w, h)->gameObject().AddComponent<engine::Image>();
  }

  engine::Button* ButtonAt(const std::string& name, engine::Transform* parent, float x, float y, float w, float h,
                           int* clicks = nullptr) {
    auto* img = ImageAt(name, parent, x, y, w, h);
    auto* b = img->gameObject().AddComponent<engine::Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  static engine::RectTransform* RectOf(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(&go->transform());
  }

  void MouseTo(engine::Vector2 p) { world.input().SetMousePosition(p); }
  void MouseDown(engine::Vector2 p) {
    world.input().SetMousePosition(p);
    world.input().SetMouseButton(0, true);
    world.Step();
  }
  void MouseUp(engine::Vector2 p) {
    world.input().SetMousePosition(p);
    world.input().SetMouseButton(0, false);
    world.Step();
  }
  void Click(engine::Vector2 p) {
    MouseDown(p);
    MouseUp(p);
  }
};

}  // namespace gc_test
