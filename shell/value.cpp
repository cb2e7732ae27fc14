#include "shell/value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace wh {

std::string formatNumber(double n) {
  if (!std::isfinite(n)) return "0";
  if (n == 0) return "0";  // never "-0"
  // Room for every double in fixed notation: up to 309 digits before the point (1e308) or
  // 324 places after it (the smallest subnormal), a sign and the point.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

std::optional<double> parseNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  // Only plain decimals: from_chars also takes "inf", "nan" and exponents, which no save file
  // ever holds.
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  bool digits = false, dot = false;
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] >= '0' && s[k] <= '9') digits = true;
    else if (s[k] == '.' && !dot) dot = true;
    else return std::nullopt;
  }
  if (!digits) return std::nullopt;
  if (s[0] == '+') s.remove_prefix(1);
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

int Value::integer() const {
  // A number read from a file may be far outside int: clamp it rather than convert blindly.
  const double n = number();
  if (std::isnan(n)) return 0;
  if (n <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (n >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(n);
}

double Value::number() const {
  if (isNumber()) return std::get<double>(v_);
  if (isText()) return parseNumber(std::get<std::string>(v_)).value_or(0);
  return 0;
}

std::string Value::text() const {
  if (isBool()) return std::get<bool>(v_) ? "true" : "false";
  if (isNumber()) return formatNumber(std::get<double>(v_));
  return std::get<std::string>(v_);
}

}  // namespace wh
