// The blocks a page is made of. Picture and word-processing bytes are held
// through shared references, so copying a block never copies them; an edit
// replaces the reference. A page holds its blocks in a `BlockList`. A data source is kept as its JSON
// value until the data-source module defines its record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "velmic/doc/paragraph.hpp"

namespace Velmic::doc {

using Bytes = std::vector<std::uint8_t>;
using SharedBytes = std::shared_ptr<const Bytes>;
using Rgb = std::array<std::uint8_t, 3>;

enum class Wrap : std::uint8_t { Inline, TextRight, TextLeft };

namespace control {
// Range texts: "A1:A9" on the control's own sheet or "Sheet!A1:A9".
struct List {
  std::string items;
  std::optional<std::string> ids;
  friend bool operator==(const List&, const List&) = default;
};
struct Date {
  bool time = false;
  friend bool operator==(const Date&, const Date&) = default;
};
struct Check {
  friend bool operator==(const Check&, const Check&) = default;
};
struct Spin {
  double min = 0;
  double max = 100;
  double step = 1;
  friend bool operator==(const Spin&, const Spin&) = default;
};
}  // namespace control

using ControlKind = std::variant<control::List, control::Date, control::Check, control::Spin>;

struct CellControl {
  tabulex_core::addr::RangeRef range;
  ControlKind kind;
  friend bool operator==(const CellControl&, const CellControl&) = default;
};

// The most rows and columns a view shows: beyond them the float edges of the
// painted grid lose whole points.
inline constexpr std::uint32_t VIEW_MAX_ROWS = 100000;
inline constexpr std::uint32_t VIEW_MAX_COLS = 1000;

struct SheetView {
  std::string name;
  std::uint32_t rows = 20;
  std::uint32_t cols = 8;
  std::vector<CellControl> controls;
  std::optional<std::string> query;
  std::shared_ptr<const nlohmann::json> source;  // null: none

  // The one way a view's size is set: 1..VIEW_MAX_ROWS rows and
  // 1..VIEW_MAX_COLS columns; true when a limit was applied.
  bool set_size(std::uint64_t rows, std::uint64_t cols);

  friend bool operator==(const SheetView& a, const SheetView& b);
};

struct Book {
  std::string title;
  std::vector<SheetView> sheets;
  std::size_t active = 0;
  Wrap wrap = Wrap::Inline;
  friend bool operator==(const Book&, const Book&) = default;
};

namespace fig {
struct Image {
  SharedBytes data;
  std::string mime;
  friend bool operator==(const Image& a, const Image& b);
};
struct Shape {
  std::string kind = "rectangle";
  Rgb fill{0x44, 0x72, 0xC4};
  Rgb line{0x2F, 0x52, 0x8F};
  std::string text;
  friend bool operator==(const Shape&, const Shape&) = default;
};
struct Icon {
  std::string name;
  Rgb color{0, 0, 0};
  friend bool operator==(const Icon&, const Icon&) = default;
};
}  // namespace fig

using FigKind = std::variant<fig::Image, fig::Shape, fig::Icon>;

struct Figure {
  FigKind kind;
  float width = 100;
  float height = 100;
  ParaAlign align = ParaAlign::Left;
  std::optional<Rgb> shade;
  std::uint64_t id = 0;

  static Figure make(FigKind kind, float width, float height);
  bool same_content(const Figure& o) const;
};

struct WordBlock {
  SharedBytes docx;
  bool page = true;  // laid out in pages; false: flowing text
  std::uint64_t id = 0;

  static WordBlock make(Bytes docx, bool page);
  bool same_content(const WordBlock& o) const;
};

struct PageBreak {
  friend bool operator==(PageBreak, PageBreak) = default;
};

using Block = std::variant<Paragraph, Book, PageBreak, Figure, WordBlock>;

// Equal content, ids aside (what a save and reopen keeps).
bool same_content(const Block& a, const Block& b);
// A workbook block with a view of the sheet (names compared ignoring ASCII case).
bool shows(const Block& b, std::string_view sheet);

}  // namespace Velmic::doc
