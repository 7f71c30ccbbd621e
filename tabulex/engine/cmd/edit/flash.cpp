// Flash fill learns a text program from the examples typed beside a column
// of texts: the result split into words of the left text (whole, as
// initials, upper-, lower- or proper-cased) and literal pieces. Each piece
// keeps every way of reading it (the word counted from the start or from the
// end, each casing), the other examples strike out the readings that do not
// give their result, and what is left fills the empty cells.
#include <cctype>

#include "tabulex/engine/cmd/edit/fill.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::fill {

using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::sheet::Sheet;

namespace {

constexpr std::uint32_t MAX_BLOCK_ROWS = 1'000'000;

enum class Casing : std::uint8_t { AsIs, Upper, Lower, Proper };

struct Reading {
  std::int64_t word = 0;  // from the start when >= 0, else from the end (-1 the last)
  Casing casing = Casing::AsIs;
  bool initial = false;
};

struct Piece {
  std::string literal;            // used when `readings` is empty
  std::vector<Reading> readings;  // the ways of reading this piece that still fit
};

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  const auto word_char = [](unsigned char c) { return std::isalnum(c) != 0 || c >= 0x80; };
  while (i < text.size()) {
    while (i < text.size() && !word_char(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && word_char(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

std::string cased(std::string_view w, Casing c) {
  std::string out(w);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto& ch = out[i];
    const auto u = static_cast<unsigned char>(ch);
    switch (c) {
      case Casing::AsIs: break;
      case Casing::Upper: ch = static_cast<char>(std::toupper(u)); break;
      case Casing::Lower: ch = static_cast<char>(std::tolower(u)); break;
      case Casing::Proper: ch = static_cast<char>(i == 0 ? std::toupper(u) : std::tolower(u)); break;
    }
  }
  return out;
}

std::optional<std::string> read_piece(const std::vector<std::string_view>& words, const Reading& r) {
  const auto n = static_cast<std::int64_t>(words.size());
  const std::int64_t index = r.word >= 0 ? r.word : n + r.word;
  if (index < 0 || index >= n) return std::nullopt;
  const std::string_view w = words[static_cast<std::size_t>(index)];
  return cased(r.initial ? w.substr(0, 1) : w, r.casing);
}

// The first example's result cut into pieces, the longest reading first.
std::vector<Piece> pieces_of(std::string_view input, std::string_view result) {
  const auto words = words_of(input);
  std::vector<Piece> out;
  std::size_t pos = 0;
  while (pos < result.size()) {
    std::vector<Reading> best;
    std::size_t best_len = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
      for (bool initial : {false, true}) {
        for (Casing c : {Casing::AsIs, Casing::Upper, Casing::Lower, Casing::Proper}) {
          const std::string text = cased(initial ? words[w].substr(0, 1) : words[w], c);
          if (text.empty() || result.substr(pos, text.size()) != text) continue;
          // A whole word only where the result's word ends too.
          const std::size_t after = pos + text.size();
          if (!initial && after < result.size() && std::isalnum(static_cast<unsigned char>(result[after])) &&
              text.size() > 1) {
            continue;
          }
          if (text.size() > best_len) {
            best.clear();
            best_len = text.size();
          }
          if (text.size() == best_len) {
            // The nearer end first: a last word is read from the end.
            const auto from_start = static_cast<std::int64_t>(w);
            const auto from_end = from_start - static_cast<std::int64_t>(words.size());
            if (-from_end - 1 < from_start) {
              best.push_back({from_end, c, initial});
              best.push_back({from_start, c, initial});
            } else {
              best.push_back({from_start, c, initial});
              best.push_back({from_end, c, initial});
            }
          }
        }
      }
    }
    if (best.empty()) {
      if (out.empty() || !out.back().readings.empty()) out.push_back({});
      out.back().literal += result[pos++];
      continue;
    }
    out.push_back(Piece{{}, std::move(best)});
    pos += best_len;
  }
  return out;
}

// Strikes out the readings that do not give `result` from `input`; false
// when some piece is left without a reading.
bool narrow(std::vector<Piece>& program, std::string_view input, std::string_view result) {
  const auto words = words_of(input);
  std::size_t pos = 0;
  for (Piece& piece : program) {
    if (piece.readings.empty()) {
      if (result.substr(pos, piece.literal.size()) != piece.literal) return false;
      pos += piece.literal.size();
      continue;
    }
    std::vector<Reading> kept;
    std::size_t len = std::string::npos;
    for (const Reading& r : piece.readings) {
      const auto text = read_piece(words, r);
      if (!text || result.substr(pos, text->size()) != *text) continue;
      if (len == std::string::npos) len = text->size();
      if (text->size() == len) kept.push_back(r);
    }
    if (kept.empty()) return false;
    piece.readings = std::move(kept);
    pos += len;
  }
  return pos == result.size();
}

std::optional<std::string> run(const std::vector<Piece>& program, std::string_view input) {
  const auto words = words_of(input);
  std::string out;
  for (const Piece& piece : program) {
    if (piece.readings.empty()) {
      out += piece.literal;
      continue;
    }
    auto text = read_piece(words, piece.readings.front());
    if (!text) return std::nullopt;
    out += *text;
  }
  return out;
}

}  // namespace

Result<std::uint64_t> flash_fill(cmd::Ctx& ctx, std::size_t sheet_index, std::uint32_t row, std::uint32_t col) {
  if (sheet_index >= ctx.wb.sheets.size() || col == 0) return 0;
  const Sheet& sheet = *ctx.wb.sheets[sheet_index];
  const auto left_filled = [&](std::uint32_t r) { return !sheet.value(r, col - 1).is_empty(); };
  std::uint32_t top = row;
  while (top > 0 && row - top < MAX_BLOCK_ROWS && left_filled(top - 1)) --top;
  std::uint32_t bottom = row;
  while (bottom < tabulex_core::addr::MAX_ROW && bottom - top + 1 < MAX_BLOCK_ROWS && left_filled(bottom + 1)) ++bottom;

  std::vector<std::pair<std::string, std::string>> examples;
  std::vector<std::pair<std::uint32_t, std::string>> todo;
  for (std::uint32_t r = top; r <= bottom; ++r) {
    std::string input = display::value_text(ctx.wb, sheet, r, col - 1);
    if (!sheet.value(r, col).is_empty()) {
      examples.emplace_back(std::move(input), display::value_text(ctx.wb, sheet, r, col));
    } else if (left_filled(r)) {
      todo.emplace_back(r, std::move(input));
    }
  }
  if (examples.empty() || todo.empty()) return 0;
  auto program = pieces_of(examples[0].first, examples[0].second);
  if (program.empty()) return 0;
  for (const auto& [input, result] : examples) {
    if (!narrow(program, input, result)) return 0;
  }
  std::vector<std::pair<std::uint32_t, std::string>> results;
  for (const auto& [r, input] : todo) {
    if (auto text = run(program, input)) results.emplace_back(r, std::move(*text));
  }
  if (results.empty()) return 0;
  auto out = ctx.sheet_mut(sheet_index);
  if (!out) return std::unexpected(out.error());
  for (auto& [r, text] : results) {
    const auto style = (*out)->style_id(r, col);
    (*out)->set_cell(r, col, Cell::of(Value::text(std::move(text)), style));
    ctx.changed_cell(sheet_index, r, col);
  }
  return results.size();
}

}  // namespace tabulex_engine::fill
