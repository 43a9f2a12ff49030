// The text forms of the stored numbers and dates the test file lacks
// (floating, currency, times, dates before 1899-12-30), under the C locale
// and under a Spanish one, whose decimal comma must not reach them.
#include "jet_values.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "jet_fixture.h"

namespace {

using plat::jet::detail::currencyText;
using plat::jet::detail::dateText;
using plat::jet::detail::floatingText;

class JetValores : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(locale_.ok()) << "the locale " << GetParam() << " is not installed (tools/install-deps makes it)";
    if (*GetParam()) {
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  }
  jet_test::LocaleDelProceso locale_{GetParam()};
};

TEST_P(JetValores, FloatingNumbersReadBackAsStored) {
  const std::vector<std::pair<double, const char*>> dobles{
      {1.5, "1.5"},     {-2.25, "-2.25"}, {0.1, "0.1"},     {1234567.125, "1234567.125"},
      {1e20, "1e+20"},  {5e-05, "5e-05"}, {0.0, "0"},       {1.0 / 3.0, "0.3333333333333333"}};
  for (const auto& [v, texto] : dobles) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(floatingText(v), std::optional<std::string>(texto));
  }
  // A single keeps its own shortest form, not the double's widened digits.
  const std::vector<std::pair<float, const char*>> simples{{0.1f, "0.1"}, {-3.75f, "-3.75"}, {16777216.0f, "16777216"}};
  for (const auto& [v, texto] : simples) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(floatingText(v), std::optional<std::string>(texto));
  }
  EXPECT_EQ(floatingText(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(floatingText(std::numeric_limits<float>::infinity()), std::nullopt);
}

TEST_P(JetValores, CurrencyIsExact) {
  const std::vector<std::pair<std::int64_t, const char*>> casos{
      {125000, "12.5"},
      {-30000, "-3"},
      {1, "0.0001"},
      {0, "0"},
      {123456789012345678, "12345678901234.5678"},
      {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"}};
  for (const auto& [raw, texto] : casos) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(currencyText(raw), texto);
  }
}

TEST_P(JetValores, DatesAndTimesInOneForm) {
  const std::vector<std::pair<double, const char*>> casos{
      {0.0, "1899-12-30"},
      {36526.0, "2000-01-01"},
      {37622.75, "2003-01-01 18:00:00"},
      // A time alone is a time of Jet's day 0.
      {0.5, "1899-12-30 12:00:00"},
      // Before day 0 the fraction still counts forward from midnight.
      {-1.25, "1899-12-29 06:00:00"},
      {-36522.0, "1800-01-01"},
      // Rounded to the second, into the next day when it comes to midnight.
      {37622.0 + 1.0 / 86400 + 0.4 / 86400, "2003-01-01 00:00:01"},
      {37622.0 + 86399.6 / 86400, "2003-01-02"},
      {2958465.0, "9999-12-31"},
      {-657434.0, "0100-01-01"}};
  for (const auto& [serial, texto] : casos) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(dateText(serial), std::optional<std::string>(texto));
  }
  for (double fuera : {2958466.0, 2958465.0 + 86399.7 / 86400, -657435.0, std::nan("")}) {
    SCOPED_TRACE(fuera);
    EXPECT_EQ(dateText(fuera), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, JetValores, ::testing::Values("", "es_ES.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return *i.param ? std::string("es_ES") : std::string("C");
                         });

}  // namespace
