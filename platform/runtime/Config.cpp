/*
 * Holds the run's settings as one JSON tree, filled from a file or by set and read through dotted
 * paths. parseSettings turns text into an object or a reason for refusal, and loadFile merges only
 * an accepted result, so a refused file leaves the tree as it was. The typed getters go through
 * find and give their fallback when a key is absent or holds another type.
 */
#include "platform/runtime/Config.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/runtime/Log.h"

namespace platform {

std::optional<nlohmann::json> parseSettings(const std::string& text, std::string& error) {
  if (text.size() > kMaxSettingsBytes) {
    error = "is larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
    return std::nullopt;
  }
  // Merging and copying recurse, so a deep file must be turned away while it is parsed, not after.
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t limitDepth =
      [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // The outermost object arrives with depth 0, so with a limit of 64 the 64th level opens at
        // depth 63 and passes, while a 65th opens at depth 64 and is refused.
        if (opens && depth >= kMaxSettingsDepth) tooDeep = true;
        return !tooDeep;
      };
  nlohmann::json j = nlohmann::json::parse(text, limitDepth, false);
  // Tested before the discarded check, so that a text refused for its depth is not reported as
  // something other than a JSON object.
  if (tooDeep) {
    error = "nests deeper than " + std::to_string(kMaxSettingsDepth) + " levels";
    return std::nullopt;
  }
  if (j.is_discarded() || !j.is_object()) {
    error = "is not a JSON object";
    return std::nullopt;
  }
  return j;
}

bool Config::loadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;  // no file: the defaults
  const auto size = std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
  std::ifstream f(path, std::ios::binary);
  if (ec || !f || !std::filesystem::is_regular_file(path, ec)) {
    log::error("Settings file " + path + " cannot be read; using the defaults");
    return false;
  }
  std::string error;
  std::optional<nlohmann::json> j;
  // Decided from the size on disk, so an oversized file is not read into memory first.
  if (size > kMaxSettingsBytes) {
    error = "is larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
  } else {
    std::stringstream ss;
    ss << f.rdbuf();
    j = parseSettings(ss.str(), error);
  }
  if (!j) {
    log::error("Settings file " + path + " " + error + "; using the defaults");
    return false;
  }
  // Nested objects merge, other values replace, and a null removes its key: {"a":1,"b":2} patched
  // with {"b":null,"c":3} becomes {"a":1,"c":3}.
  values_.merge_patch(*j);
  return true;
}

void Config::set(std::string_view path, nlohmann::json value) {
  nlohmann::json* node = &values_;
  size_t start = 0;
  for (;;) {
    const size_t dot = path.find('.', start);
    const std::string key(
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    // A plain value in the way is replaced by an object and lost: with "ads" holding 5, setting
    // "ads.rewardedUnit" drops the 5.
    if (!node->is_object()) *node = nlohmann::json::object();
    if (dot == std::string_view::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    node = &(*node)[key];
    start = dot + 1;
  }
}

// The pointer leads into values_, so use it before the tree changes again. A key holding JSON null
// is still found: has() says true while the typed getters fall back.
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
