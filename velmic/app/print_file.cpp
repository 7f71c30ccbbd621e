// Print files: unique random names, exclusive creation through the platform
// layer, and the clean-up of earlier runs' files at start.
#include "velmic/app/print_file.hpp"

#include <cstdint>
#include <random>
#include <string>

#include <fmt/format.h>

#include "velmic/app/private_file.hpp"

namespace Velmic {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PREFIX = "velmic-stampa";
constexpr std::string_view SUFFIX = ".html";
constexpr size_t NAME_DIGITS = 16;
// A clash of 64 random bits is never expected; a few tries cover a name
// planted by someone who guessed one.
constexpr int NAME_TRIES = 8;

std::string random_name() {
  static std::random_device device;
  const uint64_t high = device();
  const uint64_t low = device();
  return fmt::format("{}-{:016x}{}", PREFIX, (high << 32) | low, SUFFIX);
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::expected<fs::path, std::error_code> write_print_file(const fs::path& folder, std::string_view html) {
  std::error_code last = std::make_error_code(std::errc::file_exists);
  for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
    fs::path file = folder / random_name();
    auto created = create_private_file(file, html);
    if (created) return file;
    last = created.error();
    if (last != std::errc::file_exists) break;
  }
  return std::unexpected(last);
}

bool is_print_file_name(std::string_view name) {
  if (!name.starts_with(PREFIX) || !name.ends_with(SUFFIX)) return false;
  const std::string_view middle = name.substr(PREFIX.size(), name.size() - PREFIX.size() - SUFFIX.size());
  if (middle.empty()) return true;
  if (middle.size() != NAME_DIGITS + 1 || middle.front() != '-') return false;
  for (char c : middle.substr(1)) {
    if (!is_hex(c)) return false;
  }
  return true;
}

size_t remove_old_print_files(const fs::path& folder, fs::file_time_type before) {
  size_t removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    const fs::path& file = it->path();
    if (!is_print_file_name(file.filename().string()) || !owned_regular_file(file)) continue;
    std::error_code time_ec;
    const fs::file_time_type written = fs::last_write_time(file, time_ec);
    if (time_ec || written >= before) continue;
    std::error_code remove_ec;
    if (fs::remove(file, remove_ec)) ++removed;
  }
  return removed;
}

void remove_old_print_files() {
  if (auto folder = private_file_folder()) {
    remove_old_print_files(*folder, fs::file_time_type::clock::now() - PRINT_FILE_KEEP);
  }
}

}  // namespace Velmic
