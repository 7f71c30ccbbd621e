// A fresh folder of this test's own under the temporary folder, removed with
// everything in it when the test ends; two test runs never share one.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace Velmic::testing_support {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmic-app-test-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

}  // namespace Velmic::testing_support
