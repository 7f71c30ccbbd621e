// fuzz_seeds <folder>: writes a starting corpus for every fuzz target, made by
// the project's own writers, into <folder>/<target>/, and the dictionaries
// that can only be read off the program (command ids, parameter names, JSON
// member names) into <folder>/<target>.dict. A short script of command lines
// builds the workbook every writer starts from; the script is itself the
// line reader's seed. Test strings are added by scripts/fuzz.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/engine/cmd/command.hpp"
#include "tabulex/engine/error.hpp"
#include "tabulex/engine/files/csv.hpp"
#include "tabulex/engine/files/html.hpp"
#include "tabulex/engine/files/save.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/model/workbook_json.hpp"
#include "tools/run_line.hpp"
#include "velmic/doc/document.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tabulex_model::workbook::Workbook;

// Command lines that give the workbook numbers, dates, times, percentages,
// texts and formulas of every shape on two sheets.
const char* const SCRIPT[] = {
    R"j({"cmd": "file.new", "params": {}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "A1", "input": "Region"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "B1", "input": "1,234.5"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "B2", "input": "12%"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "B3", "input": "$99.95"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "B4", "input": "3/14/2024"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "B5", "input": "13:45:30"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "B6", "input": "1 1/2"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "B7", "input": "TRUE"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "B8", "input": "#N/A"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "C1", "input": "=SUM(B1:B3)*2"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "C2", "input": "=IF(B7,\"yes, \"\"quoted\"\"\",B1.:B9)"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "C3", "input": "=SINGLE(B1:B3+1)&TEXT(B4,\"yyyy-mm-dd\")"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "C4", "input": "=LET(x,B1,LAMBDA(y,x+y)(2))"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "C5", "input": "={1,2;3,4}"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "C6", "input": "=Sheet1!A:A 1:$5"}})j",
    R"j({"cmd": "cell.set", "params": {"cell": "D1", "input": "line one\nline two; with \"quotes\""}})j",
    R"j({"cmd": "selection.set", "params": {"range": "B1:B3"}})j",
    R"j({"cmd": "home.bold", "params": {}})j",
    R"j({"cmd": "edit.undo", "params": {}})j",
    R"j({"cmd": "edit.redo", "params": {}})j",
    R"j({"cmd": "cell.get", "params": {"cell": "C2"}})j",
    R"j({"cmd": "selection.stats", "params": {}})j",
    R"j({"cmd": "document.inspect", "params": {}})j",
    R"j({"cmd": "file.saveBytes", "params": {}})j",
};

class Corpus {
 public:
  explicit Corpus(fs::path root) : root_(std::move(root)) {}

  void add(std::string_view target, std::string_view bytes) {
    const fs::path dir = root_ / target;
    fs::create_directories(dir);
    std::ofstream(dir / fmt::format("seed-{:04}", count_[std::string(target)]++), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // A libFuzzer dictionary: one quoted entry a line, quotes and backslashes escaped.
  void dictionary(std::string_view target, const std::set<std::string>& words) {
    std::ofstream out(root_ / fmt::format("{}.dict", target));
    for (const auto& w : words) {
      std::string entry = "\"";
      for (const char c : w) {
        if (c == '"' || c == '\\') entry += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        entry += c;
      }
      out << entry << "\"\n";
    }
  }

 private:
  fs::path root_;
  std::map<std::string, int> count_;
};

// Every member name of a JSON text, walked with an explicit stack.
std::set<std::string> member_names(std::string_view text) {
  std::set<std::string> names;
  const json doc = json::parse(text, nullptr, false);
  std::vector<const json*> stack{&doc};
  while (!stack.empty()) {
    const json* j = stack.back();
    stack.pop_back();
    if (j->is_object()) {
      for (auto it = j->begin(); it != j->end(); ++it) {
        names.insert(it.key());
        stack.push_back(&it.value());
      }
    } else if (j->is_array()) {
      for (const auto& e : *j) stack.push_back(&e);
    }
  }
  return names;
}

// Every string value of a JSON text with the name of the member holding it
// (an array's items take the array's name): formulas are "text" inside
// "formula", number formats "num_fmt".
std::vector<std::pair<std::string, std::string>> string_values(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  const json doc = json::parse(text, nullptr, false);
  std::vector<std::pair<std::string, const json*>> stack{{"", &doc}};
  while (!stack.empty()) {
    const auto [key, j] = stack.back();
    stack.pop_back();
    if (j->is_string()) {
      out.emplace_back(key, j->get<std::string>());
    } else if (j->is_object()) {
      for (auto it = j->begin(); it != j->end(); ++it) stack.emplace_back(it.key(), &it.value());
    } else if (j->is_array()) {
      for (const auto& e : *j) stack.emplace_back(key, &e);
    }
  }
  return out;
}

// Parameter names in a command's parameter text ("{cell?: \"B2\", input: ...} → ...").
void parameter_names(std::string_view params, std::set<std::string>& out) {
  params = params.substr(0, params.find("\xE2\x86\x92"));
  std::string word;
  for (const char c : params) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      word += c;
      continue;
    }
    if ((c == '?' || c == ':') && !word.empty()) out.insert(word);
    word.clear();
  }
}

Velmic::doc::Document sample_document() {
  auto d = Velmic::doc::Document::empty();
  (void)d.insert_book(1, "Cartella1", {"Vendite", "Costi"}, 12, 6);
  using tabulex_core::addr::CellRef;
  (void)d.set_input("Vendite", *CellRef::parse("A1"), "Mese");
  (void)d.set_input("Vendite", *CellRef::parse("B1"), "1250,5");
  (void)d.set_input("Vendite", *CellRef::parse("B2"), "=SUM(B1:B1)*2");
  (void)d.set_input("Costi", *CellRef::parse("A1"), "=Vendite!B2/3");
  d.set_control("Vendite", *tabulex_core::addr::RangeRef::parse("C2"), Velmic::doc::control::Check{});
  (void)d.add_page("Riepilogo");
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
    return 2;
  }
  Corpus corpus{fs::path(argv[1])};

  tabulex_engine::Session session;
  std::string script;
  for (const char* line : SCRIPT) {
    (void)tabulex_run::answer_line(session, line);
    script += line;
    script += '\n';
    corpus.add("run_line", line);
  }
  corpus.add("run_line", script);
  std::set<std::string> run_words{"cmd", "params"};
  for (const auto& info : session.commands()) {
    run_words.insert(info.id);
    parameter_names(info.params, run_words);
  }
  corpus.dictionary("run_line", run_words);

  const auto doc = session.doc();
  if (!doc) {
    std::fprintf(stderr, "fuzz_seeds: the script left no workbook\n");
    return 1;
  }
  const Workbook& wb = *(*doc)->wb;
  std::vector<Workbook> books{Workbook(), wb};

  std::set<std::string> model_words;
  for (const auto& book : books) {
    std::string text;
    if (!write_json(book, text)) continue;
    corpus.add("model_json", text);
    corpus.add("sniff", text);
    for (const auto& name : member_names(text)) model_words.insert(name);
    for (const auto& [key, value] : string_values(text)) {
      if (key == "text")
        corpus.add("formula", value);
      else if (key == "num_fmt")
        corpus.add("number_format", value);
      else if (value.size() < 64)
        corpus.add("typed_input", value);
    }
    for (const std::uint8_t delimiter : {',', ';', '\t'}) {
      if (auto csv = tabulex_engine::io::csv(book, 0, delimiter)) {
        corpus.add("csv", std::string(1, static_cast<char>(delimiter == ',' ? 1 : delimiter == ';' ? 2 : 3)) + *csv);
        corpus.add("sniff", *csv);
        for (size_t start = 0; start < csv->size();) {
          const size_t end = std::min(csv->find_first_of(std::string_view("\r\n\t,;", 5), start), csv->size());
          if (end > start) corpus.add("typed_input", csv->substr(start, end - start));
          start = end + 1;
        }
      }
    }
    if (auto page = tabulex_engine::io::to_html(book, 0)) corpus.add("sniff", *page);
    const auto used = tabulex_core::addr::RangeRef::parse("A1:D8");
    if (auto clip = tabulex_engine::io::range_html(book, 0, *used, "plain")) {
      corpus.add("clip_html", *clip);
      // The reader sees one tag's attributes or one cell's text at a time.
      for (size_t start = 0; start < clip->size();) {
        const size_t end = std::min(clip->find('<', start + 1), clip->size());
        corpus.add("clip_html", clip->substr(start, end - start));
        start = end;
      }
    }
  }
  corpus.dictionary("model_json", model_words);

  std::vector<Velmic::doc::Document> documents;
  documents.push_back(Velmic::doc::Document::empty());
  documents.push_back(sample_document());
  std::set<std::string> document_words;
  for (const auto& d : documents) {
    if (auto bytes = d.to_bytes()) {
      corpus.add("compound_document", *bytes);
      corpus.add("sniff", *bytes);
      for (const auto& name : member_names(*bytes)) document_words.insert(name);
    }
  }
  corpus.dictionary("compound_document", document_words);
  return 0;
}
