// The error of every spreadsheet command: six shapes, each with a fixed
// display text. Handlers return it as a value; `Session::run` turns it into
// the text the host shows.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tabulex_engine {

struct EngineError {
  enum class Kind : std::uint8_t { UnknownCommand, NotAvailable, InvalidParams, NoWorkbook, Message, Internal };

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
  static EngineError no_workbook() { return {Kind::NoWorkbook, {}, {}}; }
  static EngineError message(std::string text) { return {Kind::Message, std::move(text), {}}; }
  static EngineError internal(std::string id, std::string message) {
    return {Kind::Internal, std::move(id), std::move(message)};
  }

  std::string display() const;
  friend bool operator==(const EngineError&, const EngineError&) = default;
};

template <class T>
using Result = std::expected<T, EngineError>;
using JsonResult = std::expected<nlohmann::json, EngineError>;

}  // namespace tabulex_engine
