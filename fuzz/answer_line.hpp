// The check the line-reader targets share: every answer is one JSON line
// holding exactly "ok" or "error".
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/check.hpp"

namespace fuzz {

inline void check_answer_line(const std::string& line, const std::string& answer) {
  const auto parsed = nlohmann::json::parse(answer, nullptr, false);
  FUZZ_CHECK(parsed.is_object() && parsed.size() == 1 && (parsed.contains("ok") || parsed.contains("error")),
             "the answer to `{}` is not one JSON line: {}", line, answer);
}

}  // namespace fuzz
