/*
 * Turns numbers read from a row into text without consulting the locale. A float or date that has
 * no text comes back as nullopt, which RowReader in jet.cpp reports as an error naming the table.
 * dateText splits a serial into a day and whole seconds, then civilFromDays works out the calendar
 * date.
 */
#include "jet_values.h"

#include <charconv>
#include <cmath>

#include "platform/variant.h"

namespace plat::jet::detail {

namespace {

// Kept in the value's own type: 0.1f gives 0.1, where widening it to double first would give
// 0.10000000149011612.
template <class T>
std::optional<std::string> shortest(T value) {
  if (!std::isfinite(value)) return std::nullopt;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

void twoDigits(std::string& out, int v) {
  out += static_cast<char>('0' + v / 10);
  out += static_cast<char>('0' + v % 10);
}

// Proleptic Gregorian date of a day counted from 1970-01-01.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
  // Counts from 0000-03-01 instead, so a leap day ends its year and January and February belong to
  // the year before. Day 0 becomes 719468: era 4, yoe 369, doy 306, mp 10, hence 1970-01-01.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

}  // namespace

std::optional<std::string> floatingText(double value) { return shortest(value); }
std::optional<std::string> floatingText(float value) { return shortest(value); }

std::string currencyText(std::int64_t raw) { return plat::formatCurrency(plat::Currency::fromRaw(raw), '.'); }

std::optional<std::string> dateText(double serial) {
  // 0100-01-01 and 9999-12-31, the ends of Jet's calendar.
  if (!std::isfinite(serial) || serial < -657435.0 || serial >= 2958466.0) return std::nullopt;
  std::int64_t day = static_cast<std::int64_t>(std::trunc(serial));
  std::int64_t seconds = std::llround(std::fabs(serial - static_cast<double>(day)) * 86400.0);
  // Rounding can fill the day: 0.999999 gives 86400 seconds, which becomes midnight of day 1.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++day;
  }
  int y, m, d;
  civilFromDays(day - 25569, y, m, d);  // 1899-12-30 is 25569 days before 1970-01-01
  // Two edges pass the first check: 2958465.999999 rounds up into year 10000, and exactly -657435
  // is 0099-12-31.
  if (y < 100 || y > 9999) return std::nullopt;
  std::string out;
  twoDigits(out, y / 100);
  twoDigits(out, y % 100);
  out += '-';
  twoDigits(out, m);
  out += '-';
  twoDigits(out, d);
  if (seconds != 0) {
    out += ' ';
    twoDigits(out, static_cast<int>(seconds / 3600));
    out += ':';
    twoDigits(out, static_cast<int>(seconds / 60 % 60));
    out += ':';
    twoDigits(out, static_cast<int>(seconds % 60));
  }
  return out;
}

}  // namespace plat::jet::detail
