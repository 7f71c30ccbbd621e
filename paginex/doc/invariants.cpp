// The invariant check: one walk over every story with an explicit stack.
#include "paginex/doc/invariants.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace paginex_doc {

namespace {

void check_para(const para::Paragraph& p, const std::string& where, std::vector<std::string>& out) {
  std::size_t sum = 0;
  for (std::size_t i = 0; i < p.runs.size(); ++i) {
    const auto& r = p.runs[i];
    if (r.len == 0) out.push_back(fmt::format("{}: run {} is empty", where, i));
    if (i > 0 && r.props == p.runs[i - 1].props)
      out.push_back(fmt::format("{}: runs {} and {} are equal", where, i - 1, i));
    sum += r.len;
    if (sum <= p.text.size() && !p.is_boundary(sum))
      out.push_back(fmt::format("{}: run {} ends inside a character", where, i));
  }
  if (sum != p.text.size()) out.push_back(fmt::format("{}: runs cover {} of {} bytes", where, sum, p.text.size()));
  const std::size_t marks = p.object_offsets().size();
  if (marks != p.objects.size()) {
    out.push_back(fmt::format("{}: {} objects for {} placeholders", where, p.objects.size(), marks));
  }
}

void check_list(const BlockList& top, const std::string& story, std::vector<std::string>& out) {
  struct Item {
    const BlockList* list;
    std::string path;  // of the list's blocks, without the last index
    std::size_t depth;
  };
  std::vector<Item> stack{{&top, "", 0}};
  while (!stack.empty()) {
    const Item it = stack.back();
    stack.pop_back();
    const std::string where = fmt::format("{} [{}]", story, it.path);
    if (it.list->empty()) {
      out.push_back(fmt::format("{}: empty block list", where));
      continue;
    }
    if (it.list->back().is_table()) out.push_back(fmt::format("{}: block list ends with a table", where));
    for (std::size_t i = 0; i < it.list->size(); ++i) {
      const Block& b = (*it.list)[i];
      const std::string path = it.path.empty() ? std::to_string(i) : fmt::format("{}/{}", it.path, i);
      if (const para::Paragraph* p = b.para()) {
        check_para(*p, fmt::format("{} {}", story, path), out);
        for (const auto& o : p->objects) {
          if (o.group_depth() > MAX_GROUP_DEPTH) out.push_back(fmt::format("{} {}: groups nest too deep", story, path));
        }
        continue;
      }
      if (it.depth + 1 > MAX_NESTING) {
        out.push_back(fmt::format("{} {}: table nested deeper than {} levels", story, path, MAX_NESTING));
        continue;
      }
      const table::Table& t = *b.table();
      if (!std::all_of(t.grid.begin(), t.grid.end(), [](float w) { return std::isfinite(w); }))
        out.push_back(fmt::format("{} {}: a column width is not a finite number", story, path));
      for (std::size_t r = 0; r < t.rows.size(); ++r) {
        for (std::size_t c = 0; c < t.rows[r].cells.size(); ++c) {
          stack.push_back({&t.rows[r].cells[c].blocks, fmt::format("{}/{}/{}", path, r, c), it.depth + 1});
        }
      }
    }
  }
}

}  // namespace

std::vector<std::string> invariant_breaks(const Document& d) {
  std::vector<std::string> out;
  check_list(d.body, "Body", out);
  for (const auto& [id, part] : *d.parts) check_list(part.blocks, fmt::format("Part({})", id), out);
  for (const auto& [seps, kind] :
       {std::pair{&*d.footnote_separators, "Footnote"}, {&*d.endnote_separators, "Endnote"}}) {
    const std::pair<const std::optional<BlockList>*, const char*> lists[] = {
        {&seps->separator, "separator"},
        {&seps->continuation_separator, "continuation separator"},
        {&seps->continuation_notice, "continuation notice"}};
    for (const auto& [list, name] : lists) {
      if (*list) check_list(**list, fmt::format("{} {}", kind, name), out);
    }
  }
  return out;
}

}  // namespace paginex_doc
