// The one error type of the JSON record layer: a message worded like the
// reader's own texts ("missing field `t`", "invalid type: null, expected ...")
// and, for reader errors, the line and column (1-based line, byte column) at
// which reading stopped. Writer errors carry line 0.
#pragma once

#include <cstddef>
#include <string>

namespace support::json {

struct Error {
  std::string message;
  std::size_t line = 0;
  std::size_t column = 0;

  // "{message} at line {line} column {column}", or the bare message for a
  // writer error.
  std::string to_string() const;

  friend bool operator==(const Error&, const Error&) = default;
};

}  // namespace support::json
