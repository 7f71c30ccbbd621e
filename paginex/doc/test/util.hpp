// Builders for the document tests: paragraphs, tables and documents written
// in one expression.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "paginex/doc/document.hpp"
#include "paginex/doc/edit.hpp"
#include "paginex/doc/invariants.hpp"
#include "paginex/doc/json_file.hpp"

namespace testutil {

using namespace paginex_doc;

inline para::Paragraph P(std::string_view text) { return para::Paragraph::with_text(text, props::CharProps{}); }

inline BlockRef PB(std::string_view text) { return para_block(P(text)); }

inline props::CharProps char_props(std::string_view json) { return *json_form::read_char_props(json); }
inline props::ParaProps para_props(std::string_view json) { return *json_form::read_para_props(json); }
inline para::InlineObject object(std::string_view json) {
  auto o = json_form::read_object(json);
  if (!o) throw std::runtime_error(o.error());
  return *o;
}

// A paragraph whose text has a U+FFFC for every '|' of the pattern, with the
// objects given as JSON in order.
inline para::Paragraph PX(std::string_view pattern, std::vector<std::string> objects) {
  para::Paragraph p;
  for (char c : pattern) {
    if (c == '|') {
      p.text += para::OBJ;
    } else {
      p.text.push_back(c);
    }
  }
  for (const auto& o : objects) p.objects.push_back(object(o));
  p.normalize();
  return p;
}

inline std::string ctl_start(bool block = false) {
  return std::string(R"({"type":"controlStart","control":{"tag":"t","block":)") + (block ? "true" : "false") + "}}";
}
inline const std::string CTL_END = R"({"type":"controlEnd"})";

// The text with every U+FFFC shown as '|'.
inline std::string shown(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, 3) == para::OBJ) {
      out.push_back('|');
      i += 3;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

inline std::vector<std::string> body_texts(const Document& d) {
  std::vector<std::string> out;
  for (const Path& p : d.para_paths(StoryRef::body())) out.push_back(shown(d.para(StoryRef::body(), p)->text));
  return out;
}

// A table of rows of cells, each cell a list of paragraph texts.
inline table::Table T(std::initializer_list<std::initializer_list<std::initializer_list<const char*>>> rows) {
  table::Table t;
  for (const auto& row : rows) {
    table::Row r;
    for (const auto& cell : row) {
      table::Cell c;
      for (const char* text : cell) c.blocks.push_back(PB(text));
      r.cells.push_back(std::move(c));
    }
    t.rows.push_back(std::move(r));
  }
  t.grid.assign(t.rows.empty() ? 0 : t.rows.front().cells.size(), 100.0f);
  return t;
}

inline BlockRef TB(table::Table t) { return Block::make(std::move(t)); }

// A table of one cell holding the given blocks.
inline BlockRef cell_table(std::vector<BlockRef> blocks) {
  table::Table t;
  table::Row r;
  table::Cell c;
  c.blocks = BlockList(std::move(blocks));
  r.cells.push_back(std::move(c));
  t.rows.push_back(std::move(r));
  t.grid = {100.0f};
  return Block::make(std::move(t));
}

inline Document doc(std::vector<BlockRef> body) {
  Document d;
  d.body = BlockList(std::move(body));
  return d;
}

inline std::string text_at(const Document& d, StoryRef s, const Path& p) {
  const para::Paragraph* para = d.para(s, p);
  return para == nullptr ? "<none>" : para->text;
}

inline std::string body_text(const Document& d) { return d.story_text(StoryRef::body(), TextMode::Plain); }

inline std::string err(const DocError& e) { return e.text(); }

}  // namespace testutil
