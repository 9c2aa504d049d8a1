// Cost of the UI per frame for a HUD-sized tree: layout, pointer hit tests and the draw list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A canvas with `panels` panels, each a vertical list of `items` buttons with a label.
void BuildHud(int panels, int items) {
  // CreateWith makes the object's transform a RectTransform, which the static_casts below rely on;
  // plain Create would break them.
  auto* canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  for (int p = 0; p < panels; ++p) {
    auto* panel = GameObject::CreateWith<RectTransform>("panel" + std::to_string(p), &canvas->transform());
    // Panels are 120 wide at a step of 130, which leaves gaps of 10 between them.
    static_cast<RectTransform&>(panel->transform()).Place({0, 0}, {p * 130.0f, 20.0f}, {120, 680}, {0, 0});
    panel->AddComponent<Image>();
    // Twenty items of height 30 with 19 gaps of 4 take 676, just inside the panel's 680.
    panel->AddComponent<VerticalLayoutGroup>()->spacing = 4;
    for (int i = 0; i < items; ++i) {
      auto* b = GameObject::CreateWith<RectTransform>("item", &panel->transform());
      static_cast<RectTransform&>(b->transform()).SetSizeDelta({110, 30});
      b->AddComponent<Image>();
      b->AddComponent<Button>();
      auto* label = GameObject::CreateWith<RectTransform>("label", &b->transform());
      static_cast<RectTransform&>(label->transform()).Stretch();
      label->AddComponent<Text>()->text = "$500";
    }
  }
}

void BM_UiFrame(benchmark::State& state) {
  World world;
  BuildHud(static_cast<int>(state.range(0)), 20);
  world.input().SetMousePosition({300, 400});
  // The first frame, with its initial layout of the whole tree, stays out of the timing.
  world.Step();
  for (auto _ : state) world.Step();
  // Each item has two graphics, its image and its label, and each panel one: 2 panels make 82, 8
  // make 328.
  state.SetLabel(std::to_string(state.range(0) * 20 * 2 + state.range(0)) + " graphics");
}
BENCHMARK(BM_UiFrame)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList(benchmark::State& state) {
  World world;
  BuildHud(8, 20);
  // One frame lays the tree out first; the loop then repeats only the draw list, with no layout in
  // between.
  world.Step();
  for (auto _ : state) benchmark::DoNotOptimize(CanvasSystem::Get()->BuildDrawList());
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

void BM_Tweens(benchmark::State& state) {
  World world;
  auto* go = GameObject::Create("target");
  for (auto _ : state) {
    state.PauseTiming();
    // The long duration keeps all 200 tweens running through the one timed step, so none completes
    // in it.
    for (int i = 0; i < 200; ++i) Tween::LocalMoveX(go->transform(), 5.0f, 100.0f);
    state.ResumeTiming();
    world.Step();
    state.PauseTiming();
    // Kills this round's tweens and steps once untimed, so that they neither pile up over the
    // iterations nor leave their clean-up to the next timed step.
    Tween::KillTweensOf(go->transform());
    world.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
