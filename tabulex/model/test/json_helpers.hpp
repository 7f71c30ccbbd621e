// Small helpers of the record tests: the message of a failed read (without
// its position) and the compact text of a record.
#pragma once

#include <string>
#include <string_view>

#include "support/json/json.hpp"

namespace tabulex_model::test {

// "(read)" when the text reads.
template <class T>
std::string error_of(std::string_view json) {
  const auto got = support::json::from_text<T>(json);
  return got ? std::string("(read)") : got.error().message;
}

template <class T>
std::string compact(const T& v) {
  return support::json::to_string(v, support::json::Layout::Compact).value();
}

}  // namespace tabulex_model::test
