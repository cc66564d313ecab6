#pragma once
// A trigger line along the bottom of the main camera's view, tagged "end": whatever falls off the screen
// touches it. Built once, from the camera's near-plane corners, when the component is created.
#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class ScreenEdgeColliders : public platform::Component {
  PRECINCT_COMPONENT(ScreenEdgeColliders)
 public:
  static constexpr const char* kEdgeName = "lowerEdge";
  static constexpr const char* kEdgeTag = "end";

  platform::Ref<platform::Camera> camera;

  void onCreate() override;
  void onStart() override;  // a scene that adds its camera after this component still gets the edge

 private:
  void build();
  bool built_ = false;
};
