// JSON form of a password hash, externally tagged: {"Legacy": 52811} or
// {"Iterated": {"algorithm", "hash", "salt", "spin_count"}}, the inner value
// also accepted as the array of its four values.
#pragma once

#include "support/json/codec.hpp"
#include "tabulex/model/password.hpp"

template <>
struct support::json::Codec<tabulex_model::password::PasswordHash> {
  static void write(Writer& w, const tabulex_model::password::PasswordHash& v);
  static bool read(Reader& r, tabulex_model::password::PasswordHash& v);
};
