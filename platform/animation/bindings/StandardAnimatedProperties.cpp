/*
 * Connects property names to setters on engine components, so that animation can write them
 * without knowing the component classes. Each registration pairs a component name and a property
 * name with a lambda that forwards the value to one setter. The UI and render groups are compiled
 * in separately, and each macro guards both the includes and the registrations that need them;
 * with neither defined the function registers nothing.
 */
#include "platform/animation/bindings/StandardAnimatedProperties.h"

#include "platform/animation/AnimatedProperties.h"
#ifdef PRECINCT_ANIMATION_WITH_UI
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#endif
#ifdef PRECINCT_ANIMATION_WITH_RENDER
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#endif

namespace platform {

void registerStandardAnimatedProperties() {
  namespace props = AnimatedProperties;
#ifdef PRECINCT_ANIMATION_WITH_UI
  // The lambdas capture nothing and receive the component as an argument, so one registration
  // serves every instance of the type.
  props::registerColour<Image>("Image", "colour", [](Image& i, const glm::vec4& c) { i.setColour(c); });
  props::registerFloat<Image>("Image", "alpha", [](Image& i, float a) { i.setAlpha(a); });
  props::registerFloat<Image>("Image", "fillAmount", [](Image& i, float f) { i.setFillAmount(f); });
  props::registerColour<Label>("Label", "colour", [](Label& l, const glm::vec4& c) { l.setColour(c); });
  props::registerFloat<Label>("Label", "alpha", [](Label& l, float a) { l.setAlpha(a); });
  props::registerFloat<OpacityGroup>("OpacityGroup", "alpha",
                                     [](OpacityGroup& g, float a) { g.setAlpha(a); });
#endif
#ifdef PRECINCT_ANIMATION_WITH_RENDER
  props::registerColour<SpriteRenderer>("SpriteRenderer", "colour",
                                        [](SpriteRenderer& s, const glm::vec4& c) { s.setColor(c); });
  // The colour belongs to the material rather than the renderer, so the write goes through
  // material().
  props::registerColour<MeshRenderer>("MeshRenderer", "colour",
                                      [](MeshRenderer& m, const glm::vec4& c) { m.material().setColor(c); });
#endif
}

}  // namespace platform
