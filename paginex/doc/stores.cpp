// Default settings and the content index of the byte stores.
#include "paginex/doc/stores.hpp"

#include <functional>

namespace paginex_doc {

Settings::Settings()
    : members(raw::Object::parse(
          R"({"trackChanges":false,"trackMoves":true,"defaultTab":36.0,"evenOddHeaders":false,)"
          R"("mirrorMargins":false,"autoHyphenation":false,"hyphenationZone":18.0,"hyphenateCaps":true,)"
          R"("consecutiveHyphenLimit":0,"pageColor":null,"pagePicture":null,"watermark":null,)"
          R"("majorFont":"Aptos Display","minorFont":"Aptos","themeColors":[[0,0,0],[255,255,255],)"
          R"([14,40,65],[232,232,232],[21,96,130],[233,113,50],[25,107,36],[15,158,213],[160,43,147],)"
          R"([78,167,46],[70,120,134],[150,96,125]],"themeName":"Mirtel","footnoteFormat":"decimal",)"
          R"("endnoteFormat":"lowerRoman","protection":null,"compatMode":15,)"
          R"("allowSpaceOfSameStyleInTable":false,"gridH":9.0,"gridV":9.0,"linkStyles":false})")) {}

section::NoteProps Settings::note_props(std::string_view key) const {
  // The section stand-in reads note options the same way.
  section::SectionProps s;
  if (const std::string* v = members.find(key)) s.members.set(key, *v);
  return key == "footnotePr" ? s.footnote_pr() : s.endnote_pr();
}

section::NumFormat Settings::footnote_format() const {
  return section::NumFormat{members.string_at("footnoteFormat").value_or("decimal")};
}

section::NumFormat Settings::endnote_format() const {
  return section::NumFormat{members.string_at("endnoteFormat").value_or("lowerRoman")};
}

namespace {
std::size_t hash_bytes(std::string_view b) { return std::hash<std::string_view>{}(b); }
}  // namespace

void ByteStore::insert(std::string name, Bytes bytes) {
  erase(name);
  by_hash_.emplace(hash_bytes(*bytes), name);
  entries_.emplace(std::move(name), std::move(bytes));
}

bool ByteStore::erase(std::string_view name) {
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) return false;
  auto [lo, hi] = by_hash_.equal_range(hash_bytes(*it->second));
  for (auto h = lo; h != hi; ++h) {
    if (h->second == name) {
      by_hash_.erase(h);
      break;
    }
  }
  entries_.erase(it);
  return true;
}

std::optional<std::string> ByteStore::find_bytes(std::string_view bytes) const {
  std::optional<std::string> best;
  auto [lo, hi] = by_hash_.equal_range(hash_bytes(bytes));
  for (auto h = lo; h != hi; ++h) {
    const Bytes& b = entries_.at(h->second);
    if (*b == bytes && (!best || h->second < *best)) best = h->second;
  }
  return best;
}

bool operator==(const ByteStore& a, const ByteStore& b) {
  if (a.entries_.size() != b.entries_.size()) return false;
  auto ib = b.entries_.begin();
  for (const auto& [name, bytes] : a.entries_) {
    if (name != ib->first || (bytes != ib->second && *bytes != *ib->second)) return false;
    ++ib;
  }
  return true;
}

}  // namespace paginex_doc
