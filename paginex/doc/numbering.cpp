// The numbering stand-in's index and the label builder.
#include "paginex/doc/numbering.hpp"

#include <unordered_map>

#include "support/json/raw.hpp"
#include "support/json/reader.hpp"

namespace paginex_doc::numbering {

namespace json = support::json;

struct Numbering::Index {
  std::unordered_map<std::uint32_t, std::uint32_t> abstract_of;     // instance id -> definition id
  std::unordered_map<std::uint32_t, std::vector<Level>> levels_of;  // definition id -> levels
};

namespace {

// Calls fn with each element's compact text of a kept array member.
template <class Fn>
void each_element(const raw::Object& o, std::string_view key, Fn&& fn) {
  const std::string* text = o.find(key);
  if (text == nullptr) return;
  json::Reader r = json::Reader::from_text(*text);
  if (!r.begin_array("")) return;
  while (r.next_element()) {
    std::string e;
    if (!json::capture(r, e)) return;
    fn(e);
  }
}

std::shared_ptr<const Numbering::Index> build_index(const raw::Object& members) {
  auto index = std::make_shared<Numbering::Index>();
  each_element(members, "abstracts", [&](const std::string& text) {
    if (text.empty() || text[0] != '{') return;
    const raw::Object a = raw::Object::parse(text);
    const std::uint32_t id = a.u32_at("id").value_or(0);
    if (index->levels_of.count(id) != 0) return;
    std::vector<Level> levels;
    each_element(a, "levels", [&](const std::string& lt) {
      if (lt.empty() || lt[0] != '{') return;
      const raw::Object l = raw::Object::parse(lt);
      Level level;
      level.start = l.u32_at("start").value_or(1);
      if (auto f = l.string_at("format")) level.format.name = *f;
      if (auto t = l.string_at("text")) level.text = *t;
      levels.push_back(std::move(level));
    });
    index->levels_of.emplace(id, std::move(levels));
  });
  each_element(members, "nums", [&](const std::string& text) {
    if (text.empty() || text[0] != '{') return;
    const raw::Object n = raw::Object::parse(text);
    index->abstract_of.emplace(n.u32_at("id").value_or(0), n.u32_at("abstractId").value_or(0));
  });
  return index;
}

}  // namespace

Numbering::Numbering() : Numbering(from_members(raw::Object::parse(R"({"abstracts":[],"nums":[]})"))) {}

Numbering Numbering::from_members(raw::Object members) {
  Numbering n{Bare{}};
  n.members_ = std::move(members);
  n.index_ = build_index(n.members_);
  return n;
}

const std::vector<Level>* Numbering::levels(std::uint32_t num) const {
  auto a = index_->abstract_of.find(num);
  if (a == index_->abstract_of.end()) return nullptr;
  auto l = index_->levels_of.find(a->second);
  return l == index_->levels_of.end() ? nullptr : &l->second;
}

const Level* Numbering::level(std::uint32_t num, std::uint8_t level) const {
  const auto* ls = levels(num);
  if (ls == nullptr || level >= ls->size()) return nullptr;
  return &(*ls)[level];
}

namespace {

std::string letters(std::uint32_t n, char base) {
  // 1 -> a, 26 -> z, 27 -> aa, 53 -> aaa: the letter repeated.
  if (n == 0) return "0";
  const std::uint32_t times = (n - 1) / 26 + 1;
  return std::string(std::min<std::uint32_t>(times, 64), static_cast<char>(base + (n - 1) % 26));
}

std::string roman(std::uint32_t n, bool upper) {
  if (n == 0 || n >= 4000) return std::to_string(n);
  static constexpr std::pair<std::uint32_t, const char*> TABLE[] = {
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  std::string out;
  for (const auto& [v, s] : TABLE) {
    while (n >= v) {
      out += s;
      n -= v;
    }
  }
  if (upper) {
    for (char& c : out) c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::string format_number(std::uint32_t n, const section::NumFormat& format) {
  const std::string& f = format.name;
  if (f == "bullet" || f == "none") return {};
  if (f == "lowerLetter") return letters(n, 'a');
  if (f == "upperLetter") return letters(n, 'A');
  if (f == "lowerRoman") return roman(n, false);
  if (f == "upperRoman") return roman(n, true);
  return std::to_string(n);
}

std::optional<std::pair<std::string, Level>> Counters::next_label(const Numbering& numbering, std::uint32_t num,
                                                                  std::uint8_t level) {
  const auto* levels = numbering.levels(num);
  if (levels == nullptr || level >= levels->size()) return std::nullopt;
  List& list = lists_[num];
  if (list.count.size() < levels->size()) {
    list.count.resize(levels->size(), 0);
    list.started.resize(levels->size(), false);
  }
  const Level& lv = (*levels)[level];
  list.count[level] = list.started[level] ? list.count[level] + 1 : lv.start;
  list.started[level] = true;
  for (std::size_t d = level + 1u; d < list.started.size(); ++d) list.started[d] = false;
  if (lv.format.name == "bullet") return std::make_pair(lv.text, lv);
  std::string label;
  for (std::size_t i = 0; i < lv.text.size(); ++i) {
    const char c = lv.text[i];
    if (c == '%' && i + 1 < lv.text.size() && lv.text[i + 1] >= '1' && lv.text[i + 1] <= '9') {
      const std::size_t d = static_cast<std::size_t>(lv.text[i + 1] - '1');
      if (d < levels->size()) {
        const std::uint32_t v = list.started[d] ? list.count[d] : (*levels)[d].start;
        label += format_number(v, (*levels)[d].format);
      }
      ++i;
      continue;
    }
    label.push_back(c);
  }
  return std::make_pair(std::move(label), lv);
}

}  // namespace paginex_doc::numbering
