#pragma once
// The text forms of Jet's stored values (see mdb/jet.h), from the stored
// bits alone: no C library number or time formatting, so no locale.
#include <cstdint>
#include <optional>
#include <string>

namespace plat::jet::detail {

// Shortest decimal reading back as the same value; nullopt for NaN or an
// infinity, which Jet never stores.
std::optional<std::string> floatingText(double value);
std::optional<std::string> floatingText(float value);
// Jet's currency: a signed 64-bit count of ten-thousandths.
std::string currencyText(std::int64_t raw);
// Jet's date: days since 1899-12-30, the fraction's magnitude the time of
// day (so -1.25 is 1899-12-29 06:00). nullopt outside years 100 to 9999.
std::optional<std::string> dateText(double serial);

}  // namespace plat::jet::detail
