#pragma once
// The one value type: the item of every keyed collection and the value of
// every object property. A kind never changes silently.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace plat {

// Fixed-point signed 64-bit amount with four decimals.
struct Currency {
  std::int64_t raw = 0;  // value × 10 000
  static constexpr std::int64_t kScale = 10000;
  static Currency fromRaw(std::int64_t r) { return Currency{r}; }
  static Currency fromUnits(std::int64_t units);  // raises 6 on overflow
  std::int64_t units() const { return raw / kScale; }  // toward zero
  auto operator<=>(const Currency&) const = default;
  Currency operator-() const;
};
Currency operator+(Currency a, Currency b);  // raise 6 on overflow
Currency operator-(Currency a, Currency b);
// Multiplies by an integer, raising 6 on overflow.
Currency operator*(Currency a, std::int64_t k);

// A point in time as the Windows toolkit's Date: days since 30/12/1899, the fraction
// being the time of day.
struct Date {
  double serial = 0;
  auto operator<=>(const Date&) const = default;
};
// Raises 5 for a day that does not exist (month 1–12, day within the month).
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
Date Now();
Date Today();
bool isValidDate(int year, int month, int day);
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);

// Base of every object a value or collection can hold by reference.
class Object {
 public:
  virtual ~Object() = default;
};
using ObjectRef = std::shared_ptr<Object>;

enum class VarType { Empty, Null, String, Integer, Long, Currency, Double, Boolean, Date, Object };

struct NullValue {
  bool operator==(const NullValue&) const = default;
};
inline constexpr NullValue Null{};

class Variant {
 public:
  Variant() = default;
  Variant(NullValue) : v_(NullValue{}) {}
  Variant(const char* s) : v_(std::string(s)) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(std::string_view s) : v_(std::string(s)) {}
  Variant(std::int16_t i) : v_(i) {}
  Variant(std::int32_t l) : v_(l) {}
  Variant(long) = delete;            // say which width is meant
  Variant(long long) = delete;
  Variant(unsigned) = delete;
  Variant(Currency c) : v_(c) {}
  Variant(double d) : v_(d) {}
  Variant(bool b) : v_(b) {}
  Variant(Date d) : v_(d) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Variant(std::shared_ptr<T> o) : v_(ObjectRef(std::move(o))) {}

  VarType type() const { return static_cast<VarType>(v_.index()); }
  bool isEmpty() const { return type() == VarType::Empty; }
  bool isNull() const { return type() == VarType::Null; }
  bool isObject() const { return type() == VarType::Object; }
  // Numeric kinds (Integer, Long, Currency, Double).
  bool isNumber() const;

  // The held value of exactly this kind; raise 13 otherwise.
  const std::string& str() const;
  std::int16_t integer() const;
  std::int32_t lng() const;
  Currency cur() const;
  double dbl() const;
  bool boo() const;
  Date date() const;
  // The held object (raise 91 when it is not an object or is nothing).
  ObjectRef object() const;
  // The held object as T: raise 13 when it is another class.
  template <class T>
  std::shared_ptr<T> as() const {
    auto p = std::dynamic_pointer_cast<T>(object());
    if (!p) throwTypeMismatch();
    return p;
  }

  // Same kind and same value (objects: same object).
  bool operator==(const Variant& o) const { return v_ == o.v_; }

 private:
  [[noreturn]] static void throwTypeMismatch();
  std::variant<std::monostate, NullValue, std::string, std::int16_t, std::int32_t, Currency,
               double, bool, Date, ObjectRef>
      v_;
};

const char* typeName(VarType t);  // "Empty", "String", "Integer", …
// The kind's number in the OLE Automation numbering the Windows toolkit's messages
// show (Empty 0, Null 1, Integer 2, Long 3, Double 5, Currency 6, Date 7,
// String 8, Object 9, Boolean 11): not the order of VarType.
int oleTypeNumber(VarType t);

// The Windows toolkit's standard conversions, under the system's fixed regional
// settings (decimal ",", thousands ".", dates DD/MM/YYYY). Empty converts to
// "" or 0; Null raises 94; a text that is no number raises 13; out of range 6.
std::string CStr(const Variant& v);
std::int16_t CInt(const Variant& v);   // halves to even
std::int32_t CLng(const Variant& v);   // halves to even
Currency CCur(const Variant& v);       // halves to even at the 4th decimal
double CDbl(const Variant& v);
bool CBool(const Variant& v);
Date CDate(const Variant& v);
bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);
// Reads a leading number with "." as decimal point, stopping at the first
// character that does not belong to it; "" gives 0.
double Val(const std::string& s);

// Currency text forms without passing through a double.
// Parses "[-]digits[.digits]" with the given decimal mark, no grouping;
// raise 13 when it is not such a number, 6 when out of range. More than four
// decimals round half away from zero.
Currency parseCurrency(const std::string& s, char decimalMark = '.');
// "-1234.5": up to four decimals, trailing zeros dropped, no grouping.
std::string formatCurrency(Currency c, char decimalMark = '.');

// Regional settings, fixed as the system's users had them.
namespace regional {
constexpr char kDecimal = ',';
constexpr char kThousands = '.';
}  // namespace regional

}  // namespace plat
