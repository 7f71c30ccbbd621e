// The glue that turns a command written in its steps (see cmd/command.hpp)
// into the row's handler and check. Included by the rows and handler files of
// built areas; it needs the whole JSON library because a handler's result is
// a JSON value.
#pragma once

#include <utility>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine::cmd {

// Reads command C's parameters (or makes an empty C when it takes none).
template <class C>
[[nodiscard]] Result<C> read_params(const Session& session, const nlohmann::json& params) {
  if constexpr (requires { &C::read; }) {
    return C::read(session, params);
  } else {
    return C{};
  }
}

// The handler of command C: read, check, act, stopping at the first error.
template <class C>
[[nodiscard]] JsonResult run(Session& session, const nlohmann::json& params) {
  const Session& view = session;
  auto command = read_params<C>(view, params);
  if (!command) return std::unexpected(std::move(command.error()));
  // Presence is tested by name alone, so a check with the wrong signature is
  // a compile error rather than silently skipped.
  if constexpr (requires { &C::check; }) {
    if (auto ok = command->check(view); !ok) return std::unexpected(std::move(ok.error()));
  }
  return command->act(session);
}

// The check step of command C on its own: read and check, never act.
template <class C>
[[nodiscard]] Result<void> check(const Session& session, const nlohmann::json& params) {
  auto command = read_params<C>(session, params);
  if (!command) return std::unexpected(std::move(command.error()));
  return command->check(session);
}

}  // namespace tabulex_engine::cmd
