#pragma once
// How long to wait before asking the server again: 2 s, doubling up to 5 minutes, each wait shaken by
// up to a fifth either way so many devices that lost the server together do not come back together.
namespace platform {
class Random;
}

class RetryBackoff {
 public:
  static constexpr float kFirstSeconds = 2.0f;
  static constexpr float kMaxSeconds = 300.0f;
  static constexpr float kJitter = 0.2f;

  // The wait before the next attempt; each call doubles the base until it reaches the cap.
  float nextDelay(platform::Random& random);
  void reset() { failures_ = 0; }
  int failures() const { return failures_; }

 private:
  int failures_ = 0;
};
