#pragma once
// The statements the documents are printed from, prepared with the scene.
#include <vector>

#include "minigames/StampApproval_LevelManager/Question.h"

struct QuestionsData {
  std::vector<Question> questions;
};
