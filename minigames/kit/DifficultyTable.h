#pragma once
// A level's number for a difficulty from its own table: entry `difficulty`, the last entry beyond the
// table (and for a difficulty that makes no sense, below 0), so every level reads its tuning one way.
// The table has at least one entry.
//   targetItems = byDifficulty(difficulty, {2, 2, 3, 4});  // 2, 2, 3, then 4 from difficulty 3 on
#include <cstddef>
#include <initializer_list>

inline int byDifficulty(int difficulty, std::initializer_list<int> table) {
  const int* first = table.begin();
  const auto last = static_cast<int>(table.size()) - 1;
  return difficulty >= 0 && difficulty < last ? first[difficulty] : first[last];
}
