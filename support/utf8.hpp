// Small UTF-8 helpers shared by the readers and writers: validation of byte
// text (the rules of the Unicode standard: no overlong forms, no surrogates,
// nothing above U+10FFFF), encoding of one code point and decoding of one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace support::utf8 {

// Length of the longest prefix of `bytes` made of whole, valid sequences.
std::size_t valid_prefix(std::string_view bytes);

inline bool is_valid(std::string_view bytes) { return valid_prefix(bytes) == bytes.size(); }

// Length of the valid sequence starting at `bytes[0]`, or 0 when the bytes
// there do not start one (an empty view gives 0 as well).
std::size_t sequence_length(std::string_view bytes);

// Appends the UTF-8 form of `cp`; a surrogate or a value above U+10FFFF
// appends U+FFFD instead, so the output stays valid.
void append(std::string& out, char32_t cp);

// Decodes the sequence at `pos` and advances past it; an invalid byte yields
// U+FFFD and advances by one.
char32_t decode(std::string_view bytes, std::size_t& pos);

}  // namespace support::utf8
