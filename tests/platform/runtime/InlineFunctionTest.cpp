// The allocation-free parts of routines: the inline callable tweens keep their apply in, and the free
// lists that hand routine frames back out.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/runtime/InlineFunction.h"
#include "platform/runtime/RoutineFramePool.h"

using namespace platform;

namespace {

// Counts its live copies, so a leak or a double destruction shows.
struct Counted {
  static inline int alive = 0;
  std::array<char, 8> pad{};
  Counted() { ++alive; }
  Counted(const Counted&) { ++alive; }
  Counted(Counted&&) noexcept { ++alive; }
  ~Counted() { --alive; }
};

}  // namespace

TEST(InlineFunction, SmallAndLargeCallablesCallMoveAndDieExactlyOnce) {
  {
    Counted token;
    std::array<float, 32> big{};  // 128 bytes: beyond the inline room, held on the heap instead
    big[31] = 2.0f;
    float sum = 0.0f;
    auto smallFn = [&sum, token](float k) { sum += k; };
    auto largeFn = [&sum, big, token](float k) { sum += k * big[31]; };
    static_assert(InlineFunction<void(float)>::fitsInline<decltype(smallFn)>());
    static_assert(!InlineFunction<void(float)>::fitsInline<decltype(largeFn)>());
    InlineFunction<void(float)> small = smallFn;
    InlineFunction<void(float)> large = largeFn;
    const int held = Counted::alive;
    small(1.0f);
    large(1.0f);
    EXPECT_FLOAT_EQ(sum, 3.0f);

    InlineFunction<void(float)> movedSmall = std::move(small);
    InlineFunction<void(float)> movedLarge;
    movedLarge = std::move(large);
    EXPECT_FALSE(small);
    EXPECT_FALSE(large);
    movedSmall(1.0f);
    movedLarge(1.0f);
    EXPECT_FLOAT_EQ(sum, 6.0f);
    EXPECT_EQ(Counted::alive, held) << "a move hands the callable over, it does not copy it";

    movedSmall = InlineFunction<void(float)>([&sum](float k) { sum -= k; });
    EXPECT_EQ(Counted::alive, held - 1) << "assigning over a callable ends the old one";
    movedSmall(6.0f);
    EXPECT_FLOAT_EQ(sum, 0.0f);
  }
  EXPECT_EQ(Counted::alive, 0);
}

TEST(RoutineFramePool, AReleasedFrameIsHandedBackForTheSameSizeClassOnly) {
  void* a = allocateRoutineFrame(200);
  releaseRoutineFrame(a, 200);
  void* b = allocateRoutineFrame(230);  // rounded to the same class
  if (kRoutineFramesPooled) {
    EXPECT_EQ(b, a);
  }
  void* c = allocateRoutineFrame(200);
  EXPECT_NE(c, a) << "a frame in use is never handed out twice";
  void* d = allocateRoutineFrame(900);
  EXPECT_NE(d, a);
  void* huge = allocateRoutineFrame(1 << 16);  // beyond the kept classes: straight from the heap
  ASSERT_NE(huge, nullptr);
  for (void* f : {b, c}) releaseRoutineFrame(f, 200);
  releaseRoutineFrame(d, 900);
  releaseRoutineFrame(huge, 1 << 16);
  releaseRoutineFrame(nullptr, 64);
}
