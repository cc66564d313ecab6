#pragma once
// Results of work that is the same on every start (glyph and icon atlases, synthesized sounds), kept
// under the user's cache folder. Each entry is stored with the key of what it was made from and a
// checksum of its bytes: a stale or damaged entry reads as missing, and the caller makes it again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A 64-bit FNV-1a-style hash (not for security); seed chains several parts into one key.
uint64_t contentHash(const void* data, size_t size, uint64_t seed = 0xcbf29ce484222325ull);
uint64_t textHash(std::string_view text, uint64_t seed = 0xcbf29ce484222325ull);

struct BakeCacheDef {
  std::string dir;  // empty: $XDG_CACHE_HOME/precinct, else ~/.cache/precinct; none: caching is off
};

class BakeCache {
 public:
  explicit BakeCache(const BakeCacheDef& def);
  // The process-wide cache at the default folder.
  static BakeCache& shared();

  bool enabled() const { return !dir_.empty(); }
  const std::string& dir() const { return dir_; }

  // The bytes stored under name for exactly this key; nothing when absent, stale or damaged.
  std::optional<std::vector<uint8_t>> load(std::string_view name, uint64_t key) const;
  // The same, read straight into storage the caller sizes (no second copy of a large entry):
  // `place(size)` returns where the entry's `size` bytes go, or null to refuse that size.
  bool loadInto(std::string_view name, uint64_t key, const std::function<void*(size_t)>& place) const;
  // Replaces the entry whole (written aside, then renamed); false (logged once) when it cannot.
  bool store(std::string_view name, uint64_t key, const std::vector<uint8_t>& bytes) const;

  std::string pathOf(std::string_view name) const;

 private:
  std::string dir_;
};

// Appends and reads back plain values for cache payloads (same machine, so native byte order).
class ByteWriter {
 public:
  template <class T>
  void put(const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  void putBytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
  std::vector<uint8_t> bytes;
};

class ByteReader {
 public:
  explicit ByteReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  template <class T>
  bool get(T& value) {
    return getBytes(&value, sizeof(T));
  }
  bool getBytes(void* out, size_t size);
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

}  // namespace platform
