// Comma- and tab-separated text: the reader that turns such a file into a
// one-sheet workbook ("Sheet1"), the size-limited writer of a sheet's used
// range, and the CSV form of a workbook's sheet with the engine's cell texts.
// The reader types each field as a user's typed input would be typed, except
// that a field beginning with "=" stays text: a data file runs no formulas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "tabulex/engine/files/cell_texts.hpp"

namespace tabulex_engine::io {

// 512 MiB: the most a sheet's CSV may take.
inline constexpr std::uint64_t CSV_LIMIT = 536'870'912ULL;

struct CsvOptions {
  std::uint8_t flag_a = 0;     // passed as 0 by the openers
  std::uint8_t flag_b = 1;     // passed as 1 by the openers
  std::uint8_t delimiter = 0;  // 0: detect among , ; tab |
  std::uint8_t quote = 0;      // 0: the double quote
};

// Why CSV text could not be read or written, with the values its message
// needs; a kind uses only the members its comment names.
struct CsvError {
  enum class Kind : std::uint8_t {
    SameDelimiterAndQuote,
    TooManyRows,     // more rows than a sheet holds
    TooManyColumns,  // more columns than a sheet holds
    UnendedQuote,    // `row`: the 1-based row where the quoted field begins
    OverLimit,       // `rows` by `cols` need at least `size` bytes, over `limit`
    GrewOverLimit,   // the cell texts carried the output past `limit` bytes
  };

  Kind kind = Kind::SameDelimiterAndQuote;
  std::uint64_t row = 0;
  std::uint64_t rows = 0;
  std::uint64_t cols = 0;
  std::uint64_t size = 0;
  std::uint64_t limit = 0;

  std::string display() const;
  friend bool operator==(const CsvError&, const CsvError&) = default;
};

// The workbook's `csv_delimiter` holds the delimiter used.
[[nodiscard]] std::expected<Workbook, CsvError> read_csv(std::string_view bytes, CsvOptions options);

// From A1 to the end of the used range, row by row, each row ended by CR LF; fields holding the
// delimiter, a quote, CR or LF (or opening the file with U+FEFF) are quoted
// with inner quotes doubled.
[[nodiscard]] std::expected<std::string, CsvError> write_csv_limited(
    const Sheet& sheet, std::uint8_t delimiter, std::uint64_t limit,
    const std::function<std::string(std::uint32_t row, std::uint32_t col)>& cell_text);

// A sheet of the workbook as CSV: finite numbers under "General" in their
// shortest exact decimal form without exponent, everything else as shown.
[[nodiscard]] std::expected<std::string, CsvError> csv(const Workbook& wb, std::size_t sheet, std::uint8_t delimiter,
                                                       const CellTexts& texts = plain_texts());

}  // namespace tabulex_engine::io
