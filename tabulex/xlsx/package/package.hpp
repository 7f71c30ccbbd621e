// A workbook package on read and on write. `Package` borrows the file's bytes,
// indexes its entry names once and hands out single parts under limits that a
// hostile archive cannot get round: the real size is counted while inflating,
// and a declared size reserves at most 16 MiB. `ZipOut` builds an archive in
// memory with fixed settings, so the same parts in the same order always give
// the same bytes; it refuses unsafe or repeated entry names.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tabulex/xlsx/error.hpp"
#include "tabulex/xlsx/xml/el.hpp"

namespace tabulex_xlsx::package {

inline constexpr std::size_t MAX_ENTRIES = 200'000;
inline constexpr std::uint64_t PART_CAP = 512ull << 20;
inline constexpr std::uint64_t PACKAGE_CAP = 1ull << 30;
inline constexpr std::uint64_t RESERVE_CAP = 16ull << 20;

struct Rel {
  std::string id;
  std::string kind;
  std::string target;
  bool external = false;
  friend bool operator==(const Rel&, const Rel&) = default;
};

// The lookup key of a part name: backslashes become '/', leading '/' go,
// ASCII letters are lowered.
std::string normalize(std::string_view name);
// The package path a relationship target names from a folder; never climbs
// above the root.
std::string resolve(std::string_view folder, std::string_view target);
// (folder, file name) of a part path.
std::pair<std::string, std::string> split_dir(std::string_view path);

class Package {
 public:
  static std::expected<Package, IoError> open(std::string_view bytes);

  std::expected<std::optional<std::string>, IoError> read_limited(std::string_view name, std::uint64_t limit);
  std::expected<std::optional<std::string>, IoError> read(std::string_view name) {
    return read_limited(name, PART_CAP);
  }
  bool has(std::string_view name) const;
  std::expected<std::optional<xml::El>, IoError> read_xml(std::string_view name);
  std::expected<std::vector<Rel>, IoError> rels(std::string_view source);
  // Entry names in directory order.
  std::vector<std::string> names() const;
  std::uint64_t read_total() const { return read_total_; }

  Package(Package&&) noexcept;
  Package& operator=(Package&&) noexcept;
  ~Package();

 private:
  struct Archive;
  explicit Package(std::unique_ptr<Archive> archive);

  std::unique_ptr<Archive> archive_;
  std::unordered_map<std::string, std::uint64_t> index_;
  std::uint64_t read_total_ = 0;
};

// Why an entry name may not be written, or nothing when it is safe: relative,
// '/'-separated, no empty, "." or ".." segment, no backslash or drive, UTF-8
// without control characters.
std::optional<std::string> unsafe_entry_name(std::string_view name);

class ZipOut {
 public:
  ZipOut();
  ZipOut(ZipOut&&) noexcept;
  ZipOut& operator=(ZipOut&&) noexcept;
  ~ZipOut();

  std::expected<void, IoError> add(std::string_view name, std::string_view bytes);
  std::expected<std::string, IoError> finish() &&;

 private:
  struct Writer;
  std::unique_ptr<Writer> writer_;
};

}  // namespace tabulex_xlsx::package
