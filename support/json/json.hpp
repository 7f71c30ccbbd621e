// The JSON record layer: every model record's JSON form goes through it.
// Streaming both ways (no tree of the document is built), pretty-printed
// output with keys in declared order, readers that take keys in any order,
// skip unknown members, refuse duplicates and report the first missing member,
// accept a record as the array of its values, and give every error with the
// line and column where reading stopped. Nesting is limited to
// Reader::MAX_DEPTH levels.
//
// Usage
// -----
// A record: declare its form once, next to the type (found by ADL).
//
//   struct CellRef { std::uint32_t row = 0; std::uint32_t col = 0; };
//   constexpr auto json_record(const CellRef*) {
//     using support::json::field;
//     return support::json::record<CellRef>("CellRef",
//         field("row", &CellRef::row),
//         field("col", &CellRef::col));
//   }
//
// Field options: .defaulted() (may be missing: keeps the default),
// .omit_if_empty() / .omit_if_absent() (not written when empty / absent),
// .required() (an optional member that must be present), .with<MyCodec>()
// (a codec of its own). std::optional members read null or a missing key as
// absent and are written as null unless omitted.
//
// An enumeration without content (variant i is static_cast<E>(i)):
//
//   enum class CalcMode { Automatic, Manual };
//   constexpr auto json_enum(const CalcMode*) {
//     return support::json::enumeration<CalcMode>("CalcMode", {"Automatic", "Manual"});
//   }
//
// A codec of its own (an enumeration with content, a map keyed by cell...):
//
//   template <> struct support::json::Codec<Color> {
//     static void write(Writer& w, const Color& c) {
//       if (c.is_auto()) return w.string("Auto");
//       w.begin_object(); w.key("Rgb"); w.u64(c.rgb()); w.end_object();
//     }
//     static bool read(Reader& r, Color& c) {
//       Tag tag;
//       if (!read_tag(r, tag, "Color")) return false;
//       if (tag.name == "Auto") { c = Color::automatic(); return read_unit_content(r, tag) && end_tag(r, tag); }
//       if (tag.name != "Rgb") { static constexpr std::string_view N[] = {"Auto", "Rgb"};
//                                return r.unknown_variant(tag.name, N); }
//       if (!tag.object) return content_missing(r, "newtype variant");
//       std::uint32_t v = 0;
//       if (!r.read_int(v)) return false;
//       c = Color::rgb(v);
//       return end_tag(r, tag);
//     }
//   };
//
// Reading and writing a whole document:
//
//   std::expected<Workbook, Error> wb = support::json::from_bytes<Workbook>(file_bytes);
//   std::expected<std::string, Error> text = support::json::to_string(wb);
//   // wb.error().to_string() == "missing field `names` at line 3 column 1"
//
// Inside a codec, a failing read returns false and the reader keeps the error
// (r.failed(), r.error()); error helpers such as r.missing_field("t") return
// false so they can be returned directly. Writer failures (a non-finite
// number) stick in the writer and surface from to_string/write_to.
// Adjacently tagged values ("t"/"v"): read_adjacent in adjacent.hpp.
// Generic values (nlohmann::json) and record <-> generic conversions
// (to_generic, from_generic): generic.hpp. Internally tagged enumerations
// (the text model's "kind"/"type") have no helper yet: hold() the object,
// replay() it once to find the tag, then replay() it into the variant's
// record, whose reader skips the tag as an unknown key.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "support/json/codec.hpp"
#include "support/json/enumeration.hpp"
#include "support/json/error.hpp"
#include "support/json/reader.hpp"
#include "support/json/record.hpp"
#include "support/json/writer.hpp"

namespace support::json {

// Reads one value of type T from `r`; only white space may follow it.
template <class T>
[[nodiscard]] std::expected<T, Error> read_document(Reader& r) {
  T v{};
  if (!Codec<T>::read(r, v) || !r.finish()) return std::unexpected(r.error());
  return v;
}

// From the bytes of a file: strings must be valid UTF-8.
template <class T>
[[nodiscard]] std::expected<T, Error> from_bytes(std::string_view bytes) {
  Reader r = Reader::from_bytes(bytes);
  return read_document<T>(r);
}

// From text already decoded by the program.
template <class T>
[[nodiscard]] std::expected<T, Error> from_text(std::string_view text) {
  Reader r = Reader::from_text(text);
  return read_document<T>(r);
}

// Appends v's JSON text to `out`; on failure `out` is left as it was.
template <class T>
[[nodiscard]] std::expected<void, Error> write_to(std::string& out, const T& v, Layout layout = Layout::Pretty) {
  const std::size_t start = out.size();
  Writer w(out, layout);
  Codec<T>::write(w, v);
  if (w.failed()) {
    out.resize(start);
    return std::unexpected(*w.error());
  }
  return {};
}

template <class T>
[[nodiscard]] std::expected<std::string, Error> to_string(const T& v, Layout layout = Layout::Pretty) {
  std::string out;
  if (auto ok = write_to(out, v, layout); !ok) return std::unexpected(ok.error());
  return out;
}

}  // namespace support::json
