#pragma once
// The evidence asset: for each suspect who can be the criminal, the clues (a kind of item and its
// colour, in board order) that describe him.
#include <memory>
#include <vector>

enum class EvidenceBasicType { hair = 0, hat = 1, shirt = 2, glasses = 3, shoe = 4, watch = 5 };

enum class EvidenceColor {
  red = 0,
  green = 1,
  blue = 2,
  yellow = 3,
  pink = 4,
  lightBlue = 5,
  black = 6,
  orange = 7,
  beig = 8
};

struct EvidenceDataItem {
  EvidenceBasicType evidenceBasicType = EvidenceBasicType::hair;
  EvidenceColor evidenceColor = EvidenceColor::black;
};

struct EvidenceChracterData {
  std::vector<EvidenceDataItem> evidenceDataItems;
  int characterID = 0;
};

struct EvidenceData {
  std::vector<EvidenceChracterData> evidenceChracterData;
};
using EvidenceDataPtr = std::shared_ptr<const EvidenceData>;
