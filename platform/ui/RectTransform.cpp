#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/Object.h"
#include "platform/ui/Canvas.h"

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

Canvas* RectTransform::canvas() const {
  for (const Object* o = &object(); o; o = o->parent()) {
    if (Canvas* c = o->getComponent<Canvas>()) return c;
    if (!o->getComponent<RectTransform>()) return nullptr;  // left the UI tree
  }
  return nullptr;
}

RectTransform* RectTransform::parentRect() const {
  if (object().getComponent<Canvas>()) return nullptr;
  Object* p = object().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::parentSize() const {
  if (RectTransform* p = parentRect()) return p->rect().size;
  return glm::vec2(0.0f);
}

UiRect RectTransform::rect() const {
  if (const Canvas* c = object().getComponent<Canvas>()) {
    const glm::vec2 s = c->size();
    return {-s * 0.5f, s};
  }
  const glm::vec2 size = (anchorMax_ - anchorMin_) * parentSize() + sizeDelta_;
  return {-pivot_ * size, size};
}

glm::vec2 RectTransform::anchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return glm::vec2(0.0f);
  const UiRect pr = p->rect();
  return pr.min + mix2(anchorMin_, anchorMax_, pivot_) * pr.size;
}

void RectTransform::adoptTransformEdits() const {
  if (object().getComponent<Canvas>()) return;  // the canvas places itself
  const glm::vec2 now(transform().localPosition());
  if (!writtenValid_) {
    // Never laid out: a position set on the Transform before the first layout counts as intended.
    if (now != glm::vec2(0.0f)) anchoredPosition_ = now - anchorReference();
    written_ = anchorReference() + anchoredPosition_;
    writtenValid_ = true;
    return;
  }
  if (now != written_) {
    anchoredPosition_ += now - written_;
    written_ = now;
  }
}

void RectTransform::writeTransform() {
  if (object().getComponent<Canvas>()) return;
  const glm::vec2 p = anchorReference() + anchoredPosition_;
  const glm::vec3 old = transform().localPosition();
  transform().setLocalPosition(glm::vec3(p, old.z));
  written_ = p;
  writtenValid_ = true;
}

void RectTransform::syncTransform() {
  adoptTransformEdits();
  writeTransform();
}

glm::vec2 RectTransform::anchoredPosition() const {
  adoptTransformEdits();
  return anchoredPosition_;
}

void RectTransform::setAnchorMin(glm::vec2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(glm::vec2 a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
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

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::setOffsets(glm::vec2 offMin, glm::vec2 offMax) {
  adoptTransformEdits();
  sizeDelta_ = offMax - offMin;
  anchoredPosition_ = offMin + sizeDelta_ * pivot_;
  writeTransform();
}

void RectTransform::stretch(float margin) {
  adoptTransformEdits();
  anchorMin_ = glm::vec2(0.0f);
  anchorMax_ = glm::vec2(1.0f);
  setOffsets(glm::vec2(margin), glm::vec2(-margin));
}

void RectTransform::setWidth(float w) {
  const glm::vec2 span = (anchorMax_ - anchorMin_) * parentSize();
  setSizeDelta({w - span.x, sizeDelta_.y});
}

void RectTransform::setHeight(float h) {
  const glm::vec2 span = (anchorMax_ - anchorMin_) * parentSize();
  setSizeDelta({sizeDelta_.x, h - span.y});
}

glm::vec2 RectTransform::localPosition() const {
  adoptTransformEdits();
  return anchorReference() + anchoredPosition_;
}

void RectTransform::setLocalPosition(glm::vec2 p) { setAnchoredPosition(p - anchorReference()); }
void RectTransform::setLocalX(float x) { setLocalPosition({x, localPosition().y}); }
void RectTransform::setLocalY(float y) { setLocalPosition({localPosition().x, y}); }

glm::mat4 RectTransform::localMatrix() const {
  if (object().getComponent<Canvas>()) return glm::mat4(1.0f);
  const Transform& t = transform();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(localPosition(), 0.0f));
  m = m * glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

glm::mat4 RectTransform::localToScreen() const {
  glm::mat4 m = localMatrix();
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
  if (p->screenToLocal(px, local)) setLocalPosition(local);
}

glm::vec3 RectTransform::worldPosition() const {
  const Canvas* c = canvas();
  if (!c || c->mode() == CanvasMode::ScreenOverlay) return glm::vec3(screenPosition(), 0.0f);
  // The Transform chain must hold the current layout before the 3D pose is read.
  std::vector<RectTransform*> chain;
  for (RectTransform* r = const_cast<RectTransform*>(this); r; r = r->parentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->syncTransform();
  return transform().position();
}

}  // namespace platform
