/*
 * Shares one completion record between whoever does the work and whoever waits for it: copies of
 * an AsyncOp point at the same AsyncState, so finish() on one copy shows in the others.
 */
#pragma once
// Completion state of something that finishes over frames (scene load, HTTP request).
#include <memory>

namespace platform {

struct AsyncState {
  bool done = false;
  bool failed = false;
  float progress = 0.0f;
};

class AsyncOp {
 public:
  AsyncOp() : state_(std::make_shared<AsyncState>()) {}
  static AsyncOp completed(bool failed = false) {
    AsyncOp op;
    op.state_->done = true;
    op.state_->failed = failed;
    op.state_->progress = 1.0f;
    return op;
  }

  bool done() const { return state_->done; }
  bool failed() const { return state_->failed; }
  float progress() const { return state_->progress; }
  // Progress reaches 1 on failure too, so only failed() tells the outcome.
  void finish(bool failed = false) {
    state_->done = true;
    state_->failed = failed;
    state_->progress = 1.0f;
  }
  void setProgress(float p) { state_->progress = p; }
  const std::shared_ptr<AsyncState>& state() const { return state_; }

 private:
  std::shared_ptr<AsyncState> state_;
};

}  // namespace platform
