#pragma once
// The evidence board: draws the criminal at random from the evidence asset and builds his clues on the
// board's slots, each clue a copy of its kind's template in the clue's colour (a watch keeps its own).
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "minigames/LineUp_LevelManager/EvidenceData.h"
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class EvidenceBoard : public platform::Component {
  PRECINCT_COMPONENT(EvidenceBoard)
 public:
  static constexpr float kLateDataWait = 1.0f;

  EvidenceDataPtr evidenceData;
  std::vector<platform::Ref<platform::Object>> itemsPositions;
  // One template per EvidenceBasicType, in its order.
  platform::Ref<platform::Object> hairTemplate, hatTemplate, shirtTemplate, glassesTemplate, shoeTemplate,
      watchTemplate;
  // One material per EvidenceColor, in its order.
  std::shared_ptr<platform::Material> redMat, greenMat, blueMat, yellowMat, pinkMat, lightblueMat, blackMat,
      orangeMat, beigMat;
  std::optional<EvidenceChracterData> selected;  // empty until the board has prepared its data

  void onStart() override;

  // The criminal's identity, once the board is ready (nothing before, or without evidence).
  std::optional<int> GetSelectedCharID() const;
  const std::shared_ptr<platform::Material>& GetItemColorMat(EvidenceColor color) const;
  platform::Object* templateOf(EvidenceBasicType type) const;
  bool ready() const { return prepared_; }

 private:
  platform::Routine PrepareData();
  void placeClues();
  bool prepared_ = false;
};
