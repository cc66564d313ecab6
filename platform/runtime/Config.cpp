#include "platform/runtime/Config.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/Log.h"

namespace platform {

bool Config::loadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;  // no file: the defaults
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    log::error("Settings file " + path + " cannot be read; using the defaults");
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log::error("Settings file " + path + " is not a JSON object; using the defaults");
    return false;
  }
  values_.merge_patch(j);
  return true;
}

void Config::set(std::string_view path, nlohmann::json value) {
  nlohmann::json* node = &values_;
  size_t start = 0;
  for (;;) {
    const size_t dot = path.find('.', start);
    const std::string key(
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (!node->is_object()) *node = nlohmann::json::object();
    if (dot == std::string_view::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    node = &(*node)[key];
    start = dot + 1;
  }
}

const nlohmann::json* Config::find(std::string_view path) const {
  const nlohmann::json* node = &values_;
  size_t start = 0;
  for (;;) {
    const size_t dot = path.find('.', start);
    const std::string key(
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) return node;
    start = dot + 1;
  }
}

std::string Config::getString(std::string_view path, std::string_view fallback) const {
  const nlohmann::json* v = find(path);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

double Config::getNumber(std::string_view path, double fallback) const {
  const nlohmann::json* v = find(path);
  return v && v->is_number() ? v->get<double>() : fallback;
}

bool Config::getBool(std::string_view path, bool fallback) const {
  const nlohmann::json* v = find(path);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace platform
