#pragma once
// One value of the saved state: a boolean, a number or a text, written to the save files as
// "true"/"false", the shortest decimal that reads back to the same number, or the text itself.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace wh {

class Value {
 public:
  Value() : v_(false) {}
  Value(bool b) : v_(b) {}
  Value(int n) : v_(double(n)) {}
  Value(double n) : v_(n) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}

  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }

  // True only for the boolean true (a text "true" read from a file is turned into a boolean).
  bool truthy() const { return isBool() && std::get<bool>(v_); }
  // The number, or a text that reads as a number (settings come back from their file as
  // texts); 0 otherwise.
  double number() const;
  // number() without its fraction, clamped into int's range.
  int integer() const;
  // The value as its save-file line.
  std::string text() const;

  bool operator==(const Value& o) const { return v_ == o.v_; }
  bool operator==(bool b) const { return isBool() && std::get<bool>(v_) == b; }
  bool operator==(int n) const { return isNumber() && std::get<double>(v_) == n; }
  bool operator==(double n) const { return isNumber() && std::get<double>(v_) == n; }
  bool operator==(std::string_view s) const { return isText() && std::get<std::string>(v_) == s; }
  bool operator==(const char* s) const { return *this == std::string_view(s); }

 private:
  std::variant<bool, double, std::string> v_;
};

// Shortest decimal text that reads back to the same number: "0.7", "21", "600000".
std::string formatNumber(double n);
// A whole decimal number (optionally signed, with a fraction); nothing for anything else.
std::optional<double> parseNumber(std::string_view s);

}  // namespace wh
