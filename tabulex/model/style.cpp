// Style equality, hashing and the interning table. The hash covers the same
// fields as equality, with the font size normalised (+0/-0, every NaN) so that
// equal styles always hash equally.
#include "tabulex/model/style.hpp"

#include <bit>
#include <cmath>
#include <limits>

namespace tabulex_model::style {

namespace {

const std::shared_ptr<const std::string>& general_text() {
  static const auto text = std::make_shared<const std::string>("General");
  return text;
}

struct Hasher {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  void add(std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h *= 0x100000001b3ULL;
  }
  void add(std::string_view s) {
    add(s.size());
    add(std::hash<std::string_view>{}(s));
  }
  void add(const Color& c) {
    add(static_cast<std::uint64_t>(c.kind()));
    if (c.kind() == Color::Kind::Rgb) add(std::uint64_t{c.rgb_value()});
    if (c.kind() == Color::Kind::Theme) {
      add(std::uint64_t{c.slot()} << 16 | static_cast<std::uint16_t>(c.tint()));
    }
  }
  void add_size(float size) {
    if (size == 0.0f) size = 0.0f;  // -0 hashes as +0
    if (std::isnan(size)) size = std::numeric_limits<float>::quiet_NaN();
    add(std::uint64_t{std::bit_cast<std::uint32_t>(size)});
  }
  void add(const BorderLine& line) {
    add(static_cast<std::uint64_t>(line.style));
    add(line.color);
  }
};

}  // namespace

bool operator==(const Font& a, const Font& b) {
  bool same_size = a.size == b.size || (std::isnan(a.size) && std::isnan(b.size));
  return a.name == b.name && same_size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.strike == b.strike && a.color == b.color && a.vert == b.vert;
}

NumFmt::NumFmt() : text_(general_text()) {}
NumFmt::NumFmt(std::string_view code) : text_(std::make_shared<const std::string>(code)) {}

std::size_t StyleHash::operator()(const Style& s) const {
  Hasher h;
  h.add(s.font.name);
  h.add_size(s.font.size);
  h.add(std::uint64_t{s.font.bold} | std::uint64_t{s.font.italic} << 1 | std::uint64_t{s.font.strike} << 2);
  h.add(static_cast<std::uint64_t>(s.font.underline) << 8 | static_cast<std::uint64_t>(s.font.vert));
  h.add(s.font.color);
  h.add(static_cast<std::uint64_t>(s.fill.pattern));
  h.add(s.fill.fg);
  h.add(s.fill.bg);
  for (const BorderLine* line : {&s.borders.left, &s.borders.right, &s.borders.top, &s.borders.bottom,
                                 &s.borders.diag_down, &s.borders.diag_up}) {
    h.add(*line);
  }
  h.add(static_cast<std::uint64_t>(s.align.h) << 8 | static_cast<std::uint64_t>(s.align.v));
  h.add(std::uint64_t{s.align.wrap} | std::uint64_t{s.align.shrink} << 1);
  h.add(std::uint64_t{s.align.indent} << 16 | static_cast<std::uint16_t>(s.align.rotation));
  h.add(s.num_fmt.code());
  h.add(std::uint64_t{s.protection.locked} | std::uint64_t{s.protection.hidden} << 1);
  return static_cast<std::size_t>(h.h);
}

const Style& default_style() {
  static const Style style;
  return style;
}

StyleTable::StyleTable() : StyleTable(with_default(Style{})) {}

StyleTable StyleTable::with_default(Style first) {
  StyleTable table = from_list({});
  table.intern(std::move(first));
  return table;
}

StyleTable StyleTable::from_list(std::vector<Style> styles) {
  StyleTable table{std::move(styles), {}};
  return table;
}

StyleTable::StyleTable(std::vector<Style> styles, Index index) : styles_(std::move(styles)), index_(std::move(index)) {}

const Style& StyleTable::get(StyleId id) const {
  if (id < styles_.size()) return styles_[id];
  if (!styles_.empty()) return styles_[0];
  return default_style();
}

StyleId StyleTable::intern(Style style) {
  if (index_.empty() && !styles_.empty()) rebuild_index();
  if (auto it = index_.find(style); it != index_.end()) return it->second;
  auto id = static_cast<StyleId>(styles_.size());
  index_.emplace(style, id);
  styles_.push_back(std::move(style));
  return id;
}

void StyleTable::rebuild_index() {
  index_.clear();
  index_.reserve(styles_.size());
  for (std::size_t i = 0; i < styles_.size(); ++i) {
    index_.insert_or_assign(styles_[i], static_cast<StyleId>(i));
  }
}

StyleId StyleTable::derive(StyleId id, const std::function<void(Style&)>& change) {
  Style copy = get(id);
  change(copy);
  return intern(std::move(copy));
}

bool operator==(const StyleTable& a, const StyleTable& b) {
  if (a.styles_ != b.styles_ || a.index_.size() != b.index_.size()) return false;
  for (const auto& [style, id] : a.index_) {
    auto it = b.index_.find(style);
    if (it == b.index_.end() || it->second != id) return false;
  }
  return true;
}

}  // namespace tabulex_model::style
