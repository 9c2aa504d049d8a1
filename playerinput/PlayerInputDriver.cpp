#include "playerinput/PlayerInputDriver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace playerinput {
namespace {

using engine::Vector2;
using engine::Vector3;

engine::InputState& In() { return engine::World::Current().input(); }

// The corners of the walk from `from` to `to` over the navmesh; the straight line when the mesh has
// no path (the target may lie just off it, next to a wall, or the scene has no mesh).
std::vector<Vector3> Route(Vector3 from, Vector3 to) {
  auto& nav = engine::World::Current().GetSystem<engine::NavMeshSystem>();
  engine::NavMeshPath path;
  if (nav.CalculatePath(from, to, path) && path.corners.size() >= 2) {
    std::vector<Vector3> corners(path.corners.begin() + 1, path.corners.end());
    corners.back() = to;
    return corners;
  }
  return {to};
}

float Flat(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// A cover is up that the widget is not part of: presses on the widget land on the cover.
bool Covered(const engine::Ref<engine::GameObject>& target, CoverFinder cover) {
  engine::GameObject* over = cover ? cover() : nullptr;
  return target && over && !target->transform().IsChildOf(over->transform());
}

}  // namespace

bool ScreenCenter(const engine::GameObject& widget, Vector2& out) {
  if (!widget.activeInHierarchy()) return false;
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&widget.transform());
  if (!rect) return false;
  const engine::Rect r = rect->screenRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return false;
  out = r.center();
  return true;
}

bool IsShown(const std::string& widgetName) {
  engine::GameObject* widget = engine::GameObject::Find(widgetName);
  Vector2 c;
  return widget && ScreenCenter(*widget, c);
}

engine::GameObject* ButtonLabelled(const std::string& label) {
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
    if (!button->gameObject().activeInHierarchy()) continue;
    for (engine::Text* text : button->gameObject().GetComponentsInChildren<engine::Text>())
      if (text->text == label) return &button->gameObject();
  }
  return nullptr;
}

engine::Task PressObject(engine::GameObject* widget, bool* ok, CoverFinder cover) {
  engine::Ref<engine::GameObject> target(widget);
  const float giveUp = engine::Time::unscaledTime() + 120.0f;
  *ok = false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    while (Covered(target, cover) && engine::Time::unscaledTime() < giveUp) co_await engine::NextFrame{};
    Vector2 center;
    if (!target || !ScreenCenter(*target, center)) co_return;
    In().SetMousePosition(center);
    co_await engine::NextFrame{};
    In().SetMouseButton(0, true);
    co_await engine::NextFrame{};
    // A cover that came up while the button was held takes the release, and the press is lost, as a
    // player's would be: press again once it has gone. The release reaches the pointer pass at the
    // start of the next frame, before anything else can show, so a press not covered now lands.
    const bool lost = Covered(target, cover);
    In().SetMouseButton(0, false);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};  // the click lands on this frame's pointer pass
    if (!lost) {
      *ok = true;
      co_return;
    }
  }
}

engine::Task Press(std::string widgetName, bool* ok, CoverFinder cover) {
  co_await PressObject(engine::GameObject::Find(widgetName), ok, cover);
}

engine::Task PressLabelled(std::string label, bool* ok, CoverFinder cover) {
  co_await PressObject(ButtonLabelled(label), ok, cover);
}

engine::Task Type(std::string fieldName, std::string text, bool* ok, CoverFinder cover) {
  co_await Press(fieldName, ok, cover);
  if (!*ok) co_return;
  In().AddText(text);
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
}

engine::Task TapAt(Vector2 point, bool* ok, CoverFinder cover) {
  *ok = false;
  const float giveUp = engine::Time::unscaledTime() + 120.0f;
  while (cover && cover() && engine::Time::unscaledTime() < giveUp) co_await engine::NextFrame{};
  if (cover && cover()) co_return;
  In().SetMousePosition(point);
  co_await engine::NextFrame{};
  In().SetMouseButton(0, true);
  co_await engine::NextFrame{};
  In().SetMouseButton(0, false);
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};  // the release lands on this frame's pointer pass
  *ok = true;
}

engine::Task Drag(std::string widgetName, Vector2 delta, int frames, bool* ok) {
  engine::GameObject* widget = engine::GameObject::Find(widgetName);
  Vector2 start;
  *ok = widget && frames > 0 && ScreenCenter(*widget, start);
  if (!*ok) co_return;
  In().SetMousePosition(start);
  co_await engine::NextFrame{};
  In().SetMouseButton(0, true);
  co_await engine::NextFrame{};
  for (int i = 1; i <= frames; ++i) {
    In().SetMousePosition(start + delta * (static_cast<float>(i) / static_cast<float>(frames)));
    co_await engine::NextFrame{};
  }
  In().SetMouseButton(0, false);
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
}

engine::Task WalkTo(Vector3 target, float tolerance, float maxSeconds, bool* arrived) {
  *arrived = false;
  const float end = engine::Time::time() + maxSeconds;
  std::vector<Vector3> route;
  std::size_t next = 0;
  float replanAt = 0.0f;
  while (engine::Time::time() < end) {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    engine::Camera* camera = engine::Camera::main();
    if (!player || !camera) break;
    const Vector3 at = player->transform().position();
    Vector3 toTarget = target - at;
    toTarget.y = 0;
    if (Flat(toTarget) <= tolerance) {
      *arrived = true;
      break;
    }
    // Plan again now and then: doors open, machines appear.
    if (route.empty() || engine::Time::time() >= replanAt) {
      route = Route(at, target);
      next = 0;
      replanAt = engine::Time::time() + 1.0f;
    }
    while (next + 1 < route.size() && Flat(route[next] - at) < 0.2f) ++next;
    Vector3 to = route[next] - at;
    to.y = 0;
    const float distance = Flat(to);
    Vector3 forward = camera->transform().forward();
    forward.y = 0;
    forward.Normalize();
    Vector3 right = camera->transform().right();
    right.y = 0;
    right.Normalize();
    // Full speed until close to the goal, then slower so as not to overshoot.
    const float remaining = next + 1 == route.size() ? distance : distance + 1.0f;
    const Vector3 dir = distance > 1e-5f ? to / distance * std::min(1.0f, 0.25f + remaining) : Vector3::zero();
    In().SetAxisOverride("Horizontal", Vector3::Dot(dir, right));
    In().SetAxisOverride("Vertical", Vector3::Dot(dir, forward));
    co_await engine::NextFrame{};
  }
  Release();
  co_await engine::NextFrame{};
}

engine::Task WaitShown(std::string widgetName, float maxSeconds, bool* shown) {
  const float end = engine::Time::time() + maxSeconds;
  while (!(*shown = IsShown(widgetName)) && engine::Time::time() < end) co_await engine::NextFrame{};
}

void Release() {
  In().SetAxisOverride("Horizontal", 0.0f);
  In().SetAxisOverride("Vertical", 0.0f);
}

namespace {

// Carries one action for RunToEnd.
class ActionHost : public engine::Component {
 public:
  bool done = false;
};

engine::Task RunAndMark(engine::Task action, engine::Ref<ActionHost> host) {
  co_await action;
  if (host) host->done = true;
}

}  // namespace

bool RunToEnd(engine::World& world, engine::Task action, int maxFrames) {
  engine::GameObject* obj = engine::GameObject::Create("PlayerInputAction");
  engine::DontDestroyOnLoad(obj);
  engine::Ref<ActionHost> host(obj->AddComponent<ActionHost>());
  host->StartCoroutine(RunAndMark(std::move(action), host));
  for (int frame = 0; frame < maxFrames && host && !host->done; ++frame) world.Step();
  const bool done = host && host->done;
  if (host) engine::DestroyImmediate(&host->gameObject());
  return done;
}

}  // namespace playerinput
