// Small helpers of the record tests: the message of a failed read (without
// its position), a record read from text that must read, and the compact
// text of a record.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/json/json.hpp"

namespace tabulex_model::test {

// "(read)" when the text reads.
template <class T>
std::string error_of(std::string_view json) {
  const auto got = support::json::from_text<T>(json);
  return got ? std::string("(read)") : got.error().message;
}

// The record `json` reads to; a failed read fails the test and gives T{}.
template <class T>
T read_ok(std::string_view json) {
  const auto got = support::json::from_text<T>(json);
  EXPECT_TRUE(got) << json << ": " << (got ? "" : got.error().message);
  return got.value_or(T{});
}

template <class T>
std::string compact(const T& v) {
  return support::json::to_string(v, support::json::Layout::Compact).value();
}

}  // namespace tabulex_model::test
