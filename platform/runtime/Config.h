#pragma once
// Read-only settings of a run (precinct.json in the data folder, or --config FILE): service URLs, ad unit
// identifiers, tuning. Keys are dotted paths ("ads.rewardedUnit"). A missing or malformed file is logged
// and the defaults apply; the file itself is never rewritten.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/System.h"

namespace platform {

// Settings files are small; anything larger or deeper is not ours and is refused before it is used.
inline constexpr size_t kMaxSettingsBytes = 1u << 20;
inline constexpr int kMaxSettingsDepth = 64;

// The JSON object of a settings text, or nullopt with `error` saying why ("is not a JSON object", …).
std::optional<nlohmann::json> parseSettings(const std::string& text, std::string& error);

class Config : public System {
 public:
  Config() = default;
  explicit Config(nlohmann::json values) : values_(std::move(values)) {}
  const char* systemName() const override { return "Config"; }

  // False (and a log line) when the file exists but cannot be read or parsed; a missing file is fine.
  bool loadFile(const std::string& path);
  void set(std::string_view path, nlohmann::json value);

  bool has(std::string_view path) const { return find(path) != nullptr; }
  std::string getString(std::string_view path, std::string_view fallback = {}) const;
  double getNumber(std::string_view path, double fallback = 0.0) const;
  bool getBool(std::string_view path, bool fallback = false) const;
  const nlohmann::json& values() const { return values_; }

 private:
  const nlohmann::json* find(std::string_view path) const;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace platform
