// Clips driving the UI's own components through the standard property setters.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/bindings/StandardAnimatedProperties.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"

using namespace platform;

namespace {

TEST(StandardAnimatedProperties, ClipsFadeImagesAndGroups) {
  // The clip below names components and properties as strings, and this call supplies the setters
  // behind those names, so it comes before the animator runs.
  registerStandardAnimatedProperties();
  World world;
  Object& panel = world.createObject("Panel");
  OpacityGroup& group = panel.addComponent<OpacityGroup>();
  Object& icon = world.createObject("Icon", &panel);
  Image& image = icon.addComponent<Image>();

  auto clip = std::make_shared<AnimationClip>("appear");
  // An empty path means the animator's own object, and "Icon" is a child of it. The fillAmount
  // track names no component and still has to find the image.
  clip->floatProperty("", "OpacityGroup", "alpha", AnimationCurve::linear(0, 0, 1, 1))
      .colourProperty("Icon", "Image", "colour", {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}})
      .floatProperty("Icon", "", "fillAmount", AnimationCurve::linear(0, 1, 1, 0));
  auto controller = std::make_shared<AnimatorController>("panel");
  controller->addState("appear", clip);
  panel.addComponent<Animator>(controller);

  // 25 steps of 0.02 s reach the middle of the one-second clip. Each value runs between 0 and 1,
  // some rising and some falling, so all of them read 0.5.
  for (int i = 0; i < 25; ++i) world.step(0.02f);
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(image.colour().r, 0.5f, 1e-4f);
  EXPECT_NEAR(image.colour().b, 0.5f, 1e-4f);
  EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4f);
}

}  // namespace
