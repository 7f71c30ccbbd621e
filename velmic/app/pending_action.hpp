// An action that replaces or opens a document, possibly waiting behind the
// save prompt "Salvare le modifiche?".
#pragma once

#include <cstddef>
#include <cstdint>

namespace Velmic {

struct PendingAction {
  enum class Kind : uint8_t { New = 0, Sample = 1, Open = 2, Recent = 3, Quit = 4 };
  Kind kind = Kind::New;
  // The sample id for `Sample`, the recent-list index for `Recent`.
  size_t arg = 0;

  static PendingAction make_new() { return {Kind::New, 0}; }
  static PendingAction sample(uint8_t id) { return {Kind::Sample, id}; }
  static PendingAction open() { return {Kind::Open, 0}; }
  static PendingAction recent(size_t index) { return {Kind::Recent, index}; }
  static PendingAction quit() { return {Kind::Quit, 0}; }

  bool operator==(const PendingAction&) const = default;
};

// The three answers of the save prompt; closing the prompt is `Cancel`.
enum class PromptAnswer { Save, DontSave, Cancel };

}  // namespace Velmic
