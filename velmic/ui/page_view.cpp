// The page view and the page tabs. Sections: page tabs; block toolbar; the
// workbook block (title band, query and source bands, grid, sheet tabs);
// other blocks; sheets of paper. Every block is drawn from a shared copy
// taken just before it is drawn, and every change is asked for by index and
// carried out after the frame, when the index and the block kind are checked
// again. Block indexes are the toolkit ids of their blocks, so two blocks
// showing one sheet keep separate state.
#include <imgui.h>

#include <algorithm>
#include <string>
#include <variant>

#include "tabulex/model/workbook.hpp"
#include "velmic/app/app.hpp"
#include "velmic/doc/document.hpp"
#include "velmic/grid/page_layout.hpp"
#include "velmic/grid/paint.hpp"
#include "velmic/i18n/pick.hpp"
#include "velmic/i18n/tr.hpp"
#include "velmic/ui/canvas_paint.hpp"
#include "velmic/ui/draw.hpp"
#include "velmic/ui/shell.hpp"
#include "velmic/ui/theme.hpp"
#include "velmic/ui/widgets.hpp"

namespace Velmic::ui {

namespace {

constexpr uint32_t GREY = 0x6B7380;         // (107, 115, 128)
constexpr uint32_t BLUE = 0x2B579A;         // (43, 87, 154)
constexpr uint32_t SHEET_GREEN = 0x1D6F42;  // (29, 111, 66)
constexpr uint32_t HEADER_GREY = 0x606873;  // (96, 104, 115)

void tooltip(const char* italian) {
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", i18n::tr(italian));
}

// ---- Page tabs

void page_tab_menu(size_t i, size_t pages, UserRequests& asked) {
  if (!ImGui::BeginPopup("page_menu")) return;
  if (ImGui::MenuItem(i18n::tr("Rinomina"))) asked.emplace_back(PageTab{PageVerb::Rename, i});
  if (ImGui::MenuItem(i18n::tr("Elimina pagina"), nullptr, false, pages > 1))
    asked.emplace_back(PageTab{PageVerb::Delete, i});
  ImGui::Separator();
  if (ImGui::MenuItem(i18n::tr("Sposta a sinistra"), nullptr, false, i > 0))
    asked.emplace_back(PageTab{PageVerb::Left, i});
  if (ImGui::MenuItem(i18n::tr("Sposta a destra"), nullptr, false, i + 1 < pages)) {
    asked.emplace_back(PageTab{PageVerb::Right, i});
  }
  ImGui::Separator();
  if (ImGui::MenuItem(i18n::tr("Nuova pagina"))) asked.emplace_back(PageTab{PageVerb::New, i});
  ImGui::EndPopup();
}

}  // namespace

void page_tabs(const App& app, Shell& shell, UserRequests& asked) {
  const std::vector<std::string> names = app.doc().page_names();
  const size_t active = app.doc().active_page();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, ImGui::GetStyle().ItemSpacing.y));
  ImGui::AlignTextToFramePadding();
  ImGui::PushStyleColor(ImGuiCol_Text, packed(GREY));
  ImGui::SetWindowFontScale(11.0f / 15.0f);
  ImGui::TextUnformatted(i18n::tr("Pagine"));
  ImGui::SetWindowFontScale(1);
  ImGui::PopStyleColor();
  ImGui::SameLine(0, 6);
  // One action a frame; "+" wins over the others.
  std::optional<UserRequest> action;
  for (size_t i = 0; i < names.size(); ++i) {
    ImGui::SameLine();
    ImGui::PushID(static_cast<int>(i));
    if (app.page_rename && app.page_rename->index == i) {
      if (const auto escaped = name_edit("##page_rename", app.page_rename->text, 110, app.focus_request)) {
        action = PageRenameDone{i, app.page_rename->text, *escaped};
      }
    } else {
      const bool current = i == active;
      TextButtonLook look;
      look.font = current ? shell.ui_bold : shell.ui_font;
      look.text = packed(current ? BLUE : GREY);
      look.fill = current ? packed(0xFFFFFF) : 0;
      look.border = current ? packed(0xCDCDCD) : 0;
      look.hover_fill = packed(0xE4E8EE);
      look.rounding = 4;
      look.corners = ImDrawFlags_RoundCornersBottom;
      look.min_size = ImVec2(90, 24);
      // The page sign only where the interface font has it.
      const bool sign = look.font && look.font->FindGlyphNoFallback(0x1F5CE) != nullptr;
      const Clicks c = text_button("tab", (sign ? "🗎 " : "") + names[i], look);
      if (current) {
        const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
        ImGui::GetWindowDrawList()->AddLine(ImVec2(a.x + 8, b.y - 1), ImVec2(b.x - 8, b.y - 1), packed(BLUE), 2);
      }
      tooltip("Clic: mostra la pagina · Doppio clic: rinomina · Tasto destro: altri comandi");
      if (c.double_clicked) {
        action = PageTab{PageVerb::Rename, i};
      } else if (c.clicked) {
        action = PageTab{PageVerb::Show, i};
      }
      if (c.right_clicked) ImGui::OpenPopup("page_menu");
      std::vector<UserRequest> menu;
      page_tab_menu(i, names.size(), menu);
      if (!menu.empty()) action = menu.front();
    }
    ImGui::PopID();
  }
  ImGui::SameLine();
  TextButtonLook plus;
  plus.size = 16;
  plus.text = packed(BLUE);
  plus.hover_fill = packed(0xE4E8EE);
  plus.min_size = ImVec2(28, 24);
  if (text_button("new_page", "+", plus).clicked) action = PageTab{PageVerb::New, active};
  tooltip("Nuova pagina");
  ImGui::PopStyleVar();
  if (action) asked.push_back(*action);
}

namespace {

// ---- Block toolbar

void block_controls(const App& app, size_t i, UserRequests& asked) {
  ImGui::PushID("tools");
  ImGui::BeginGroup();
  const uint8_t alpha = i == app.cur_block ? 255 : 115;
  const ImU32 col = packed(GREY, alpha);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  // The symbols are drawn as shapes: the interface fonts may lack "⏶" and "⏷".
  const struct {
    const char* id;
    const char* tip;
    BlockAct act;
  } tools[] = {{"up", "Sposta su", BlockAct::Up},
               {"down", "Sposta giù", BlockAct::Down},
               {"delete", "Elimina", BlockAct::Delete}};
  for (const auto& tool : tools) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton(tool.id, ImVec2(20, 18))) asked.emplace_back(BlockTool{i, tool.act});
    ImDrawList* list = ImGui::GetWindowDrawList();
    if (ImGui::IsItemHovered()) list->AddRectFilled(at, ImVec2(at.x + 20, at.y + 18), packed(0xE4E8EE), 3);
    const ImVec2 c(at.x + 10, at.y + 9);
    if (tool.act == BlockAct::Up) {
      list->AddTriangleFilled(ImVec2(c.x, c.y - 4), ImVec2(c.x + 4.5f, c.y + 3), ImVec2(c.x - 4.5f, c.y + 3), col);
    } else if (tool.act == BlockAct::Down) {
      list->AddTriangleFilled(ImVec2(c.x - 4.5f, c.y - 3), ImVec2(c.x + 4.5f, c.y - 3), ImVec2(c.x, c.y + 4), col);
    } else {
      list->AddLine(ImVec2(c.x - 3.5f, c.y - 3.5f), ImVec2(c.x + 3.5f, c.y + 3.5f), col, 1.8f);
      list->AddLine(ImVec2(c.x + 3.5f, c.y - 3.5f), ImVec2(c.x - 3.5f, c.y + 3.5f), col, 1.8f);
    }
    tooltip(tool.tip);
  }
  ImGui::PopStyleVar();
  ImGui::EndGroup();
  ImGui::PopID();
}

// ---- The workbook block

TextButtonLook band_button() {
  TextButtonLook look;
  look.size = 11.5f;
  look.text = packed(HEADER_GREY);
  look.hover_fill = packed(0xE4E8EE);
  look.rounding = 3;
  look.padding = ImVec2(4, 1);
  return look;
}

void sheet_title(const App& app, Shell& shell, size_t i, const doc::Book& book, const doc::SheetView& view,
                 UserRequests& asked) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 2));
  ImGui::PushStyleColor(ImGuiCol_Text, packed(SHEET_GREEN));
  ImGui::TextUnformatted("▦");
  ImGui::PopStyleColor();
  ImGui::SameLine();
  if (app.title_edit && app.title_edit->block == i) {
    if (const auto escaped = name_edit("##title", app.title_edit->text, 130, app.focus_request)) {
      asked.emplace_back(TitleEditDone{i, app.title_edit->text, *escaped});
    }
  } else {
    TextButtonLook look;
    look.font = shell.ui_bold;
    look.text = packed(0x1F242B);
    look.padding = ImVec2(0, 0);
    const Clicks c = text_button("title", book.title, look);
    tooltip("Cartella di lavoro · doppio clic per cambiare il titolo");
    if (c.double_clicked) asked.emplace_back(TitleEditOpen{i});
  }
  ImGui::SameLine();
  const std::string size = view.name != book.title ? fmt::format("{} · {}×{}", view.name, view.rows, view.cols)
                                                   : fmt::format("{}×{}", view.rows, view.cols);
  TextButtonLook label = band_button();
  label.hover_fill = 0;
  label.padding = ImVec2(0, 1);
  text_button("size", size, label);
  if (ImGui::IsItemHovered()) {
    const std::string tip = i18n::pick("Foglio {}: {} righe × {} colonne visibili",
                                       "Sheet {}: {} rows × {} columns visible", view.name, view.rows, view.cols);
    ImGui::SetTooltip("%s", tip.c_str());
  }
  ImGui::SameLine(0, 2 + 4);
  const struct {
    const char* id;
    std::string caption;
    bool enabled;
    const char* tip;
    int rows, cols;
  } buttons[] = {
      {"more_rows", i18n::tr("+riga"), true, "Mostra una riga in più", 1, 0},
      {"less_rows", i18n::tr("−riga"), view.rows > 1, nullptr, -1, 0},
      {"more_cols", "+col", view.cols < 26, "Mostra una colonna in più", 0, 1},
      {"less_cols", "−col", view.cols > 1, nullptr, 0, -1},
  };
  for (const auto& b : buttons) {
    ImGui::BeginDisabled(!b.enabled);
    if (text_button(b.id, b.caption, band_button()).clicked) asked.emplace_back(ResizeView{i, b.rows, b.cols});
    ImGui::EndDisabled();
    if (b.tip) tooltip(b.tip);
    ImGui::SameLine();
  }
  ImGui::NewLine();
  ImGui::PopStyleVar();
}

void sheet_tab_menu(size_t block, size_t index, size_t views, UserRequests& asked) {
  if (!ImGui::BeginPopup("sheet_menu")) return;
  const auto item = [&](const char* label, bool enabled, SheetVerb verb) {
    if (ImGui::MenuItem(i18n::tr(label), nullptr, false, enabled)) asked.emplace_back(SheetTab{block, verb, index});
  };
  item("Rinomina", true, SheetVerb::Rename);
  item("Elimina", views > 1, SheetVerb::Delete);
  ImGui::Separator();
  item("Sposta a sinistra", index > 0, SheetVerb::Left);
  item("Sposta a destra", index + 1 < views, SheetVerb::Right);
  ImGui::Separator();
  item("Nuovo foglio", true, SheetVerb::New);
  ImGui::EndPopup();
}

void sheet_tabs(const App& app, Shell& shell, size_t i, const doc::Book& book, UserRequests& asked) {
  ImGui::Dummy(ImVec2(0, 2));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  std::optional<UserRequest> action;
  const size_t shown = std::min(book.active, book.sheets.size() - 1);
  for (size_t k = 0; k < book.sheets.size(); ++k) {
    const doc::SheetView& view = book.sheets[k];
    ImGui::PushID(static_cast<int>(k));
    if (app.sheet_rename && app.sheet_rename->old_name == view.name) {
      if (const auto escaped = name_edit("##rename", app.sheet_rename->text, 90, app.focus_request)) {
        action = SheetRenameDone{view.name, app.sheet_rename->text, *escaped};
      }
    } else {
      const bool current = k == shown;
      TextButtonLook look;
      look.font = current ? shell.ui_bold : shell.ui_font;
      look.text = packed(current ? SHEET_GREEN : HEADER_GREY);
      look.fill = packed(current ? 0xFFFFFF : 0xF3F4F6);
      look.border = current ? packed(0xDDE1E6) : ImGui::GetColorU32(ImGuiCol_Border);
      look.rounding = 4;
      look.corners = ImDrawFlags_RoundCornersBottom;
      look.min_size = ImVec2(56, 22);
      const Clicks c = text_button("tab", view.name, look);
      if (current) {
        const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
        ImGui::GetWindowDrawList()->AddLine(ImVec2(a.x + 6, b.y - 1), ImVec2(b.x - 6, b.y - 1), packed(SHEET_GREEN), 2);
      }
      tooltip("Clic: mostra il foglio · Doppio clic: rinomina · Tasto destro: altri comandi");
      if (c.double_clicked) {
        action = SheetTab{i, SheetVerb::Rename, k};
      } else if (c.clicked && !current) {
        action = SheetTab{i, SheetVerb::Show, k};
      }
      if (c.right_clicked) ImGui::OpenPopup("sheet_menu");
      std::vector<UserRequest> menu;
      sheet_tab_menu(i, k, book.sheets.size(), menu);
      if (!menu.empty()) action = menu.front();
    }
    ImGui::PopID();
    ImGui::SameLine();
  }
  TextButtonLook plus;
  plus.text = packed(SHEET_GREEN);
  plus.hover_fill = packed(0xE4E8EE);
  plus.min_size = ImVec2(26, 22);
  if (text_button("new_sheet", "+", plus).clicked) action = SheetTab{i, SheetVerb::New, shown};
  tooltip("Nuovo foglio nella cartella");
  ImGui::PopStyleVar();
  if (action) asked.push_back(*action);
}

void band(const char* id, float width, float height, uint32_t face, uint32_t outline, const std::string& text) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(width, height));
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(at, ImVec2(at.x + width, at.y + height), packed(face), 6);
  list->AddRect(at, ImVec2(at.x + width, at.y + height), packed(outline), 6);
  list->PushClipRect(at, ImVec2(at.x + width, at.y + height), true);
  list->AddText(nullptr, 0, ImVec2(at.x + 8, at.y + 5), packed(0x1F242B), text.c_str(), nullptr, width - 16);
  list->PopClipRect();
  (void)id;
}

// `right` is the screen x the block must not pass: the page's content edge,
// or the text column's start when text stands to the right.
void sheet_block(const App& app, Shell& shell, size_t i, float right, UserRequests& asked) {
  const doc::Document* d = app.document();
  if (!d || i >= d->blocks.size()) return;
  const doc::BlockRef block = d->blocks.ref(i);  // kept for the frame
  const auto* book = std::get_if<doc::Book>(block.get());
  if (!book || book->sheets.empty()) return;
  const doc::SheetView view = book->sheets[std::min(book->active, book->sheets.size() - 1)];
  const doc::WorkbookRef wb = d->workbook();
  const auto index = d->sheet_index(view.name);
  const tabulex_model::sheet::Sheet* sheet = index ? wb->sheets[*index].get() : nullptr;
  // Storage kept from frame to frame, so a long view allocates nothing.
  static grid::Geo geo;
  grid::Geo::make_into(geo, sheet, view.rows, view.cols, app.zoom);
  const float w0 = std::max(geo.last_x(), 260.0f) + 2;

  ImGui::PushID(static_cast<int>(i));
  ImGui::BeginGroup();
  ImGui::PushClipRect(ImGui::GetCursorScreenPos(),
                      ImVec2(ImGui::GetCursorScreenPos().x + w0, ImGui::GetCursorScreenPos().y + 1e6f), true);
  sheet_title(app, shell, i, *book, view, asked);
  ImGui::PopClipRect();
  // The bands are at least 600 wide, but never run off the page or under
  // the text beside the block.
  const float band_w = std::max(w0, std::min(600.0f, right - ImGui::GetCursorScreenPos().x));
  if (view.query) band("query", band_w, 106, 0xF4F6FB, 0xC9D3E6, "SQL  " + *view.query);
  if (view.source) band("source", band_w, 28, 0xEEF6F0, 0xB9D9C3, i18n::tr("Fonte dati esterna"));
  if (!sheet) {
    ImGui::EndGroup();
    ImGui::PopID();
    return;
  }
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const ImVec2 size(geo.last_x() + 2, geo.last_y() + 2);
  const bool pressed = ImGui::InvisibleButton("grid", size);
  if (pressed) {
    const ImVec2 p = ImGui::GetIO().MouseClickedPos[0];
    const float x = p.x - origin.x, y = p.y - origin.y;
    if (x >= geo.head_w && y >= geo.head_h) {
      asked.emplace_back(SelectCell{i, view.name, geo.row_at(y), geo.col_at(x)});
    }
  }
  ImDrawList* list = ImGui::GetWindowDrawList();
  const grid::Rect grown{{origin.x - 3, origin.y - 3}, {origin.x + size.x + 3, origin.y + size.y + 3}};
  const ImVec2 cmin = list->GetClipRectMin(), cmax = list->GetClipRectMax();
  grid::PaintInput in;
  in.wb = wb.get();
  in.sheet_index = *index;
  in.sheet = sheet;
  in.view = &view;
  in.geo = &geo;
  in.ox = origin.x;
  in.oy = origin.y;
  in.clip = grown.intersect({{cmin.x, cmin.y}, {cmax.x, cmax.y}});
  in.zoom = app.zoom;
  in.lang = app.lang;
  in.sel = app.sel ? &*app.sel : nullptr;
  in.editing = app.editing;
  in.edit_buf = app.edit_buf;
  in.highlight_formulas = app.highlight_formulas;
  in.drag = &app.drag;
  if (!in.clip.empty()) {
    const grid::PaintOutput out = grid::paint_sheet(in, ToolkitMeasure(shell));
    list->PushClipRect(ImVec2(in.clip.min.x, in.clip.min.y), ImVec2(in.clip.max.x, in.clip.max.y), true);
    replay(list, out.ops, shell);
    list->PopClipRect();
  }
  sheet_tabs(app, shell, i, *book, asked);
  ImGui::EndGroup();
  ImGui::PopID();
}

// ---- Other blocks

// Paragraphs are shown read-only, as plain text, until the text editor draws them.
void paragraph(const App& app, Shell& shell, const doc::Paragraph& p, float width) {
  grid::TextStyle style;
  style.face = 0;
  style.size = 11 * 4.0f / 3 * app.zoom;
  ImFont* font = font_of(shell, style);
  const std::string& text = p.text;
  const ImVec2 measured = font->CalcTextSizeA(style.size, FLT_MAX, width, text.data(), text.data() + text.size());
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::GetWindowDrawList()->AddText(font, style.size, at, packed(0x1F242B), text.data(), text.data() + text.size(),
                                      width);
  ImGui::Dummy(ImVec2(width, std::max(measured.y, style.size) + 4 * app.zoom));
}

void frame_block(const char* caption, float width, float height) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(width, height));
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRect(at, ImVec2(at.x + width, at.y + height), packed(0xC8CDD4), 0, 0, 1);
  list->AddText(ImVec2(at.x + 6, at.y + 4), packed(GREY), caption);
}

void beside(const App& app, Shell& shell, size_t i, size_t end, const doc::Book& book, float content, float right,
            size_t& next, UserRequests& asked) {
  const doc::Document& d = *app.document();
  const doc::SheetView& view = book.sheets[std::min(book.active, book.sheets.size() - 1)];
  const auto index = d.sheet_index(view.name);
  const grid::Geo geo = grid::Geo::make(index ? d.wb().sheets[*index].get() : nullptr, view.rows, view.cols, app.zoom);
  const grid::Beside b = grid::beside(view, geo, content);
  size_t r = i + 1;
  const auto sheet_part = [&] {
    ImGui::BeginGroup();
    block_controls(app, i, asked);
    ImGui::SameLine();
    const bool text_after = book.wrap == doc::Wrap::TextRight;
    sheet_block(app, shell, i, text_after ? right - b.text_width - grid::snap(grid::Beside::GAP) : right, asked);
    ImGui::EndGroup();
  };
  const auto text_part = [&] {
    ImGui::BeginGroup();
    const float y0 = ImGui::GetCursorPosY();
    ImGui::Dummy(ImVec2(b.text_width, 0));
    while (r < std::min(end, d.blocks.size())) {
      const doc::BlockRef next_block = d.blocks.ref(r);
      const auto* p = std::get_if<doc::Paragraph>(next_block.get());
      if (!p || (r != i + 1 && !(b.height - 10 > ImGui::GetCursorPosY() - y0))) break;
      paragraph(app, shell, *p, b.text_width);
      ++r;
    }
    if (r == i + 1) {
      TextButtonLook look;
      look.text = packed(GREY);
      look.hover_fill = packed(0xE4E8EE);
      if (text_button("write_beside", i18n::tr("✎ Scrivi accanto al foglio"), look).clicked) {
        asked.emplace_back(WriteBeside{i});
      }
    }
    ImGui::EndGroup();
  };
  ImGui::PushID(static_cast<int>(i));
  if (book.wrap == doc::Wrap::TextRight) {
    sheet_part();
    ImGui::SameLine(0, grid::snap(grid::Beside::GAP));
    text_part();
  } else {
    text_part();
    ImGui::SameLine(0, grid::snap(grid::Beside::GAP));
    sheet_part();
  }
  ImGui::PopID();
  next = r;
}

void blocks(const App& app, Shell& shell, size_t start, size_t end, UserRequests& asked) {
  const doc::Document& d = *app.document();
  const float content = grid::content_width(app.page, app.zoom);
  const float right = ImGui::GetCursorScreenPos().x + content;
  for (size_t i = start; i < std::min(end, d.blocks.size());) {
    const doc::BlockRef block = d.blocks.ref(i);
    size_t next = i + 1;
    if (const auto* p = std::get_if<doc::Paragraph>(block.get())) {
      paragraph(app, shell, *p, content);
    } else if (const auto* book = std::get_if<doc::Book>(block.get())) {
      ImGui::Dummy(ImVec2(0, 4));
      if (book->wrap == doc::Wrap::Inline || book->sheets.empty()) {
        block_controls(app, i, asked);
        ImGui::SameLine();
        sheet_block(app, shell, i, right, asked);
      } else {
        beside(app, shell, i, end, *book, content, right, next, asked);
      }
      ImGui::Dummy(ImVec2(0, 10));
    } else if (std::holds_alternative<doc::PageBreak>(*block)) {
      ImGui::Dummy(ImVec2(0, 6));
      ImGui::PushID(static_cast<int>(i));
      block_controls(app, i, asked);
      ImGui::SameLine();
      const ImVec2 at = ImGui::GetCursorScreenPos();
      const float mid = at.y + 9;
      for (float x = at.x; x < at.x + content - 30; x += 8) {
        ImGui::GetWindowDrawList()->AddLine(ImVec2(x, mid), ImVec2(x + 4, mid), packed(0xB0B6BE));
      }
      ImGui::Dummy(ImVec2(content - 30, 18));
      ImGui::PopID();
    } else if (const auto* fig = std::get_if<doc::Figure>(block.get())) {
      ImGui::Dummy(ImVec2(0, 4));
      ImGui::PushID(static_cast<int>(i));
      block_controls(app, i, asked);
      ImGui::SameLine();
      frame_block(i18n::tr("Figura"), fig->width * app.zoom, fig->height * app.zoom);
      ImGui::PopID();
      ImGui::Dummy(ImVec2(0, 6));
    } else if (std::holds_alternative<doc::WordBlock>(*block)) {
      ImGui::Dummy(ImVec2(0, 4));
      ImGui::PushID(static_cast<int>(i));
      block_controls(app, i, asked);
      ImGui::SameLine();
      frame_block(i18n::tr("Documento Word"), content - 30, 160 * app.zoom);
      ImGui::PopID();
      ImGui::Dummy(ImVec2(0, 8));
    }
    i = next;
  }
}

}  // namespace

// ---- Sheets of paper

void page_view(const App& app, Shell& shell, UserRequests& asked) {
  const doc::Document* d = app.document();
  const float available = ImGui::GetContentRegionAvail().x;
  app.canvas_width = available;
  ImGui::Dummy(ImVec2(0, 24));
  if (!d) return;
  const grid::Vec paper = grid::paper_size(app.page, app.zoom);
  const std::vector<grid::Paper> papers = grid::papers(d->blocks);
  for (size_t n = 0; n < papers.size(); ++n) {
    const float x0 = grid::snap(grid::paper_left(available, paper.x));
    ImGui::PushID(static_cast<int>(n));
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + x0);
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->ChannelsSplit(2);
    list->ChannelsSetCurrent(1);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::BeginGroup();
    ImGui::Dummy(ImVec2(paper.x, grid::snap(app.page.top * app.zoom)));
    ImGui::Indent(grid::snap(app.page.left * app.zoom));
    blocks(app, shell, papers[n].start, papers[n].end, asked);
    ImGui::Unindent(grid::snap(app.page.left * app.zoom));
    const float used = ImGui::GetCursorScreenPos().y - at.y;
    const float height = std::max(paper.y, used) + grid::snap(app.page.bottom * app.zoom);
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy(ImVec2(paper.x, height));
    ImGui::EndGroup();
    list->ChannelsSetCurrent(0);
    const ImVec2 end(at.x + paper.x, at.y + height);
    for (int k = 5; k >= 1; --k) {  // a soft shadow, offset 2 down
      const float g = static_cast<float>(k) * 2;
      list->AddRectFilled(ImVec2(at.x - g / 2, at.y + 2 - g / 2), ImVec2(end.x + g / 2, end.y + 2 + g / 2),
                          packed(0x000000, static_cast<uint8_t>(30 / k)), g);
    }
    list->AddRectFilled(at, end, packed(0xFFFFFF));
    list->AddRect(at, end, packed(0xD5D9DE));
    list->ChannelsMerge();
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + x0);
    ImGui::PushStyleColor(ImGuiCol_Text, packed(GREY));
    ImGui::TextUnformatted(grid::page_label(n + 1).c_str());
    ImGui::PopStyleColor();
    ImGui::Dummy(ImVec2(0, 16));
    ImGui::PopID();
  }
  ImGui::Dummy(ImVec2(0, 24));
}

}  // namespace Velmic::ui
