// Base64 text of byte fields (the model's VBA project, picture bytes, password
// hash and salt). The encoder always writes padded text in the standard
// alphabet without line breaks; the decoder skips white space and "=" anywhere
// and drops leftover bits, but rejects every other character outside the
// alphabet.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace support::base64 {

using Bytes = std::vector<std::uint8_t>;

// Exactly 4 * ceil(n / 3) characters for n bytes; never fails.
std::string encode(std::span<const std::uint8_t> bytes);

// The decoded bytes, or nothing when the text holds a character that is
// neither in the alphabet nor one of tab, LF, FF, CR, space and "=".
std::optional<Bytes> decode(std::string_view text);

}  // namespace support::base64
