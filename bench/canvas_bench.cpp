// CPU time to build one frame of the window (the toolkit's frame with every
// panel, the page view and its workbook blocks; no GPU): a block of 200 × 26
// formatted cells, the same block showing 100,000 rows, a page of 20
// workbook blocks, and the first frame after opening a native document of
// about 5 MB. Prints the median and 95th percentile of each.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/doc_workbook.hpp"
#include "bench/timing.hpp"
#include "tabulex/model/workbook.hpp"
#include "velmic/app/app.hpp"
#include "velmic/doc/document.hpp"
#include "velmic/grid/geo.hpp"
#include "velmic/ui/draw.hpp"
#include "velmic/ui/shell.hpp"

namespace {

using Velmic::doc::Document;

double frame_ms(const Velmic::App& app, Velmic::ui::Shell& shell) {
  return bench::time_ms([&] {
    ImGui::NewFrame();
    (void)Velmic::ui::draw(app, shell);
    ImGui::Render();
  });
}

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-44s median %6.2f ms   p95 %6.2f ms\n", what, ms[ms.size() / 2], ms[ms.size() * 95 / 100]);
}

// Texts, numbers and a few styles on 200 × 26 cells.
void fill_formatted(Document& d, const std::string& sheet) {
  Velmic::doc::Snapshot snap = d.snapshot();
  auto wb = std::make_shared<tabulex_model::workbook::Workbook>(*snap.wb);
  auto& s = *wb->sheet_mut(*d.sheet_index(sheet));
  const auto bold = wb->styles.derive(0, [](auto& st) { st.font.bold = true; });
  const auto boxed = wb->styles.derive(0, [](auto& st) {
    st.borders.bottom.style = tabulex_model::style::BorderStyle::Thin;
    st.fill.pattern = tabulex_model::style::PatternType::Solid;
    st.fill.fg = tabulex_model::style::Color::rgb(0xDDEBF7);
  });
  for (std::uint32_t r = 0; r < 200; ++r) {
    for (std::uint32_t c = 0; c < 26; ++c) {
      using tabulex_core::value::Value;
      const auto style = r == 0 ? bold : (r % 5 == 0 ? boxed : 0);
      s.cells.set(
          r, c,
          tabulex_model::cell::Cell::of(
              c % 3 == 0 ? Value::text("voce " + std::to_string(r * 26 + c)) : Value::number(r * 1.25 + c), style));
    }
  }
  snap.wb = std::move(wb);
  d.restore(std::move(snap));
}

std::vector<double> frames(const Velmic::App& app, Velmic::ui::Shell& shell, int n) {
  for (int i = 0; i < 5; ++i) frame_ms(app, shell);  // warm the layout caches
  std::vector<double> ms;
  for (int i = 0; i < n; ++i) ms.push_back(frame_ms(app, shell));
  return ms;
}

}  // namespace

int main() {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(1600, 1000);
  io.IniFilename = nullptr;
  Velmic::ui::Shell shell;
  shell.ui_font = io.Fonts->AddFontDefault();
  shell.ui_bold = shell.ui_font;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);

  Velmic::App app(Velmic::make_document(), Velmic::settings::Settings{});
  Document& d = *app.document();
  if (!d.insert_book(1, "Conti", {"Dati"}, 200, 26)) return 1;
  fill_formatted(d, "Dati");
  app.sel = Velmic::Sel{"Dati", {3, 2}, {6, 4}};
  report("one block, 200 x 26 formatted cells", frames(app, shell, 300));

  d.blocks.edit_as<Velmic::doc::Book>(1, [](Velmic::doc::Book& b) { (void)b.sheets[0].set_size(100000, 26); });
  report("the same block showing 100,000 rows", frames(app, shell, 300));
  {
    const auto* sheet = d.wb().sheets[0].get();
    std::vector<double> geo_ms;
    for (int i = 0; i < 300; ++i) {
      geo_ms.push_back(bench::time_ms([&] { (void)Velmic::grid::Geo::make(sheet, 100000, 26, 1.0f); }));
    }
    report("  of which the geometry of 100,000 rows", geo_ms);
  }

  d = Document::empty();
  for (int k = 0; k < 20; ++k) {
    const std::string name = "S" + std::to_string(k);
    if (!d.insert_book(d.blocks.size(), "B" + std::to_string(k), {name}, 12, 8)) return 1;
    (void)d.set_input(name, {0, 0}, "Totale");
    (void)d.set_input(name, {1, 1}, "=1+2");
  }
  report("a page with 20 workbook blocks", frames(app, shell, 200));

  Document big = Document::empty();
  if (!add_data_workbook(big, 2000, 10)) return 1;
  const auto path = std::filesystem::temp_directory_path() / ("canvas_bench_" + std::to_string(::getpid()) + ".json");
  if (!big.save(path)) return 1;
  const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  const double first = bench::time_ms([&] {
    app.open_path(path);
    frame_ms(app, shell);
  });
  std::filesystem::remove(path);
  std::printf("%-44s %6.0f ms (%.1f MB)\n", "open a native document and draw the first frame", first, mb);
  ImGui::DestroyContext();
  return 0;
}
