/*
 * Keeps computed data in files, one per name, each behind a header with the caller's key, the
 * payload size and a checksum. load goes through loadInto, which returns false on a mismatch, so a
 * stale or damaged entry counts as a miss. The key is not part of the path, so storing under a new
 * key replaces the earlier entry.
 */
#include "platform/runtime/BakeCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/runtime/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'P', 'B', 'K', '1'};

// Written and read as raw memory, in the machine's own byte order. A layout change needs a new
// kMagic, so that older files are rejected.
struct Header {
  char magic[4];
  uint32_t reserved = 0;
  uint64_t key = 0;
  uint64_t size = 0;
  uint64_t checksum = 0;
};

std::string defaultDir() {
  // Only absolute paths count; a relative one would move the cache with the working directory.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/precinct";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::string(home) + "/.cache/precinct";
  return {};
}

}  // namespace

uint64_t contentHash(const void* data, size_t size, uint64_t seed) {
  // FNV-1a over 8-byte words (then the tail bytes): the same spread, a fraction of the time on megabytes.
  const auto* p = static_cast<const uint8_t*>(data);
  uint64_t h = seed;
  size_t i = 0;
  // 20 bytes pass as two words and four single bytes. memcpy allows data that is not 8-byte
  // aligned.
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, p + i, 8);
    h ^= word;
    h *= 0x100000001b3ull;
    // Multiplying carries bits only upwards; this folds the high ones back down.
    h ^= h >> 29;
  }
  for (; i < size; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

uint64_t textHash(std::string_view text, uint64_t seed) {
  return contentHash(text.data(), text.size(), seed);
}

BakeCache::BakeCache(const BakeCacheDef& def) : dir_(def.dir.empty() ? defaultDir() : def.dir) {}

BakeCache& BakeCache::shared() {
  static BakeCache cache(BakeCacheDef{});
  return cache;
}

std::string BakeCache::pathOf(std::string_view name) const {
  return dir_ + "/" + std::string(name) + ".bake";
}

std::optional<std::vector<uint8_t>> BakeCache::load(std::string_view name, uint64_t key) const {
  std::vector<uint8_t> bytes;
  if (!loadInto(name, key, [&](size_t size) -> void* {
        bytes.resize(size);
        return bytes.data();
      }))
    return std::nullopt;
  return bytes;
}

// place is called at most once, after the header and length checks. The checksum is tested on the
// memory it returned, so after false that memory may hold partial or bad data and must not be
// used.
bool BakeCache::loadInto(std::string_view name, uint64_t key,
                         const std::function<void*(size_t)>& place) const {
  if (!enabled()) return false;
  std::ifstream in(pathOf(name), std::ios::binary);
  Header h{};
  if (!in || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key) return false;
  in.seekg(0, std::ios::end);
  // Checked before place() so that a damaged size cannot ask for a huge buffer. The header takes
  // 32 bytes, so a 100-byte payload needs a file of exactly 132.
  if (!in || static_cast<uint64_t>(in.tellg()) != sizeof h + h.size) return false;  // cut short or overlong
  in.seekg(sizeof h);
  const auto size = static_cast<size_t>(h.size);
  auto* out = static_cast<char*>(place(size));
  if (!out && size > 0) return false;
  if (!in.read(out, static_cast<std::streamsize>(size))) return false;
  return contentHash(out, size) == h.checksum;
}

bool BakeCache::store(std::string_view name, uint64_t key, const std::vector<uint8_t>& bytes) const {
  if (!enabled()) return false;
  static std::atomic<bool> warned{false};
  std::error_code ec;
  fs::create_directories(dir_, ec);
  // Another game may write the same entry at the same time: each writes its own file, the rename wins whole.
  static std::atomic<unsigned> serial{0};
  const std::string path = pathOf(name);
  const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.size = bytes.size();
  h.checksum = contentHash(bytes.data(), bytes.size());
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    ok = out && out.write(reinterpret_cast<const char*>(&h), sizeof h) &&
         out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now; the stream is checked again
    // before the rename.
    out.close();
    ok = ok && !out.fail();
  }
  if (ok) {
    fs::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temp, ec);
    // exchange lets one thread through, so the warning appears once per process.
    if (!warned.exchange(true))
      log::warning("Cannot write the cache folder " + dir_ + ": start-up work is redone each run");
  }
  return ok;
}

bool ByteReader::getBytes(void* out, size_t size) {
  // Comparing with the bytes left avoids the overflow that at_ + size could hit. On false nothing
  // is consumed.
  if (size > bytes_.size() - at_) return false;
  std::memcpy(out, bytes_.data() + at_, size);
  at_ += size;
  return true;
}

}  // namespace platform
