// Hand-built zip archives for tests: entries stored or deflated, each with a
// size its headers may state falsely, in the order given. Only what the
// package reader needs to meet is written.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulex_xlsx::test {

struct FixtureEntry {
  FixtureEntry(std::string n, std::string d, bool def = false, std::optional<std::uint32_t> claimed = std::nullopt)
      : name(std::move(n)), data(std::move(d)), deflate(def), claimed_size(claimed) {}
  std::string name;
  std::string data;
  bool deflate = false;
  std::optional<std::uint32_t> claimed_size;  // uncompressed size the headers state
};

inline void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

inline std::string raw_deflate(std::string_view data) {
  z_stream zs{};
  deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&zs, data.size()) + 16, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

inline std::string build_zip(const std::vector<FixtureEntry>& entries) {
  std::string out, central;
  for (const auto& e : entries) {
    const std::string body = e.deflate ? raw_deflate(e.data) : e.data;
    const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), e.data.size()));
    const std::uint32_t size = e.claimed_size.value_or(static_cast<std::uint32_t>(e.data.size()));
    const auto offset = static_cast<std::uint32_t>(out.size());
    const auto header = [&](std::string& h, bool central_entry) {
      put32(h, central_entry ? 0x02014b50 : 0x04034b50);
      if (central_entry) put16(h, 20);
      put16(h, 20);
      put16(h, 0);
      put16(h, e.deflate ? 8 : 0);
      put16(h, 0);
      put16(h, 0x21);
      put32(h, crc);
      put32(h, static_cast<std::uint32_t>(body.size()));
      put32(h, size);
      put16(h, static_cast<std::uint32_t>(e.name.size()));
      put16(h, 0);
      if (central_entry) {
        put16(h, 0);
        put16(h, 0);
        put16(h, 0);
        put32(h, 0);
        put32(h, offset);
      }
      h += e.name;
    };
    header(out, false);
    out += body;
    header(central, true);
  }
  const auto cd_offset = static_cast<std::uint32_t>(out.size());
  out += central;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put32(out, static_cast<std::uint32_t>(central.size()));
  put32(out, cd_offset);
  put16(out, 0);
  return out;
}

}  // namespace tabulex_xlsx::test
