// The formatting commands' parameter readers: the colour grammar, the angle,
// and style patches merged into a style's JSON form, then the same value run
// as the parameters of a few formatting commands. Readers never throw, their
// answers stay in range, a style read from a patch writes and reads back as
// itself, and a refused command leaves the workbook as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/check.hpp"
#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/style_json.hpp"

namespace {

using nlohmann::json;
namespace format = tabulex_engine::cmd::format;

// The nesting depth of brackets outside strings, so that deep inputs are
// refused before the recursive JSON reader sees them.
bool shallow(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') --depth;
    if (depth > 32) return false;
  }
  return true;
}

void run(tabulex_engine::Session& session, std::string_view id, const json& params) {
  const auto before = session.docs[0].wb;
  const auto r = session.execute(id, params);
  if (!r) FUZZ_CHECK(session.docs[0].wb == before, "a refused {} changed the workbook", id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view text = fuzz::as_text(data, size);
  if (!shallow(text)) return 0;
  const json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) return 0;

  if (const auto color = format::color_param(&value);
      color && color->kind() == tabulex_model::style::Color::Kind::Theme) {
    FUZZ_CHECK(color->slot() <= 11 && color->tint() >= -1000 && color->tint() <= 1000, "colour out of range");
  }
  const auto angle = format::orientation_angle(&value);
  FUZZ_CHECK(angle == 255 || (angle >= -90 && angle <= 90), "angle {} out of range", angle);

  const json merged = format::merge_json(tabulex_model::style::to_tree(tabulex_model::style::Style{}), value);
  if (auto style = tabulex_model::style::style_from_tree(merged)) {
    auto again = tabulex_model::style::style_from_tree(tabulex_model::style::to_tree(*style));
    FUZZ_CHECK(again.has_value() && *again == *style, "a patched style does not read back as itself");
  }

  tabulex_engine::Session session;
  session.new_workbook();
  run(session, "home.formatCells", {{"range", "A1:B2"}, {"style", value}});
  run(session, "home.fontColor", {{"range", "A1"}, {"color", value}});
  run(session, "home.orientation", {{"range", "B2"}, {"angle", value}});
  if (value.is_object()) {
    json params = value;
    params["range"] = "A1:C3";
    run(session, "home.borders", params);
    run(session, "home.cellStyle", params);
    run(session, "home.numberFormat", params);
  }
  return 0;
}
