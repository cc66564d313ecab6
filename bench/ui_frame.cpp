// Cost of the UI per frame with 200 elements: layout, touch routing, draw list; and heap allocations.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "platform/runtime/World.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFactory.h"

#include "bench/AllocationCounter.h"

using namespace platform;

namespace {

RectTransformDef at(glm::vec2 pos, glm::vec2 size) {
  RectTransformDef d;
  d.anchoredPosition = pos;
  d.sizeDelta = size;
  return d;
}

// 20 cards of 10 elements: panel, icon, title, value, button + label, slider + fill, toggle + check.
void buildScreen(World& world) {
  Canvas& canvas = makeCanvas(world, "Hud");
  for (int i = 0; i < 20; ++i) {
    const glm::vec2 pos(static_cast<float>(i % 4) * 260.0f - 390.0f,
                        static_cast<float>(i / 4) * 360.0f - 720.0f);
    Image& panel = makeImage(world, "Card" + std::to_string(i), canvas.object(), at(pos, {250, 350}),
                             ImageDef{.colour = {1, 1, 1, 0.9f}, .cornerRadius = 24});
    panel.object().addComponent<OpacityGroup>(OpacityGroupDef{.alpha = 0.95f});
    makeImage(world, "Icon", panel.object(), at({0, 110}, {80, 80}),
              ImageDef{.sprite = {"coin", {64, 64}}, .preserveAspect = true});
    makeLabel(world, "Title", panel.object(), at({0, 50}, {230, 40}),
              LabelDef{.text = "Case file", .fontSize = 32, .bold = true});
    makeLabel(world, "Value", panel.object(), at({0, 10}, {230, 40}),
              LabelDef{.text = "1,250 coins", .fontSize = 28});
    makeButton(world, "Open" + std::to_string(i), panel.object(), at({0, -50}, {200, 60}),
               ImageDef{.cornerRadius = 16}, LabelDef{.text = "Open", .fontSize = 30});
    makeSlider(world, "Progress", panel.object(), at({0, -110}, {200, 20}), SliderDef{.value = 0.4f}, {}, {});
    makeToggle(world, "Sound", panel.object(), at({0, -150}, {80, 40}), true, {}, {});
  }
}

void BM_UiFrame200Elements(benchmark::State& state) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  World world(WorldDef{1, true, {540, 960}});
  UISystem& ui = world.addSystem<UISystem>(world);
  buildScreen(world);
  // A finger resting on a button keeps routing and hit-testing busy every frame.
  world.input().pushTouch(0, TouchPhase::Began, {270, 480});
  for (int i = 0; i < 3; ++i) {
    world.step(1 / 60.f);
    ui.drawList();
  }
  const long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    world.step(1 / 60.f);
    benchmark::DoNotOptimize(ui.drawList().commands.size());
    ++frames;
  }
  state.counters["elements"] = static_cast<double>(ui.layout().size());
  state.counters["commands"] = static_cast<double>(ui.drawList().commands.size());
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_UiFrame200Elements)->Unit(benchmark::kMicrosecond);

// One "is this point over UI" query, as the game asks before treating a touch as a world tap.
void BM_UiOverUiQuery(benchmark::State& state) {
  World world(WorldDef{1, true, {540, 960}});
  world.addSystem<UISystem>(world);
  buildScreen(world);
  world.step(1 / 60.f);
  float x = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.input().isOverUi({x, 480.0f}));
    x = x > 540.0f ? 0.0f : x + 7.0f;
  }
}
BENCHMARK(BM_UiOverUiQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
