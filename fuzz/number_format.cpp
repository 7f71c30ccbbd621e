// Number-format codes: parsing never fails or crashes, and the parsed format
// shows numbers across the range (dates, negatives, huge and tiny values),
// texts and booleans under both date systems. The cached parse agrees with
// the plain one.
#include <cstddef>
#include <cstdint>

#include "fuzz/check.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/numfmt/format.hpp"
#include "tabulex/numfmt/number_format.hpp"

namespace numfmt = tabulex_numfmt;
using tabulex_core::value::Value;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1024) return 0;
  const std::string_view code = fuzz::as_text(data, size);
  const numfmt::NumberFormat format = numfmt::NumberFormat::parse(code);
  const numfmt::NumberFormat cached = numfmt::NumberFormat::parse_cached(code);
  FUZZ_CHECK(format.kind() == cached.kind() && format.is_date() == cached.is_date(), "the cached parse of `{}` differs",
             code);
  static constexpr double NUMBERS[] = {0,      1,     -1,    0.5,   -1234.5678,        45000.75, 2958465.99999,
                                       1e-300, 1e300, -1e15, 1e-10, 123456789012345.0, 60,       2958466};
  for (const bool date1904 : {false, true}) {
    for (const double x : NUMBERS) (void)format.format_number(x, date1904);
    (void)numfmt::format_value(Value::text("text"), format, date1904);
    (void)numfmt::format_value(Value::boolean(true), format, date1904);
  }
  (void)numfmt::text_function(Value::number(3.25), code, false);
  return 0;
}
