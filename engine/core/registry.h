#pragma once
// Modules (scenes, pop-ups, icons) are made by name from tables compiled into the program, never
// from a path or anything read from outside.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

template <class Base, class... Args>
class ModuleRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Base>(Args...)>;

  void add(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }
  bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  // Null when no module has that name.
  std::unique_ptr<Base> create(std::string_view name, Args... args) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second(std::forward<Args>(args)...);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [n, f] : factories_) out.push_back(n);
    return out;
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace eng
