#pragma once
// The root of a UI tree. A screen overlay is drawn over everything in screen pixels; a camera-attached
// canvas sits in front of a camera at a plane distance and fills its view. Both are scaled from a
// reference resolution so a layout made for 1080x1920 fits every screen.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

namespace platform {

enum class CanvasMode { ScreenOverlay, CameraAttached };

enum class CanvasScale {
  ConstantPixelSize,   // one canvas unit is one pixel (times scaleFactor)
  MatchWidthOrHeight,  // blend between fitting the width (0) and the height (1)
  Expand,              // the whole reference always fits: the smaller of the two ratios
};

// What a camera-attached canvas needs to know about its camera to fill the view.
struct CameraLens {
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height, world units
};

struct CanvasDef {
  CanvasMode mode = CanvasMode::ScreenOverlay;
  int sortOrder = 0;  // higher draws on top and is hit first
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  CanvasScale scale = CanvasScale::Expand;
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;    // used by ConstantPixelSize
  float planeDistance = 0.1f;  // camera-attached only
  Object* camera = nullptr;    // camera-attached only; the scene's main camera when null
};

class Canvas : public Component {
  PRECINCT_COMPONENT(Canvas)
 public:
  explicit Canvas(const CanvasDef& def = {});

  CanvasMode mode() const { return mode_; }
  void setMode(CanvasMode mode) { mode_ = mode; }
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }
  glm::vec2 referenceResolution() const { return reference_; }
  void setReferenceResolution(glm::vec2 r) { reference_ = r; }
  CanvasScale scaleMode() const { return scale_; }
  void setScaleMode(CanvasScale s) { scale_ = s; }
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float m) { match_ = m; }
  float planeDistance() const { return planeDistance_; }
  void setPlaneDistance(float d) { planeDistance_ = d; }
  Object* camera() const;  // the attached camera, or the main camera
  void setCamera(Object* camera) { camera_ = Ref<Object>(camera); }
  void setConstantScaleFactor(float f) { constantScale_ = f; }

  // Derived from the current screen size.
  glm::vec2 screenSize() const;
  float scaleFactor() const;  // screen pixels per canvas unit
  glm::vec2 size() const;     // canvas units
  // Canvas units (origin at the canvas centre) to screen pixels.
  glm::mat4 canvasToScreen() const;

  // Places the canvas object: screen centre and scale for an overlay, in front of the camera otherwise.
  void syncTransform(const CameraLens& lens);

  void onEnable() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

 private:
  CanvasMode mode_;
  int sortOrder_;
  glm::vec2 reference_;
  CanvasScale scale_;
  float match_;
  float constantScale_;
  float planeDistance_;
  Ref<Object> camera_;
};

}  // namespace platform
