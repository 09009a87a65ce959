#pragma once
// An optional value kept on the heap and copied deeply: for large parts that
// most records leave out, so that the records themselves stay small. Reads
// like std::optional.
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace vex {

template <class T>
class cBox {
 public:
  cBox() = default;
  cBox(const cBox& other) : value(other.value ? std::make_unique<T>(*other.value) : nullptr) {}
  cBox(cBox&&) noexcept = default;
  cBox& operator=(const cBox& other) {
    if (!other.value)
      value.reset();
    else if (value)
      *value = *other.value;  // keeps the allocation
    else
      value = std::make_unique<T>(*other.value);
    return *this;
  }
  cBox& operator=(cBox&&) noexcept = default;
  ~cBox() = default;

  template <class U>
  requires(!std::same_as<std::remove_cvref_t<U>, cBox> && std::constructible_from<T, U&&>) cBox&
  operator=(U&& v) {
    value = std::make_unique<T>(std::forward<U>(v));
    return *this;
  }

  bool has_value() const { return value != nullptr; }
  explicit operator bool() const { return value != nullptr; }
  T& emplace() {
    value = std::make_unique<T>();
    return *value;
  }
  void reset() { value.reset(); }

  T& operator*() { return *value; }
  const T& operator*() const { return *value; }
  T* operator->() { return value.get(); }
  const T* operator->() const { return value.get(); }

 private:
  std::unique_ptr<T> value;
};

}  // namespace vex
