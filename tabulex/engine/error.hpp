// The error of every spreadsheet command: a kind and the values its message
// needs, each kind with a fixed display text. Handlers return it as a value
// and it travels as it is up to the host, which turns it into text with
// display() where it shows it (`Session::run` does so for hosts that print).
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tabulex_engine {

struct EngineError {
  enum class Kind : std::uint8_t {
    UnknownCommand,
    NotAvailable,
    InvalidParams,
    NoWorkbook,
    Message,
    Internal,
    NotBuilt
  };

  Kind kind = Kind::Message;
  std::string first;   // identifier, parameter name or the message itself
  std::string second;  // reason or message

  static EngineError unknown_command(std::string id) { return {Kind::UnknownCommand, std::move(id), {}}; }
  static EngineError not_available(std::string id, std::string reason) {
    return {Kind::NotAvailable, std::move(id), std::move(reason)};
  }
  static EngineError invalid_params(std::string subject, std::string message) {
    return {Kind::InvalidParams, std::move(subject), std::move(message)};
  }
  // Invalid parameters of the command being run: the session names it.
  static EngineError invalid(std::string message) { return {Kind::InvalidParams, {}, std::move(message)}; }
  static EngineError no_workbook() { return {Kind::NoWorkbook, {}, {}}; }
  static EngineError message(std::string text) { return {Kind::Message, std::move(text), {}}; }
  static EngineError internal(std::string id, std::string message) {
    return {Kind::Internal, std::move(id), std::move(message)};
  }
  // A row of the table whose area has no handler yet.
  static EngineError not_built(std::string id) { return {Kind::NotBuilt, std::move(id), {}}; }

  std::string display() const;
  friend bool operator==(const EngineError&, const EngineError&) = default;
};

template <class T>
using Result = std::expected<T, EngineError>;
using JsonResult = std::expected<nlohmann::json, EngineError>;

}  // namespace tabulex_engine
