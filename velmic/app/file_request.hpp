// A request for the file dialog: the shell's operations ask for a file and go
// on when the window's dialog answers (`App::file_chosen`), so the logic runs
// the same with or without a window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmic/app/pending_action.hpp"

namespace Velmic {

// Whether `name` ends in "." and `extension`, ignoring ASCII case.
bool has_extension(std::string_view name, std::string_view extension);

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
};

struct FileRequest {
  enum class Purpose { Open, SaveAs, Export };
  Purpose purpose = Purpose::Open;
  std::vector<FileFilter> filters;
  std::string proposed_name;  // save dialogs only
  std::string export_kind;    // Export only
  // The action waiting behind the save prompt, run once the save succeeds.
  std::optional<PendingAction> then;

  bool saving() const { return purpose != Purpose::Open; }
};

}  // namespace Velmic
