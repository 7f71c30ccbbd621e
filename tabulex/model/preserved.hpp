// Package parts a workbook package reader took over unchanged, to be written
// back on save. The workbook shares them between its copies and never looks
// inside; they have no JSON form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabulex_model::preserved {

struct Part {
  std::string path;  // name of the part inside the package
  std::string content_type;
  std::vector<std::uint8_t> bytes;
  bool operator==(const Part&) const = default;
};

struct Preserved {
  std::vector<Part> parts;
  bool operator==(const Preserved&) const = default;
};

}  // namespace tabulex_model::preserved
