/*
 * Computes UI layout from anchors, pivot, offset and size, and keeps it in step with the object's
 * Transform. Sizes come down from the canvas through the parent rectangles. Code may also move the
 * Transform directly, so written_ remembers the last position laid out, and any difference is
 * folded into anchoredPosition_ before new values are written. Setters therefore adopt, change and
 * write, in that order. Screen queries multiply the local matrices up to the canvas and end with
 * its canvas-to-screen matrix.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Selectable.h"

namespace platform {

namespace {

glm::vec2 mix2(glm::vec2 a, glm::vec2 b, glm::vec2 t) { return a + (b - a) * t; }

}  // namespace

RectTransform::RectTransform(const RectTransformDef& def)
    : anchorMin_(def.anchorMin),
      anchorMax_(def.anchorMax),
      pivot_(def.pivot),
      anchoredPosition_(def.anchoredPosition),
      sizeDelta_(def.sizeDelta) {}

// The parts cache is left out because it points at the other object's components. The written
// position is kept, so a clone can still tell an outside move from its own layout.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      written_(other.written_),
      writtenValid_(other.writtenValid_) {}

const UiParts& RectTransform::parts() const {
  const auto& comps = object().components();
  // The cached pointers are reused only while the component count is unchanged and each remembered
  // part still resolves through its Ref.
  bool valid = partsValid_ && partsCount_ == comps.size();
  const Component* cached[5] = {parts_.canvas, parts_.graphic, parts_.selectable, parts_.group, parts_.clip};
  for (int i = 0; valid && i < 5; ++i) valid = !cached[i] || partRefs_[i].get() == cached[i];
  if (valid) return parts_;
  parts_ = UiParts{};
  for (const auto& c : comps) {
    Component* comp = c.get();
    // The first component of each kind wins, and one that fills a slot is not tested for the
    // others.
    if (!parts_.graphic) {
      if (auto* g = dynamic_cast<Graphic*>(comp)) {
        parts_.graphic = g;
        continue;
      }
    }
    if (!parts_.selectable) {
      if (auto* sel = dynamic_cast<Selectable*>(comp)) {
        parts_.selectable = sel;
        continue;
      }
    }
    if (!parts_.canvas) {
      if (auto* cv = dynamic_cast<Canvas*>(comp)) {
        parts_.canvas = cv;
        continue;
      }
    }
    if (!parts_.group) {
      if (auto* gr = dynamic_cast<OpacityGroup*>(comp)) {
        parts_.group = gr;
        continue;
      }
    }
    if (!parts_.clip) {
      if (auto* cl = dynamic_cast<ClipRect*>(comp)) parts_.clip = cl;
    }
  }
  partRefs_[0] = Ref<Component>(parts_.canvas);
  partRefs_[1] = Ref<Component>(parts_.graphic);
  partRefs_[2] = Ref<Component>(parts_.selectable);
  partRefs_[3] = Ref<Component>(parts_.group);
  partRefs_[4] = Ref<Component>(parts_.clip);
  partsCount_ = comps.size();
  partsValid_ = true;
  return parts_;
}

bool RectTransform::isCanvasRoot() const { return parts().canvas != nullptr; }

Canvas* RectTransform::canvas() const {
  for (const Object* o = &object(); o; o = o->parent()) {
    // The canvas is looked for before the RectTransform, so a canvas object without one is still
    // found.
    if (Canvas* c = o->getComponent<Canvas>()) return c;
    if (!o->getComponent<RectTransform>()) return nullptr;  // left the UI tree
  }
  return nullptr;
}

RectTransform* RectTransform::parentRect() const {
  if (isCanvasRoot()) return nullptr;
  Object* p = object().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::parentRectValue() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return {};
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
  // sizeDelta is added to the span between the anchors. Anchors 0 to 1 in a parent 1080 wide with
  // a delta of -40 give 1040; with pivot 0.5 the rectangle starts at -520, as its origin is the
  // pivot.
  const glm::vec2 size = (anchorMax_ - anchorMin_) * parent.size + sizeDelta_;
  return {-pivot_ * size, size};
}

UiRect RectTransform::rect() const {
  // A canvas root ignores its anchors and pivot: its rectangle is the canvas size centred on the
  // origin.
  if (const Canvas* c = parts().canvas) {
    const glm::vec2 s = c->size();
    return {-s * 0.5f, s};
  }
  return rectIn(parentRectValue());
}

glm::vec2 RectTransform::anchorReference(const UiRect& parent) const {
  // The point anchoredPosition_ is measured from, in the parent's space. Anchors 0.25 to 0.75 with
  // pivot 0 in a parent spanning -540 to 540 give -270.
  return parent.min + mix2(anchorMin_, anchorMax_, pivot_) * parent.size;
}

void RectTransform::adoptTransformEdits(const UiRect& parent) const {
  if (isCanvasRoot()) return;  // the canvas places itself
  const glm::vec2 now(transform().localPosition());
  if (!writtenValid_) {
    // Never laid out: a position set on the Transform before the first layout counts as intended.
    if (now != glm::vec2(0.0f)) anchoredPosition_ = now - anchorReference(parent);
    written_ = anchorReference(parent) + anchoredPosition_;
    writtenValid_ = true;
    return;
  }
  // Compared with the last written position, not a freshly computed one, so a parent that changed
  // size is not taken for a move. If 100 was written and the Transform now says 130, the offset
  // grows by 30.
  if (now != written_) {
    anchoredPosition_ += now - written_;
    written_ = now;
  }
}

void RectTransform::writeTransform(const UiRect& parent) {
  if (isCanvasRoot()) return;
  const glm::vec2 p = anchorReference(parent) + anchoredPosition_;
  const glm::vec3 old = transform().localPosition();
  // Layout owns only x and y; a depth set on the Transform survives.
  transform().setLocalPosition(glm::vec3(p, old.z));
  written_ = p;
  writtenValid_ = true;
}

void RectTransform::syncTransform() {
  const UiRect parent = parentRectValue();
  adoptTransformEdits(parent);
  writeTransform(parent);
}

// Takes the parent rectangle from the caller, which saves walking up the tree for each element.
// The matrix uses written_, which writeTransform() has just set.
void RectTransform::layoutIn(const UiRect& parent, UiRect& rect, glm::mat4& local) {
  adoptTransformEdits(parent);  // never a canvas root here
  writeTransform(parent);
  rect = rectIn(parent);
  local = matrixAt(written_);
}

glm::vec2 RectTransform::anchoredPosition() const {
  adoptTransformEdits();
  return anchoredPosition_;
}

void RectTransform::setAnchorMin(glm::vec2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(glm::vec2 a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
  // Adopted under the old anchors, since a first adoption measures the offset from them. The
  // offset itself is kept, so the element moves with its new anchors.
  adoptTransformEdits();
  anchorMin_ = min;
  anchorMax_ = max;
  writeTransform();
}

void RectTransform::setPivot(glm::vec2 p) {
  adoptTransformEdits();
  pivot_ = p;
  writeTransform();
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
  adoptTransformEdits();
  anchoredPosition_ = p;
  writeTransform();
}

void RectTransform::setSizeDelta(glm::vec2 s) {
  adoptTransformEdits();
  sizeDelta_ = s;
  writeTransform();  // children's anchor points moved; they follow at their next layout
}

// Distance of the lower left corner from the anchorMin point; offsetMax() is the upper right
// corner from anchorMax. The parent's size cancels out of both.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::setOffsets(glm::vec2 offMin, glm::vec2 offMax) {
  adoptTransformEdits();
  // The inverse of offsetMin() and offsetMax(). Offsets of 20 and -20 with pivot 0.5 give a size
  // delta of -40 and an anchored position of 0.
  sizeDelta_ = offMax - offMin;
  anchoredPosition_ = offMin + sizeDelta_ * pivot_;
  writeTransform();
}

void RectTransform::stretch(float margin) {
  adoptTransformEdits();
  anchorMin_ = glm::vec2(0.0f);
  anchorMax_ = glm::vec2(1.0f);
  // A positive margin insets all four sides, hence the negative upper offset.
  setOffsets(glm::vec2(margin), glm::vec2(-margin));
}

void RectTransform::setWidth(float w) {
  // The anchors already supply this span, so only the rest goes into sizeDelta_. A width of 1000
  // with a full stretch in a parent of 1080 stores -80.
  const glm::vec2 span = (anchorMax_ - anchorMin_) * parentRectValue().size;
  setSizeDelta({w - span.x, sizeDelta_.y});
}

void RectTransform::setHeight(float h) {
  const glm::vec2 span = (anchorMax_ - anchorMin_) * parentRectValue().size;
  setSizeDelta({sizeDelta_.x, h - span.y});
}

glm::vec2 RectTransform::localPosition() const {
  const UiRect parent = parentRectValue();
  adoptTransformEdits(parent);
  return anchorReference(parent) + anchoredPosition_;
}

void RectTransform::setLocalPosition(glm::vec2 p) {
  // The position is that of the pivot in the parent's space, so the anchor reference is taken off
  // to get the offset.
  setAnchoredPosition(p - anchorReference(parentRectValue()));
}
void RectTransform::setLocalX(float x) { setLocalPosition({x, localPosition().y}); }
void RectTransform::setLocalY(float y) { setLocalPosition({localPosition().x, y}); }

glm::mat4 RectTransform::localMatrix() const {
  // The canvas scale and centring come from canvasToScreen(); using the root's Transform as well
  // would apply them twice.
  if (isCanvasRoot()) return glm::mat4(1.0f);
  return matrixAt(localPosition());
}

glm::mat4 RectTransform::matrixAt(glm::vec2 pivotPosition) const {
  const Transform& t = transform();
  // The pivot is the local origin, so rotation and scale act around it.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(pivotPosition, 0.0f));
  m = m * glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

glm::mat4 RectTransform::localToScreen() const {
  glm::mat4 m = localMatrix();
  // Each ancestor is multiplied on the left, so a point passes through the nearest parent first.
  for (const RectTransform* r = parentRect(); r; r = r->parentRect()) m = r->localMatrix() * m;
  if (const Canvas* c = canvas()) return c->canvasToScreen() * m;
  return m;
}

glm::vec2 RectTransform::screenPosition() const { return glm::vec2(localToScreen() * glm::vec4(0, 0, 0, 1)); }

glm::vec2 RectTransform::screenCenter() const {
  return glm::vec2(localToScreen() * glm::vec4(rect().center(), 0.0f, 1.0f));
}

bool RectTransform::screenToLocal(glm::vec2 px, glm::vec2& local) const {
  // A plane point (x, y, 0) lands on the screen through an affine 2D map: columns 0, 1 and 3.
  const glm::mat4 m = localToScreen();
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  // An element scaled to nothing on an axis has no inverse. local is then left untouched, so
  // callers must check the result.
  if (std::fabs(det) < 1e-9f) return false;
  const glm::vec2 v = px - glm::vec2(m[3][0], m[3][1]);
  local = {(d * v.x - b * v.y) / det, (-c * v.x + a * v.y) / det};
  return true;
}

bool RectTransform::containsScreenPoint(glm::vec2 px) const {
  glm::vec2 local;
  return screenToLocal(px, local) && rect().contains(local);
}

void RectTransform::setScreenPosition(glm::vec2 px) {
  RectTransform* p = parentRect();
  if (!p) return;
  glm::vec2 local;
  // Puts the pivot, not the centre, at the pixel. Without a parent rectangle, or when the parent
  // cannot be inverted, the element stays where it is.
  if (p->screenToLocal(px, local)) setLocalPosition(local);
}

glm::vec3 RectTransform::worldPosition() const {
  const Canvas* c = canvas();
  // An overlay has no place in the 3D scene, so the result is in pixels with zero depth, as it is
  // when there is no canvas.
  if (!c || c->mode() == CanvasMode::ScreenOverlay) return glm::vec3(screenPosition(), 0.0f);
  // The Transform chain must hold the current layout before the 3D pose is read.
  std::vector<RectTransform*> chain;
  for (RectTransform* r = const_cast<RectTransform*>(this); r; r = r->parentRect()) chain.push_back(r);
  // The canvas root is skipped inside syncTransform(), so the result rests on the pose
  // Canvas::syncTransform() last gave it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->syncTransform();
  return transform().position();
}

}  // namespace platform
