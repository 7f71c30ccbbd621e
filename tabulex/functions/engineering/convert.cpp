// CONVERT: a measurement between units of one quantity, through a fixed table
// of units with metric and binary prefixes. An exact unit name wins over a
// prefixed reading (pc is the parsec), names are case-sensitive, and
// temperatures go through kelvin since their scales have offsets.
#include <cmath>
#include <string>
#include <string_view>

#include "tabulex/functions/engineering/engineering.hpp"

namespace tabulex_functions::engineering {

namespace {

enum class Quantity : uint8_t {
  Mass,
  Distance,
  Time,
  Pressure,
  Force,
  Energy,
  Power,
  Magnetism,
  Temperature,
  Volume,
  Area,
  Information,
  Speed
};

// Which prefixes a unit takes: none, metric (raised to the unit's power), or
// metric and binary (not raised).
enum class Prefixes : uint8_t { None, Metric, MetricBinary };

struct Unit {
  Quantity quantity;
  std::string_view names[3];  // the first is the canonical name
  double factor;
  Prefixes prefixes;
  int power = 1;
};

using Q = Quantity;
constexpr auto NO = Prefixes::None, ME = Prefixes::Metric, MB = Prefixes::MetricBinary;

// clang-format off
const Unit UNITS[] = {
    {Q::Mass, {"g"}, 1, ME},
    {Q::Mass, {"sg"}, 14593.9029372064, NO},
    {Q::Mass, {"lbm"}, 453.59237, NO},
    {Q::Mass, {"u"}, 1.6605390666e-24, ME},
    {Q::Mass, {"ozm"}, 28.349523125, NO},
    {Q::Mass, {"grain"}, 0.06479891, NO},
    {Q::Mass, {"cwt", "shweight"}, 45359.237, NO},
    {Q::Mass, {"uk_cwt", "lcwt", "hweight"}, 50802.34544, NO},
    {Q::Mass, {"stone"}, 6350.29318, NO},
    {Q::Mass, {"ton"}, 907184.74, NO},
    {Q::Mass, {"uk_ton", "LTON", "brton"}, 1016046.9088, NO},
    {Q::Distance, {"m"}, 1, ME},
    {Q::Distance, {"mi"}, 1609.344, NO},
    {Q::Distance, {"Nmi"}, 1852, NO},
    {Q::Distance, {"in"}, 0.0254, NO},
    {Q::Distance, {"ft"}, 0.3048, NO},
    {Q::Distance, {"yd"}, 0.9144, NO},
    {Q::Distance, {"ang"}, 1e-10, ME},
    {Q::Distance, {"ell"}, 1.143, NO},
    {Q::Distance, {"ly"}, 9460730472580800, ME},
    {Q::Distance, {"parsec", "pc"}, 3.085677581491367e16, ME},
    {Q::Distance, {"Picapt", "Pica"}, 0.0254 / 72, NO},
    {Q::Distance, {"pica"}, 0.0254 / 6, NO},
    {Q::Distance, {"survey_mi"}, 1609.347218694437, NO},
    {Q::Time, {"yr"}, 31557600, NO},
    {Q::Time, {"day", "d"}, 86400, NO},
    {Q::Time, {"hr"}, 3600, NO},
    {Q::Time, {"mn", "min"}, 60, NO},
    {Q::Time, {"sec", "s"}, 1, ME},
    {Q::Pressure, {"Pa", "p"}, 1, ME},
    {Q::Pressure, {"atm", "at"}, 101325, ME},
    {Q::Pressure, {"mmHg"}, 133.322387415, ME},
    {Q::Pressure, {"psi"}, 6894.75729316836, NO},
    {Q::Pressure, {"Torr"}, 133.32236842105263, NO},
    {Q::Force, {"N"}, 1, ME},
    {Q::Force, {"dyn", "dy"}, 1e-05, ME},
    {Q::Force, {"lbf"}, 4.4482216152605, NO},
    {Q::Force, {"pond"}, 0.00980665, ME},
    {Q::Energy, {"J"}, 1, ME},
    {Q::Energy, {"e"}, 1e-07, ME},
    {Q::Energy, {"c"}, 4.184, ME},
    {Q::Energy, {"cal"}, 4.1868, ME},
    {Q::Energy, {"eV", "ev"}, 1.602176634e-19, ME},
    {Q::Energy, {"HPh", "hh"}, 2684519.53769617, NO},
    {Q::Energy, {"Wh", "wh"}, 3600, ME},
    {Q::Energy, {"flb"}, 1.3558179483314, NO},
    {Q::Energy, {"BTU", "btu"}, 1055.05585262, NO},
    {Q::Power, {"W", "w"}, 1, ME},
    {Q::Power, {"HP", "h"}, 745.6998715822702, NO},
    {Q::Power, {"PS"}, 735.49875, NO},
    {Q::Magnetism, {"T"}, 1, ME},
    {Q::Magnetism, {"ga"}, 0.0001, ME},
    {Q::Temperature, {"C", "cel"}, 1, NO},
    {Q::Temperature, {"F", "fah"}, 1, NO},
    {Q::Temperature, {"K", "kel"}, 1, ME},
    {Q::Temperature, {"Rank"}, 1, NO},
    {Q::Temperature, {"Reau"}, 1, NO},
    {Q::Volume, {"l", "L", "lt"}, 0.001, ME},
    {Q::Volume, {"tsp"}, 4.9289215937500005e-06, NO},
    {Q::Volume, {"tspm"}, 5e-06, NO},
    {Q::Volume, {"tbs"}, 1.478676478125e-05, NO},
    {Q::Volume, {"oz"}, 2.95735295625e-05, NO},
    {Q::Volume, {"cup"}, 0.0002365882365, NO},
    {Q::Volume, {"pt", "us_pt"}, 0.000473176473, NO},
    {Q::Volume, {"uk_pt"}, 0.00056826125, NO},
    {Q::Volume, {"qt"}, 0.000946352946, NO},
    {Q::Volume, {"uk_qt"}, 0.0011365225, NO},
    {Q::Volume, {"gal"}, 0.003785411784, NO},
    {Q::Volume, {"uk_gal"}, 0.00454609, NO},
    {Q::Volume, {"m3"}, 1, ME, 3},
    {Q::Volume, {"mi3"}, 4168181825.44058, NO},
    {Q::Volume, {"Nmi3"}, 6352182208, NO},
    {Q::Volume, {"yd3"}, 0.764554857984, NO},
    {Q::Volume, {"ft3"}, 0.028316846592000004, NO},
    {Q::Volume, {"in3"}, 1.6387064e-05, NO},
    {Q::Volume, {"ang3"}, 1e-30, ME, 3},
    {Q::Volume, {"ly3"}, 8.467866646237152e47, NO},
    {Q::Volume, {"Picapt3", "Pica3"}, 4.3903956618655683e-11, NO},
    {Q::Volume, {"barrel"}, 0.158987294928, NO},
    {Q::Volume, {"bushel"}, 0.03523907016688, NO},
    {Q::Volume, {"MTON"}, 1.13267386368, NO},
    {Q::Volume, {"GRT", "regton"}, 2.8316846592, NO},
    {Q::Area, {"m2"}, 1, ME, 2},
    {Q::Area, {"ha"}, 10000, NO},
    {Q::Area, {"ar"}, 100, ME},
    {Q::Area, {"ft2"}, 0.09290304, NO},
    {Q::Area, {"in2"}, 0.00064516, NO},
    {Q::Area, {"yd2"}, 0.83612736, NO},
    {Q::Area, {"mi2"}, 2589988.110336, NO},
    {Q::Area, {"Nmi2"}, 3429904, NO},
    {Q::Area, {"ang2"}, 1e-20, ME, 2},
    {Q::Area, {"ly2"}, 8.950542107481893e31, NO},
    {Q::Area, {"Picapt2", "Pica2"}, 1.2445216049382715e-07, NO},
    {Q::Area, {"uk_acre"}, 4046.8564224, NO},
    {Q::Area, {"us_acre"}, 4046.872609874252, NO},
    {Q::Area, {"Morgen"}, 2500, NO},
    {Q::Information, {"bit"}, 1, MB},
    {Q::Information, {"byte"}, 8, MB},
    {Q::Speed, {"m/s", "m/sec"}, 1, ME},
    {Q::Speed, {"m/h", "m/hr"}, 1.0 / 3600, ME},
    {Q::Speed, {"mph"}, 0.44704, NO},
    {Q::Speed, {"kn"}, 0.5144444444444445, NO},
    {Q::Speed, {"admkn"}, 0.5147733333333334, NO},
};

struct Prefix {
  std::string_view text;
  double factor;
};
// In the order they are tried: "da" before "d", so dam is a decametre.
constexpr Prefix METRIC[] = {
    {"da", 1e1}, {"Y", 1e24}, {"Z", 1e21}, {"E", 1e18}, {"P", 1e15}, {"T", 1e12}, {"G", 1e9},
    {"M", 1e6}, {"k", 1e3}, {"h", 1e2}, {"e", 1e1}, {"d", 1e-1}, {"c", 1e-2}, {"m", 1e-3},
    {"u", 1e-6}, {"n", 1e-9}, {"p", 1e-12}, {"f", 1e-15}, {"a", 1e-18}, {"z", 1e-21}, {"y", 1e-24},
};
constexpr Prefix BINARY[] = {
    {"ki", 0x1p10}, {"Mi", 0x1p20}, {"Gi", 0x1p30}, {"Ti", 0x1p40},
    {"Pi", 0x1p50}, {"Ei", 0x1p60}, {"Zi", 0x1p70}, {"Yi", 0x1p80},
};
// clang-format on

const Unit* exact(std::string_view name) {
  for (const Unit& u : UNITS)
    for (std::string_view n : u.names)
      if (!n.empty() && n == name) return &u;
  return nullptr;
}

// The unit a text names and the multiplier its prefix brings, or nothing.
struct Resolved {
  const Unit* unit = nullptr;
  double multiplier = 1;
};

Resolved resolve(std::string_view given) {
  std::string text;
  for (size_t i = 0; i < given.size(); ++i)
    if (!(given[i] == '^' && i + 1 < given.size() && (given[i + 1] == '2' || given[i + 1] == '3'))) text += given[i];
  if (const Unit* u = exact(text)) return {u, 1};
  const std::string_view t = text;
  if (t.size() >= 2)
    for (const Prefix& p : BINARY)
      if (t.starts_with(p.text)) {
        const Unit* u = exact(t.substr(p.text.size()));
        if (u && u->prefixes == Prefixes::MetricBinary) return {u, p.factor};
        break;
      }
  for (const Prefix& p : METRIC) {
    if (!t.starts_with(p.text)) continue;
    const Unit* u = exact(t.substr(p.text.size()));
    if (!u || u->prefixes == Prefixes::None) continue;
    return {u, u->prefixes == Prefixes::Metric ? std::pow(p.factor, u->power) : p.factor};
  }
  return {};
}

double to_kelvin(std::string_view name, double v) {
  if (name == "F") return (v - 32) * 5 / 9 + 273.15;
  if (name == "C") return v + 273.15;
  if (name == "Rank") return v * 5 / 9;
  if (name == "Reau") return v * 1.25 + 273.15;
  return v;
}

double from_kelvin(std::string_view name, double v) {
  if (name == "F") return (v - 273.15) * 9 / 5 + 32;
  if (name == "C") return v - 273.15;
  if (name == "Rank") return v * 9 / 5;
  if (name == "Reau") return (v - 273.15) / 1.25;
  return v;
}

}  // namespace

Value convert(Args args, Ctx&) {
  Reader r(args);
  const double number = r.num();
  const std::string from_text = r.text(), to_text = r.text();
  if (r.failed()) return r.error();
  const Resolved from = resolve(from_text), to = resolve(to_text);
  if (!from.unit || !to.unit || from.unit->quantity != to.unit->quantity) return Value::error(CellError::NA);
  if (from.unit->quantity == Quantity::Temperature) {
    // The canonical names: fah is F, cel is C, kel is K.
    const std::string_view a = from.unit->names[0], b = to.unit->names[0];
    if (a == b && from.multiplier == to.multiplier) return util::number_cell(number);
    return util::number_cell(from_kelvin(b, to_kelvin(a, number * from.multiplier)) / to.multiplier);
  }
  return util::number_cell(from.multiplier * (number * from.unit->factor) / (to.multiplier * to.unit->factor));
}

}  // namespace tabulex_functions::engineering
