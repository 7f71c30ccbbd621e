// Rendering of layer errors in the reader's usual "... at line L column C".
#include "support/json/error.hpp"

#include <fmt/format.h>

namespace support::json {

std::string Error::to_string() const {
  if (line == 0) return message;
  return fmt::format("{} at line {} column {}", message, line, column);
}

}  // namespace support::json
