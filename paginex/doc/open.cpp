// Opening a document from its JSON file: the plain reader takes the file as
// it stands; opening then restores every rule the model's operations rely
// on, without losing an object: placeholders without objects are dropped,
// objects without placeholders get one at the end of their paragraph's text,
// runs are normalised, and every block list at every depth is made
// non-empty and to end with a paragraph, note separators included. Nesting
// beyond the model's bounds is refused.
#include "paginex/doc/edit.hpp"
#include "paginex/doc/internal.hpp"
#include "paginex/doc/json_file.hpp"

namespace paginex_doc {

namespace {

void match_objects(para::Paragraph& p) {
  const auto offsets = p.object_offsets();
  if (offsets.size() > p.objects.size()) {
    for (std::size_t k = offsets.size(); k-- > p.objects.size();) (void)p.remove(offsets[k], offsets[k] + 3);
  } else if (offsets.size() < p.objects.size()) {
    for (std::size_t k = offsets.size(); k < p.objects.size(); ++k) p.text += para::OBJ;
  }
}

void repair_paragraphs(BlockList& l) {
  for (std::size_t i = 0; i < l.size(); ++i) edit::each_para_mut(l.make_mut(i), match_objects);
}

std::expected<void, DocError> check_bounds(const BlockList& l) {
  for (const BlockRef& b : l) {
    if (auto ok = check_entering(*b, 0); !ok) return ok;
  }
  return {};
}

}  // namespace

}  // namespace paginex_doc

namespace paginex_doc::file {

std::expected<Document, std::string> open_json(std::string_view bytes) {
  auto read = read_json(bytes);
  if (!read) return read;
  Document& d = *read;
  if (auto ok = check_bounds(d.body); !ok) return std::unexpected(ok.error().text());
  for (const auto& [id, part] : *d.parts) {
    if (auto ok = check_bounds(part.blocks); !ok) return std::unexpected(ok.error().text());
  }
  for (const NoteSeparators* seps : {&*d.footnote_separators, &*d.endnote_separators}) {
    for (const std::optional<BlockList>* l :
         {&seps->separator, &seps->continuation_separator, &seps->continuation_notice}) {
      if (*l) {
        if (auto ok = check_bounds(**l); !ok) return std::unexpected(ok.error().text());
      }
    }
  }
  repair_paragraphs(d.body);
  if (!d.parts->empty()) {
    for (auto& [id, part] : d.parts.mut()) repair_paragraphs(part.blocks);
  }
  d.normalize_runs();
  d.ensure_nonempty();
  for (Cow<NoteSeparators>* seps : {&d.footnote_separators, &d.endnote_separators}) {
    for (std::optional<BlockList>* l :
         {&seps->mut().separator, &seps->mut().continuation_separator, &seps->mut().continuation_notice}) {
      if (!*l) continue;
      // The separator stories keep the same rules as every other story.
      repair_paragraphs(**l);
      for (std::size_t i = 0; i < (*l)->size(); ++i)
        edit::each_para_mut((*l)->make_mut(i), [](para::Paragraph& p) { p.normalize(); });
      repair_list(**l);
    }
  }
  return read;
}

}  // namespace paginex_doc::file
