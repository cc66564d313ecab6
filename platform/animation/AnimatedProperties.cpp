/*
 * Keeps two tables, one for float and one for colour setters, keyed by component type name and
 * property. Registration fills them and the find functions return a pointer to the stored setter,
 * or null when the pair is unknown.
 */
#include "platform/animation/AnimatedProperties.h"

#include <map>
#include <utility>

namespace platform::AnimatedProperties {

namespace {

using Key = std::pair<std::string, std::string>;

// Registered at start-up and read while binding, both on the main thread.
std::map<Key, FloatSetter, std::less<>>& floats() {
  // Built on first use, so a registration from another file's static initialiser finds the map
  // ready.
  static std::map<Key, FloatSetter, std::less<>> m;
  return m;
}
std::map<Key, ColourSetter, std::less<>>& colours() {
  static std::map<Key, ColourSetter, std::less<>> m;
  return m;
}

template <class M>
const typename M::mapped_type* find(const M& m, std::string_view type, std::string_view property) {
  auto it = m.find(Key{std::string(type), std::string(property)});
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace

void registerFloatSetter(const std::string& typeName, const std::string& property, FloatSetter setter) {
  // Registering the same pair again replaces the setter in place; a pointer returned earlier then
  // calls the new one.
  floats()[Key{typeName, property}] = std::move(setter);
}

void registerColourSetter(const std::string& typeName, const std::string& property, ColourSetter setter) {
  colours()[Key{typeName, property}] = std::move(setter);
}

const FloatSetter* findFloat(std::string_view typeName, std::string_view property) {
  return find(floats(), typeName, property);
}

const ColourSetter* findColour(std::string_view typeName, std::string_view property) {
  return find(colours(), typeName, property);
}

}  // namespace platform::AnimatedProperties
