// velmic_canvas_shots <opengl|vulkan> <folder>: opens the real window on a
// document with two workbook blocks showing one sheet, a workbook with text
// to its right, a page break, hidden rows, merged, rotated and bordered
// cells; writes a PNG at 100 %, 50 % and 300 % and in landscape, and probes
// pixels: the grid colour on a cell edge, the header band and the selection
// green. A test program, not part of the product.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "tabulex/model/sheet.hpp"
#include "tabulex/model/style.hpp"
#include "tabulex/model/workbook.hpp"
#include "velmic/app/app.hpp"
#include "velmic/doc/document.hpp"
#include "velmic/smoke/png.hpp"
#include "velmic/ui/window.hpp"

namespace {

int failures = 0;

using Image = Velmic::ui::Image;

uint32_t pixel(const Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

bool near(uint32_t a, uint32_t b, int tolerance = 6) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
      return false;
    }
  }
  return true;
}

// Searches a small square around (x, y) for the colour: lines are one
// pixel wide and may fall a pixel either way.
void probe(const Image& image, int x, int y, uint32_t rgb, const char* what) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
      if (near(pixel(image, px, py), rgb)) {
        std::printf("ok   %s near (%d,%d) is #%06X\n", what, x, y, rgb);
        return;
      }
    }
  }
  std::fprintf(stderr, "FAIL %s near (%d,%d): #%06X, expected #%06X\n", what, x, y, pixel(image, x, y), rgb);
  ++failures;
}

// Gives the cells of `range` a style derived from their own, through a whole
// workbook put back as an undo would.
void style(Velmic::doc::Document& d, std::string_view sheet, std::string_view range,
           const std::function<void(tabulex_model::style::Style&)>& change) {
  Velmic::doc::Snapshot snap = d.snapshot();
  auto wb = std::make_shared<tabulex_model::workbook::Workbook>(*snap.wb);
  const auto index = d.sheet_index(sheet);
  const auto r = tabulex_core::addr::RangeRef::parse(range);
  if (!index || !r) return;
  tabulex_model::sheet::Sheet& s = *wb->sheet_mut(*index);
  for (uint32_t row = r->start.row; row <= r->end.row; ++row) {
    for (uint32_t col = r->start.col; col <= r->end.col; ++col) {
      s.set_style(row, col, wb->styles.derive(s.style_id(row, col), change));
    }
  }
  snap.wb = std::move(wb);
  d.restore(std::move(snap));
}

Velmic::doc::Document sample() {
  using namespace Velmic::doc;
  Document d = Document::empty();
  d.blocks.set(0, Paragraph::make("Un foglio mostrato due volte, poi una cartella con testo a destra."));
  (void)d.insert_book(1, "Vendite", {"Dati"}, 12, 6);
  (void)d.set_input("Dati", {0, 0}, "Prodotto");
  (void)d.set_input("Dati", {0, 1}, "Quantità");
  (void)d.set_input("Dati", {1, 0}, "Un testo lungo che trabocca nelle celle vuote");
  (void)d.set_input("Dati", {2, 1}, "1234.5");
  (void)d.set_input("Dati", {3, 1}, "=B3*2");
  (void)d.set_input("Dati", {6, 0}, "Unite");
  (void)d.set_input("Dati", {8, 2}, "Ruotato");
  (void)d.set_input("Dati", {9, 1}, "TRUE");
  (void)d.set_input("Dati", {8, 3}, "Pila");
  (void)d.sheet_mut("Dati", [](tabulex_model::sheet::Sheet& s) {
    s.rows[4].hidden = true;
    s.rows[8].size = 60;
    s.rows[8].custom = true;
    s.merges.push_back(tabulex_core::addr::RangeRef({6, 0}, {7, 1}));
  });
  using tabulex_model::style::BorderStyle;
  using tabulex_model::style::Color;
  using tabulex_model::style::Style;
  style(d, "Dati", "C9", [](Style& s) { s.align.rotation = 45; });
  style(d, "Dati", "D9", [](Style& s) { s.align.rotation = 255; });
  style(d, "Dati", "A1:B1", [](Style& s) {
    s.font.bold = true;
    s.fill.pattern = tabulex_model::style::PatternType::Solid;
    s.fill.fg = Color::rgb(0xDDEBF7);
  });
  style(d, "Dati", "D3:E4", [](Style& s) {
    s.borders.bottom.style = BorderStyle::Double;
    s.borders.top.style = BorderStyle::Dotted;
    s.borders.left.style = BorderStyle::Dashed;
    s.borders.right.style = BorderStyle::Thick;
  });
  style(d, "Dati", "A7", [](Style& s) {
    s.fill.pattern = tabulex_model::style::PatternType::Solid;
    s.fill.fg = Color::rgb(0xFFF2CC);
    s.align.h = tabulex_model::style::HAlign::Center;
    s.align.v = tabulex_model::style::VAlign::Center;
  });
  style(d, "Dati", "B10", [](Style& s) {
    s.font.size = 16;
    s.font.color = Color::rgb(0xC00000);
  });
  // A second block showing the same sheet.
  d.blocks.insert(2, Paragraph::make("La stessa tabella, di nuovo:"));
  Book again = std::get<Book>(d.blocks[1]);
  again.title = "Vendite (copia)";
  again.sheets[0].rows = 6;
  again.sheets[0].cols = 4;
  d.blocks.insert(3, again);
  d.blocks.insert(4, PageBreak{});
  (void)d.insert_book(5, "Note", {"Riepilogo"}, 6, 3);
  d.blocks.edit_as<Book>(5, [](Book& b) { b.wrap = Wrap::TextRight; });
  (void)d.set_input("Riepilogo", {0, 0}, "Totale");
  d.blocks.insert(6, Paragraph::make("Questo testo sta a destra della cartella Note."));
  d.blocks.insert(7, Paragraph::make("Fine della seconda pagina."));
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmic_canvas_shots <opengl|vulkan> <folder>\n");
    return 2;
  }
  if (std::string(argv[1]) == "opengl") {
    setenv("VELMIC_OPENGL", "1", 1);
  } else {
    unsetenv("VELMIC_OPENGL");
  }
  const std::string folder = argv[2];
  Velmic::App app(Velmic::make_document(), Velmic::settings::Settings{});
  *app.document() = sample();
  app.sel = Velmic::Sel{"Dati", {2, 1}, {3, 2}};
  auto opened = Velmic::ui::Window::open(app);
  if (!opened) {
    std::fprintf(stderr, "FAIL the window did not open: %s\n", opened.error().c_str());
    return 1;
  }
  Velmic::ui::Window& window = **opened;
  const auto shot = [&](const std::string& name) -> std::optional<Image> {
    window.draw_frame();
    window.draw_frame(true);
    auto frame = window.last_frame();
    if (!frame || !Velmic::smoke::write_png(folder + "/" + name + ".png", *frame)) {
      std::fprintf(stderr, "FAIL cannot write %s\n", name.c_str());
      ++failures;
      return std::nullopt;
    }
    std::printf("wrote %s/%s.png\n", folder.c_str(), name.c_str());
    return std::move(*frame);
  };

  if (const auto image = shot("canvas-100")) {
    // The first workbook grid: the top-left corner of its header bands, the
    // first place where the band colour runs 30 pixels right and 50 down.
    int gx = -1, gy = -1;
    const auto band = [&](int x, int y) { return near(pixel(*image, x, y), 0xF3F4F6, 0); };
    for (int y = 60; y + 70 < image->height && gx < 0; ++y) {
      for (int x = 0; x + 40 < image->width; ++x) {
        if (band(x, y) && band(x + 30, y) && band(x, y + 30) && band(x, y + 50) && band(x + 30, y + 10)) {
          gx = x - 1;
          gy = y - 1;
          break;
        }
      }
    }
    if (gx < 0) {
      std::fprintf(stderr, "FAIL no header band found\n");
      ++failures;
    } else {
      std::printf("grid origin near (%d,%d)\n", gx, gy);
      // Headers are 34 wide and 20 high, columns 64 wide and rows 20 high at 100 %.
      probe(*image, gx + 10, gy + 60, 0xF3F4F6, "row header band");
      probe(*image, gx + 34 + 64 * 5 + 32, gy + 20 + 40, 0xDDE1E6, "grid line on a cell edge");
      // The selection B3:C4: its frame on B's left edge.
      probe(*image, gx + 34 + 64, gy + 20 + 50, 0x217346, "selection green");
      probe(*image, gx + 34 + 64 + 40, gy + 8, 0xD6EBDF, "header of a selected column");
    }
  }
  app.set_zoom(0.5f);
  shot("canvas-50");
  app.set_zoom(3.0f);
  shot("canvas-300");
  app.set_zoom(1.0f);
  app.page.landscape = true;
  shot("canvas-landscape");
  app.page.landscape = false;
  return failures == 0 ? 0 : 1;
}
