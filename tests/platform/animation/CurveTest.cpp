// Curves and gradients: Hermite keys, held ends, the helper shapes.
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/ColourGradient.h"

using namespace platform;

namespace {

struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float time;
  float expected;
};

TEST(AnimationCurve, EvaluatesKeysTangentsAndHeldEnds) {
  const AnimationCurve line = AnimationCurve::linear(0, 0, 1, 1);
  // Flat tangents at both ends make this 3t² - 2t³. At a quarter that is 0.1875 - 0.03125 =
  // 0.15625, below the line's 0.25.
  const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
  // Leaves 0 with slope 2 and arrives at 0 flat: h10(0.5) * 2 = 0.25 at the middle.
  const AnimationCurve bump{{0, 0, 0, 2}, {1, 0, 0, 0}};
  // The peak row gives its keys out of order; sorted they go 0, 4, 0 at times 0, 1, 2, so 1.5
  // reads 2. In the last row time 3 is halfway from 2 to 4, which gives 15 between 10 and 20.
  const CurveCase cases[] = {
      {"line before start holds", line, -3.0f, 0.0f},
      {"line at start", line, 0.0f, 0.0f},
      {"line quarter", line, 0.25f, 0.25f},
      {"line end", line, 1.0f, 1.0f},
      {"line beyond end holds", line, 1.7f, 1.0f},
      {"ease middle", ease, 0.5f, 0.5f},
      {"ease quarter is slow", ease, 0.25f, 0.15625f},
      {"out tangent shapes the segment", bump, 0.5f, 0.25f},
      {"constant", AnimationCurve::constant(0, 2, 3.5f), 1.0f, 3.5f},
      {"stepped holds the earlier key", AnimationCurve::stepped({{0, 1}, {1, 5}}), 0.99f, 1.0f},
      {"stepped reaches the later key", AnimationCurve::stepped({{0, 1}, {1, 5}}), 1.0f, 5.0f},
      {"piecewise through a peak", AnimationCurve::piecewiseLinear({{2, 0}, {0, 0}, {1, 4}}), 1.5f, 2.0f},
      {"single key everywhere", AnimationCurve{{3, 7, 0, 0}}, -10.0f, 7.0f},
      {"empty reads zero", AnimationCurve{}, 0.5f, 0.0f},
      {"scaled time range", AnimationCurve::linear(2, 10, 4, 20), 3.0f, 15.0f},
  };
  for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, KeysStaySortedAndReplaceAtSameTime) {
  AnimationCurve c;
  c.addKey(1, 10);
  c.addKey(0, 0);
  // A key at time 1 exists, so its value is replaced and the length stays 2. The returned index is
  // the place in sorted order, not the order of adding.
  EXPECT_EQ(c.addKey(1, 20), 1);
  ASSERT_EQ(c.length(), 2);
  EXPECT_EQ(c.keys()[1].value, 20.0f);
  // Tangents are recomputed from the keys (0, 0) and (1, 20), whose midpoint is 10.
  c.smoothTangents();
  EXPECT_NEAR(c.evaluate(0.5f), 10.0f, 1e-5f) << "straight keys stay straight when smoothed";
}

TEST(ColourGradient, LinearBetweenKeysHeldOutside) {
  // The keys are given out of order and have to be sorted before lookup. Alpha is interpolated
  // like the colour channels: at 0.75, halfway from opaque blue to transparent green, it reads
  // 0.5. Halves are exact in floats, so the results can be compared with ==.
  const ColourGradient g{{0.5f, {0, 0, 1, 1}}, {0, {1, 0, 0, 1}}, {1, {0, 1, 0, 0}}};
  EXPECT_EQ(g.evaluate(-1), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(g.evaluate(0.25f), glm::vec4(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(g.evaluate(0.75f), glm::vec4(0, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(g.evaluate(3), glm::vec4(0, 1, 0, 0));
  EXPECT_EQ(ColourGradient{}.evaluate(0.3f), glm::vec4(1)) << "empty multiplies by white";
}

}  // namespace
