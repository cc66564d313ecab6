#pragma once
// One statement printed on a document and the answer that fits it.
#include <string>

// Good: the statement is right and the green field is the answer; Bad: it is wrong, the red field.
enum class TargetState { Good = 0, Bad = 1 };

struct Question {
  std::string question;
  TargetState state = TargetState::Good;
};
