// The state of one package write and its entry. `Out` collects every part
// with its content type, the shared strings and the counters the part writers
// share; `Rels` hands out relationship ids by position. `write_xlsx` validates
// the workbook, writes every part into an `Out` and stores the parts in one
// zip archive in a fixed order; the workbook is only read.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/model/style.hpp"
#include "tabulex/xlsx/error.hpp"
#include "tabulex/xlsx/package/package.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_xlsx::write {

class Rels {
 public:
  std::string add(std::string_view type, std::string_view target);
  std::string add_external(std::string_view type, std::string_view target);
  std::string add_uri(std::string_view uri, std::string_view target);
  std::string xml() const;
  bool empty() const { return list_.empty(); }

 private:
  std::string push(std::string kind, std::string_view target, bool external);
  std::vector<package::Rel> list_;
};

struct Sst {
  std::vector<std::string> strings;
  std::unordered_map<std::string, std::uint32_t> map;
  std::uint64_t count = 0;
  std::uint32_t index(std::string_view text);
};

struct Out {
  std::vector<std::pair<std::string, std::string>> parts;
  std::vector<std::pair<std::string, std::string>> overrides;
  std::map<std::string, std::string> defaults;
  std::vector<tabulex_model::style::Style> dxfs;
  Sst sst;
  bool dynamic_arrays = false;
  bool full_calc = false;

  void part(std::string name, std::optional<std::string_view> content_type, std::string bytes);
  void default_type(std::string_view ext, std::string_view content_type);
  std::string content_types_xml() const;
};

std::string abs_range(const tabulex_core::addr::RangeRef& range);

std::expected<std::string, IoError> write_xlsx(const tabulex_model::workbook::Workbook& wb, XlsxKind kind);

}  // namespace tabulex_xlsx::write

namespace tabulex_xlsx::sheet_write {
// The worksheet part of one sheet; registers nothing of its own yet.
std::string write_sheet(const tabulex_model::workbook::Workbook& wb, std::size_t index, bool active, write::Out& out);
}  // namespace tabulex_xlsx::sheet_write
