// Content-control records: the control description (a stand-in until the
// content-control subsystem replaces it, keeping every member and reading the
// lock and the block flag by name) and the wrapper through which tables,
// rows and cells carry the block-level controls that open and close at them.
#pragma once

#include <cstdint>
#include <vector>

#include "paginex/doc/raw_object.hpp"

namespace paginex_doc::control {

enum class ControlLock : std::uint8_t { Unlocked, SdtLocked, ContentLocked, SdtContentLocked };

struct ContentControl {
  raw::Object members;

  // "block": the control encloses whole blocks.
  bool block() const { return members.bool_at("block").value_or(false); }
  ControlLock lock() const;

  friend bool operator==(const ContentControl&, const ContentControl&) = default;
};

struct ControlWrap {
  std::vector<ContentControl> open;  // outermost first
  std::uint32_t close = 0;

  bool empty() const { return open.empty() && close == 0; }
  friend bool operator==(const ControlWrap&, const ControlWrap&) = default;
};

}  // namespace paginex_doc::control
