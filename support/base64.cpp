// Base64 encoder and lenient decoder. The decoder is a single pass with a bit
// accumulator: "=" is skipped like white space, so padded groups in the middle
// of a text simply run on into the next characters.
#include "support/base64.hpp"

#include <array>

namespace support::base64 {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::int8_t SKIP = -2;
constexpr std::int8_t INVALID = -1;

// Maps every byte to its 6-bit value, SKIP or INVALID.
constexpr std::array<std::int8_t, 256> make_table() {
  std::array<std::int8_t, 256> table{};
  for (auto& entry : table) entry = INVALID;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
  for (unsigned char c : {'\t', '\n', '\f', '\r', ' ', '='}) table[c] = SKIP;
  return table;
}

constexpr auto TABLE = make_table();

}  // namespace

std::string encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out.push_back(ALPHABET[(v >> 18) & 63]);
    out.push_back(ALPHABET[(v >> 12) & 63]);
    out.push_back(ALPHABET[(v >> 6) & 63]);
    out.push_back(ALPHABET[v & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return out;
  std::uint32_t v = std::uint32_t{bytes[i]} << 16;
  if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
  out.push_back(ALPHABET[(v >> 18) & 63]);
  out.push_back(ALPHABET[(v >> 12) & 63]);
  out.push_back(rest == 2 ? ALPHABET[(v >> 6) & 63] : '=');
  out.push_back('=');
  return out;
}

std::optional<Bytes> decode(std::string_view text) {
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t acc = 0;
  int pending = 0;  // bits in acc not yet emitted: 0, 2, 4 or 6
  for (const char ch : text) {
    const std::int8_t value = TABLE[static_cast<unsigned char>(ch)];
    if (value == SKIP) continue;
    if (value == INVALID) return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(value);
    if (pending == 0) {
      pending = 6;
      continue;
    }
    pending -= 2;
    out.push_back(static_cast<std::uint8_t>(acc >> pending));
    acc &= (1u << pending) - 1;
  }
  return out;
}

}  // namespace support::base64
