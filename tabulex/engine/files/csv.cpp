// CSV reading and writing. The reader walks the bytes once with an explicit
// state (no recursion), keeps quoted line breaks inside their field, and
// refuses input that would not fit a sheet rather than cutting it. Text that
// is not UTF-8 is read as Latin-1, so every byte survives as a character.
#include "tabulex/engine/files/csv.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "support/utf8.hpp"

#include "support/text.hpp"
#include "tabulex/core/parse.hpp"
#include "tabulex/engine/files/kind.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::io {
namespace {

using tabulex_model::cell::Cell;
using tabulex_model::sheet::COL_COUNT;
using tabulex_model::sheet::ROW_COUNT;

std::string latin1_to_utf8(std::string_view in) {
  std::string out;
  out.reserve(in.size() + in.size() / 8);
  for (char ch : in) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// UTF-16 with its byte-order mark; unpaired surrogates become U+FFFD.
std::string utf16_to_utf8(std::string_view in, bool little) {
  std::string out;
  const auto unit = [&](std::size_t i) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(in[i]), b = static_cast<unsigned char>(in[i + 1]);
    return little ? (a | (b << 8)) : ((a << 8) | b);
  };
  for (std::size_t i = 2; i + 1 < in.size(); i += 2) {
    std::uint32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < in.size()) {
      const std::uint32_t lo = unit(i + 2);
      if (lo >= 0xDC00 && lo < 0xE000) {
        support::utf8::append(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
    support::utf8::append(out, u);
  }
  return out;
}

// The text as UTF-8 without a byte-order mark.
std::string decode_text(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF"))
    bytes.remove_prefix(3);
  else if (bytes.starts_with("\xFF\xFE"))
    return utf16_to_utf8(bytes, true);
  else if (bytes.starts_with("\xFE\xFF"))
    return utf16_to_utf8(bytes, false);
  if (valid_utf8(bytes)) return std::string(bytes);
  return latin1_to_utf8(bytes);
}

// The candidate that appears the same, non-zero number of times on the most
// of the first lines wins; ties go to the earlier candidate, no winner to ",".
char detect_delimiter(std::string_view text, char quote) {
  static constexpr std::array<char, 4> CANDIDATES{',', ';', '\t', '|'};
  std::array<std::vector<std::size_t>, 4> counts;
  std::array<std::size_t, 4> line{};
  bool quoted = false;
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size() && lines < 20; ++i) {
    const char c = text[i];
    if (c == quote) quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || i + 1 == text.size()) {
      for (std::size_t k = 0; k < 4; ++k) counts[k].push_back(line[k] + (c == CANDIDATES[k]));
      line = {};
      ++lines;
      continue;
    }
    for (std::size_t k = 0; k < 4; ++k) line[k] += c == CANDIDATES[k];
  }
  char best = ',';
  std::size_t best_score = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    if (counts[k].empty() || counts[k][0] == 0) continue;
    std::size_t score = 0;
    for (std::size_t n : counts[k]) score += n == counts[k][0];
    score = score * 1000 + std::min<std::size_t>(counts[k][0], 999);
    if (score > best_score) best = CANDIDATES[k], best_score = score;
  }
  return best;
}

// Turns field texts into cells; one style per proposed number format.
class SheetFiller {
 public:
  explicit SheetFiller(Workbook& wb) : wb_(wb), sheet_(*wb.sheet_mut(0)) {}

  void put(std::uint32_t row, std::uint32_t col, std::string_view field) {
    if (field.empty()) return;
    // A leading apostrophe is kept as written, as other spreadsheet programs
    // keep it in CSV: taken as the typed-input text prefix, "'007" would read
    // as the text 007 and come back from a save as the number 7.
    if (field.front() == '=' || field.front() == '\'') {
      sheet_.set_cell(row, col, Cell::of(tabulex_core::value::Value::text(field)));
      return;
    }
    auto parsed = tabulex_core::parse::parse_input(field, wb_.date_system);
    if (parsed.value.is_empty()) return;
    tabulex_model::style::StyleId style = 0;
    if (parsed.format) style = style_for(*parsed.format);
    sheet_.set_cell(row, col, Cell::of(std::move(parsed.value), style));
  }

 private:
  tabulex_model::style::StyleId style_for(std::string_view code) {
    auto it = styles_.find(code);
    if (it != styles_.end()) return it->second;
    auto style = wb_.styles.get(0);
    style.num_fmt = tabulex_model::style::NumFmt(code);
    const auto id = wb_.styles.intern(style);
    styles_.emplace(code, id);
    return id;
  }

  Workbook& wb_;
  tabulex_model::sheet::Sheet& sheet_;
  std::map<std::string_view, tabulex_model::style::StyleId> styles_;
};

// The shortest text that reads back to `x`, in fixed notation.
std::string shortest_fixed(double x) {
  std::array<char, 400> buf;
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed);
  std::string out(buf.data(), r.ptr);
  if (out == "-0") out = "0";
  return out;
}

}  // namespace

std::string CsvError::display() const {
  const auto over = [&](std::string size_text) {
    return fmt::format("the CSV would be {}, over the limit of {} MiB; export a smaller range", size_text, limit >> 20);
  };
  switch (kind) {
    case Kind::SameDelimiterAndQuote: return "the delimiter and the quote character are the same";
    case Kind::TooManyRows: return fmt::format("the file has more rows than a sheet holds ({} at most)", ROW_COUNT);
    case Kind::TooManyColumns:
      return fmt::format("the file has more columns than a sheet holds ({} at most)", COL_COUNT);
    case Kind::UnendedQuote: return fmt::format("a quoted field that begins in row {} never ends", row);
    case Kind::OverLimit: return over(fmt::format("at least {} MiB ({} rows by {} columns)", size >> 20, rows, cols));
    case Kind::GrewOverLimit: return over(fmt::format("more than {} MiB", limit >> 20));
  }
  return "";
}

std::expected<Workbook, CsvError> read_csv(std::string_view bytes, CsvOptions options) {
  const char quote = options.quote == 0 ? '"' : static_cast<char>(options.quote);
  if (options.delimiter != 0 && options.delimiter == static_cast<std::uint8_t>(quote)) {
    return std::unexpected(CsvError{CsvError::Kind::SameDelimiterAndQuote});
  }
  const std::string text = decode_text(bytes);
  const char delim = options.delimiter != 0 ? static_cast<char>(options.delimiter) : detect_delimiter(text, quote);

  Workbook wb;
  wb.csv_delimiter = static_cast<std::uint8_t>(delim);
  SheetFiller filler(wb);
  std::uint32_t row = 0, col = 0;
  std::string field;
  bool in_quotes = false, was_quoted = false, pending = false;
  const auto end_field = [&]() -> std::expected<void, CsvError> {
    if (col >= COL_COUNT) return std::unexpected(CsvError{CsvError::Kind::TooManyColumns});
    if (row >= ROW_COUNT) return std::unexpected(CsvError{CsvError::Kind::TooManyRows});
    filler.put(row, col, field);
    field.clear();
    was_quoted = false;
    return {};
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_quotes) {
      if (c != quote) {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == quote) {
        field += quote;
        ++i;
      } else {
        in_quotes = false;
      }
      continue;
    }
    pending = true;
    if (c == quote && field.empty() && !was_quoted) {
      in_quotes = was_quoted = true;
    } else if (c == delim) {
      if (auto r = end_field(); !r) return std::unexpected(r.error());
      ++col;
    } else if (c == '\n' || c == '\r') {
      if (auto r = end_field(); !r) return std::unexpected(r.error());
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++row;
      col = 0;
      pending = false;
    } else {
      field += c;
    }
  }
  if (in_quotes) return std::unexpected(CsvError{.kind = CsvError::Kind::UnendedQuote, .row = std::uint64_t{row} + 1});
  if (pending) {
    if (auto r = end_field(); !r) return std::unexpected(r.error());
  }
  return wb;
}

std::expected<std::string, CsvError> write_csv_limited(
    const Sheet& sheet, std::uint8_t delimiter, std::uint64_t limit,
    const std::function<std::string(std::uint32_t row, std::uint32_t col)>& cell_text) {
  const auto used = sheet.used_range();
  if (!used) return std::string();
  // Written from A1, so that cells keep their places when the file is opened
  // again: a sheet starting at B2 would otherwise come back starting at A1.
  const std::uint64_t rows = std::uint64_t(used->end.row) + 1;
  const std::uint64_t cols = std::uint64_t(used->end.col) + 1;
  const std::uint64_t minimal = rows * ((cols - 1) + 2);
  if (minimal > limit)
    return std::unexpected(
        CsvError{.kind = CsvError::Kind::OverLimit, .rows = rows, .cols = cols, .size = minimal, .limit = limit});
  const char delim = static_cast<char>(delimiter);
  std::string out;
  out.reserve(static_cast<std::size_t>(minimal));
  for (std::uint32_t r = 0; r <= used->end.row; ++r) {
    for (std::uint32_t c = 0; c <= used->end.col; ++c) {
      if (c != 0) out += delim;
      const std::string text = cell_text(r, c);
      // Text opening the file with U+FEFF is quoted: bare, it would read
      // back as the byte-order mark and be dropped.
      const bool leading_bom = out.empty() && text.starts_with("\xEF\xBB\xBF");
      if (!leading_bom && text.find_first_of(std::string{delim, '"', '\n', '\r'}) == std::string::npos) {
        out += text;
      } else {
        out += '"';
        for (char ch : text) {
          if (ch == '"') out += '"';
          out += ch;
        }
        out += '"';
      }
    }
    out += "\r\n";
    // Long texts can carry the output past the limit the minimal size met.
    if (out.size() > limit) return std::unexpected(CsvError{.kind = CsvError::Kind::GrewOverLimit, .limit = limit});
  }
  return out;
}

std::expected<std::string, CsvError> csv(const Workbook& wb, std::size_t index, std::uint8_t delimiter,
                                         const CellTexts& texts) {
  if (index >= wb.sheets.size() || !wb.sheets[index]) return std::string();
  const Sheet& sheet = *wb.sheets[index];
  return write_csv_limited(sheet, delimiter, CSV_LIMIT, [&](std::uint32_t row, std::uint32_t col) {
    const auto* cell = sheet.cell(row, col);
    const auto* value = sheet.value_ref(row, col);
    if (!cell && !value) return std::string();
    const auto& style = wb.styles.get(sheet.style_id(row, col));
    if (value && value->is_number() && std::isfinite(value->as_number()) &&
        support::text::iequals_ascii(style.num_fmt.code(), "General")) {
      return shortest_fixed(value->as_number());
    }
    return texts.value_text(wb, sheet, row, col);
  });
}

}  // namespace tabulex_engine::io
