// TEXTBEFORE, TEXTAFTER and TEXTSPLIT: texts cut at delimiter occurrences
// found by the longest-delimiter scan. Work is on decoded characters, so
// case folding keeps positions aligned with the original text.
#include <algorithm>
#include <cmath>

#include "tabulex/core/array.hpp"
#include "tabulex/functions/text/text.hpp"

namespace tabulex_functions::text {
namespace {

// A match_mode argument: 0 exact, 1 ignoring case.
bool check_mode(Reader& r, int64_t mode) { return r.check(mode == 0 || mode == 1, CellError::Value); }

}  // namespace

Res<Value> text_before_after(Args args, bool before) {
  Reader r(args);
  const std::string s = r.text();
  if (r.failed()) return r.unexpected();
  auto delims = delimiters(r.whole());
  if (!delims) return Err(delims.error());
  const int64_t instance = r.integer_or(1), mode = r.integer_or(0);
  const bool match_end = r.flag_or(false);
  r.check(instance != 0, CellError::Value);
  check_mode(r, mode);
  if (r.failed()) return r.unexpected();

  const std::u32string chars = decode(s);
  const auto len = static_cast<int64_t>(chars.size());
  const int64_t magnitude = instance < 0 ? -instance : instance;
  if (magnitude > len && !(len == 0 && magnitude == 1)) return Err(CellError::Value);

  std::vector<Occurrence> found = find_matches(chars, *delims, mode == 1);
  const auto n = static_cast<size_t>(len);
  if (match_end && instance > 0 && (found.empty() || found.back().start != n)) found.push_back({n, n});
  if (match_end && instance < 0 && (found.empty() || found.front().start != 0))
    found.insert(found.begin(), Occurrence{0, 0});
  if (static_cast<size_t>(magnitude) > found.size()) {
    if (args.size() == 6) return args[5].value.scalar();
    return Err(CellError::NA);
  }
  const Occurrence& o =
      instance > 0 ? found[static_cast<size_t>(instance - 1)] : found[found.size() - static_cast<size_t>(magnitude)];
  const std::u32string_view view(chars);
  return Value::text(encode(before ? view.substr(0, o.start) : view.substr(o.end)));
}

Res<Value> textsplit(Args args) {
  Reader r(args);
  const std::string s = r.text();
  if (r.failed()) return r.unexpected();
  auto cols = delimiters(r.whole());
  if (!cols) return Err(cols.error());
  std::vector<std::string> rows;
  if (!r.at_end()) {
    auto given = delimiters(r.whole());
    if (!given) return Err(given.error());
    rows = std::move(*given);
  }
  const auto non_empty = [](const std::vector<std::string>& ds) {
    return std::any_of(ds.begin(), ds.end(), [](const std::string& d) { return !d.empty(); });
  };
  if (!non_empty(*cols) && !non_empty(rows)) return Err(CellError::Value);
  const bool ignore_empty = r.flag_or(false);
  const int64_t mode = r.integer_or(0);
  check_mode(r, mode);
  const std::optional<Value> pad_given = r.scalar_if_given();
  if (r.failed()) return r.unexpected();
  const Value pad = pad_given ? *pad_given : Value::error(CellError::NA);

  std::vector<std::vector<std::u32string>> grid;
  size_t width = 1;
  for (std::u32string& line : split_by(decode(s), rows, mode == 1)) {
    if (ignore_empty && line.empty()) continue;
    std::vector<std::u32string> cells = split_by(line, *cols, mode == 1);
    if (ignore_empty) std::erase_if(cells, [](const std::u32string& c) { return c.empty(); });
    if (cells.empty()) continue;
    width = std::max(width, cells.size());
    grid.push_back(std::move(cells));
  }
  if (grid.empty()) return Err(CellError::Calc);
  if (grid.size() > MAX_LIFT_CELLS / width) return Err(CellError::Num);
  std::vector<Value> out;
  out.reserve(grid.size() * width);
  for (const auto& line : grid) {
    for (const std::u32string& cell : line) out.push_back(Value::text(encode(cell)));
    for (size_t k = line.size(); k < width; ++k) out.push_back(pad);
  }
  return util::array_val(grid.size(), width, std::move(out));
}

}  // namespace tabulex_functions::text
