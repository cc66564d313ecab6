#pragma once
// How Float and Colour tracks reach a component. Two ways, tried in this order:
//  1. a setter registered for (component type name, property) — for types we do not want to touch,
//     e.g. AnimatedProperties::registerColour<Image>("Image", "color", [](Image& i, const glm::vec4& c) {
//     i.setColor(c); });
//  2. a component that also derives from Animatable and answers setAnimatedFloat / setAnimatedColour.
// A track's component name (typeName(), e.g. "Image") narrows the search; empty takes the first match.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/runtime/Component.h"

namespace platform {

// Mix into a component to let clips drive its named values; return false for unknown names.
class Animatable {
 public:
  virtual ~Animatable() = default;
  virtual bool setAnimatedFloat(std::string_view property, float value) {
    (void)property;
    (void)value;
    return false;
  }
  virtual bool setAnimatedColour(std::string_view property, const glm::vec4& value) {
    (void)property;
    (void)value;
    return false;
  }
};

using FloatSetter = std::function<void(Component&, float)>;
using ColourSetter = std::function<void(Component&, const glm::vec4&)>;

namespace AnimatedProperties {

void registerFloatSetter(const std::string& typeName, const std::string& property, FloatSetter setter);
void registerColourSetter(const std::string& typeName, const std::string& property, ColourSetter setter);
const FloatSetter* findFloat(std::string_view typeName, std::string_view property);
const ColourSetter* findColour(std::string_view typeName, std::string_view property);

// T must be a component declared with PRECINCT_COMPONENT(T); the name is its type name.
template <class T, class F>
void registerFloat(const std::string& typeName, const std::string& property, F setter) {
  registerFloatSetter(typeName, property, [setter](Component& c, float v) { setter(static_cast<T&>(c), v); });
}
template <class T, class F>
void registerColour(const std::string& typeName, const std::string& property, F setter) {
  registerColourSetter(typeName, property,
                       [setter](Component& c, const glm::vec4& v) { setter(static_cast<T&>(c), v); });
}

}  // namespace AnimatedProperties

}  // namespace platform
