#pragma once
// One chest of the chest screen: its animations ("OpenChest", "ChestBye"), its pickable area and the
// coins it shows once opened.
#include "platform/animation/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class Chest : public platform::Component {
  PRECINCT_COMPONENT(Chest)
 public:
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::Image> boxCollider;  // the pickable area; off once the chest is opened
  bool isGoldChest = false;
  platform::Ref<platform::Label> prizeText;

  void OnChestPressed(int prize);
  bool pickable() const;
  void setPickable(bool on);
  void SetTrigger(const char* trigger);
};
