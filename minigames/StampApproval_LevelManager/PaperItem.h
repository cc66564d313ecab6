#pragma once
// One document of the stamp level: its printed statement, the green (approve) and red (reject) stamp
// fields, the two hidden marks, and its flights between the stack, the middle and the finished pile.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "minigames/StampApproval_LevelManager/Question.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh3D.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class PaperItem : public platform::Component {
  PRECINCT_COMPONENT(PaperItem)
 public:
  static constexpr float kArcHeight = 0.02f;
  static constexpr int kLineLength = 18;  // characters per printed line

  float moveDuration = 0.4f;
  platform::Ref<platform::TextMesh3D> questionText;
  TargetState targetState = TargetState::Good;
  platform::Ref<platform::Collider> greenCollider;  // tagged "good"
  platform::Ref<platform::Collider> redCollider;    // tagged "bad"
  platform::Ref<platform::MeshRenderer> stampRed;
  platform::Ref<platform::MeshRenderer> stampGreen;
  std::shared_ptr<platform::Material> badMat;

  void onCloned(const platform::CloneMap& map) override;

  void SetUpQuestion(const std::string& question, TargetState state);
  // Shows the mark of the field pressed and reports the answer; true when it was right.
  bool CheckAnswer(bool isGreen);
  void ActivateButtons();
  void DeactivateButtons();
  void MoveTo(const glm::vec3& pos);
  bool moving() const { return flying_; }

 private:
  platform::Routine MovePaper(glm::vec3 targetPos);
  void setButtons(bool on);
  platform::RoutineHandle flight_;
  bool flying_ = false;
};

// The statement broken into lines of at most `lineLength` characters, at spaces where it can be.
std::string wrapStatement(const std::string& text, int lineLength);
