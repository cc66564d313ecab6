#pragma once
// A headless world with the UI system and one overlay canvas, stepped by a fixed frame time.
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFactory.h"
#include "ui/effects/EffectTools.h"

namespace uitest {

struct EffectFixture {
  static constexpr float kDt = 1.0f / 16.0f;  // exact in binary, so phase ends land on whole frames

  EffectFixture()
      : world(platform::WorldDef{1, true, {1080.0f, 1920.0f}}),
        ui(world.addSystem<platform::UISystem>(world)),
        canvas(platform::makeCanvas(world, "Canvas")) {
    platform::log::setStderrEnabled(false);
  }

  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  // An element under the canvas; inactive ones are created when first activated.
  platform::Object& element(const std::string& name, bool active = true) {
    platform::Object& o = platform::makeElement(world, name, canvas.object(), {}).object();
    o.setActive(active);
    return o;
  }
  float angle(const platform::Object& o) const { return uifx::angleOf(o); }

  platform::World world;
  platform::UISystem& ui;
  platform::Canvas& canvas;
};

}  // namespace uitest
