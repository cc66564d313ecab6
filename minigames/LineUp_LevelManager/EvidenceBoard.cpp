/*
 * Prepares the board in a routine that waits for the evidence, draws one record and copies a
 * template onto a slot for each clue it can place. The drawn record stays in selected, where
 * GetSelectedCharID reads the answer. ready() turns true even when there is no evidence, so
 * callers must still check for an empty identity.
 */
#include "minigames/LineUp_LevelManager/EvidenceBoard.h"

#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void EvidenceBoard::onStart() { startRoutine(PrepareData()); }

platform::Routine EvidenceBoard::PrepareData() {
  co_await platform::waitFrame();
  // Late data gets one wait, not a loop: if it is still absent afterwards, it counts as missing.
  if (!evidenceData) co_await platform::waitSeconds(kLateDataWait);
  if (!evidenceData || evidenceData->evidenceChracterData.empty()) {
    // No one to draw: the board stays empty and no arrest can be right.
    platform::log::warning("Evidence board: no evidence records; the board stays empty");
    // Set on this path too, so code polling ready() does not wait forever.
    prepared_ = true;
    co_return;
  }
  const std::vector<EvidenceChracterData>& records = evidenceData->evidenceChracterData;
  // The upper bound must be exclusive: four records need an index from 0 to 3. The record is
  // copied, so selected does not depend on the asset afterwards.
  selected = records[static_cast<size_t>(world().random().range(0, static_cast<int>(records.size())))];
  placeClues();
  prepared_ = true;
}

// Dereferences selected, so a record must be drawn first.
void EvidenceBoard::placeClues() {
  const std::vector<EvidenceDataItem>& clues = selected->evidenceDataItems;
  if (clues.size() > itemsPositions.size()) {
    platform::log::warning("Evidence board: " + std::to_string(clues.size()) + " clues for " +
                           std::to_string(itemsPositions.size()) + " slots; the extra clues are not shown");
  }
  for (size_t k = 0; k < clues.size() && k < itemsPositions.size(); ++k) {
    platform::Object* slot = itemsPositions[k].get();
    platform::Object* original = templateOf(clues[k].evidenceBasicType);
    // A clue without a slot or template is left out and the others keep their places: if slot 1 is
    // unset, clues 0 and 2 still go to slots 0 and 2.
    if (!slot || !original) continue;
    platform::Object& copy = world().instantiate(*original, &object());
    copy.transform().setPosition(slot->transform().position());
    copy.transform().setRotation(transform().rotation());  // upright on the board
    // Lets a template kept inactive still yield a visible clue.
    copy.setActive(true);
    if (clues[k].evidenceBasicType == EvidenceBasicType::watch) continue;  // a watch keeps its own look
    std::vector<platform::MeshRenderer*> renderers;
    copy.getComponentsInChildren<platform::MeshRenderer>(renderers, true);
    for (platform::MeshRenderer* renderer : renderers)
      renderer->setSharedMaterial(GetItemColorMat(clues[k].evidenceColor));
  }
}

// Empty rather than 0, because 0 is also characterID's default and could pass for a real suspect.
std::optional<int> EvidenceBoard::GetSelectedCharID() const {
  if (!selected) return std::nullopt;
  return selected->characterID;
}

const std::shared_ptr<platform::Material>& EvidenceBoard::GetItemColorMat(EvidenceColor color) const {
  switch (color) {
    case EvidenceColor::red:
      return redMat;
    case EvidenceColor::green:
      return greenMat;
    case EvidenceColor::blue:
      return blueMat;
    case EvidenceColor::yellow:
      return yellowMat;
    case EvidenceColor::pink:
      return pinkMat;
    case EvidenceColor::lightBlue:
      return lightblueMat;
    case EvidenceColor::orange:
      return orangeMat;
    case EvidenceColor::beig:
      return beigMat;
    case EvidenceColor::black:
      break;
  }
  // Black and any value outside the enum end up here.
  return blackMat;
}

platform::Object* EvidenceBoard::templateOf(EvidenceBasicType type) const {
  switch (type) {
    case EvidenceBasicType::hair:
      return hairTemplate.get();
    case EvidenceBasicType::hat:
      return hatTemplate.get();
    case EvidenceBasicType::shirt:
      return shirtTemplate.get();
    case EvidenceBasicType::glasses:
      return glassesTemplate.get();
    case EvidenceBasicType::shoe:
      return shoeTemplate.get();
    case EvidenceBasicType::watch:
      return watchTemplate.get();
  }
  return nullptr;
}
