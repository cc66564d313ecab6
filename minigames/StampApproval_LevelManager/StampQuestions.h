/*
 * Holds twelve statements, each paired with the verdict that counts as right. Good and Bad
 * alternate, so a reader that takes neighbouring entries from a random start, as PreparePapers
 * does, gets both kinds; keep them mixed when adding more.
 */
#pragma once
// The statements printed on the stamp level's documents: the scene's data asset.
#include "minigames/StampApproval_LevelManager/QuestionsData.h"

namespace stampscene {

// Built on the first call and kept until the program ends, so a pointer to it stays valid.
inline const QuestionsData& questions() {
  static const QuestionsData data{{
      {"A red light means stop", TargetState::Good},
      {"Cars may park on a crossing", TargetState::Bad},
      {"Seat belts save lives", TargetState::Good},
      {"A driver may text while driving", TargetState::Bad},
      {"Police cars flash blue lights", TargetState::Good},
      {"A stolen car belongs to the thief", TargetState::Bad},
      {"A green light means go", TargetState::Good},
      {"Lying in court is allowed", TargetState::Bad},
      {"Detectives look for clues", TargetState::Good},
      {"A broken window is a fine door", TargetState::Bad},
      {"Bikes should have a bell", TargetState::Good},
      {"Speeding past a school is fine", TargetState::Bad},
  }};
  return data;
}

}  // namespace stampscene
