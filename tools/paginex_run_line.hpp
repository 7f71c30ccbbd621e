// The line reader of paginex-run, on its own so that fuzzing runs the very
// code the tool does: one JSON line ({"cmd": verb, "params": {...}}) run on a
// State, answered by {"ok": result} or {"error": "text"}. No line may crash
// it: every failure becomes an error line.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "paginex/doc/document.hpp"
#include "paginex/doc/edit.hpp"

namespace paginex_run {

// One document and the named fragment and snapshot slots of the verbs.
struct State {
  paginex_doc::Document doc;
  std::map<std::string, paginex_doc::edit::Fragment> fragments;
  std::map<std::string, paginex_doc::Document> snapshots;
};

// The answer to one request line, as JSON; may throw what a verb lets out.
nlohmann::json run_line(State& state, const std::string& line);

// The answer line to `line` (without its line break): deep nesting and
// exceptions become error lines.
std::string answer_line(State& state, const std::string& line);

}  // namespace paginex_run
