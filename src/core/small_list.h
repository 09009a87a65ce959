/*
 * Stores elements in an inline array until more than N are needed, then moves them to one heap
 * block; data() picks whichever is active, and element access goes through it. A heap block exists
 * exactly while capacity exceeds N, and clear() or shrinking keeps it for reuse. Growth replaces
 * the block, so pointers, references and iterators into the list become invalid. Elements are
 * moved as raw bytes, which is why T must be trivially copyable.
 */
#pragma once
// A list of plain values that keeps up to N of them inside itself. Palette
// entries and commands carry a few flags or parameters each, and a stage holds
// hundreds of thousands of them: one heap block apiece made loading a large
// stage allocation-bound. Reads like std::vector.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

namespace vex {

template <class T, std::size_t N>
class cSmallList {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  cSmallList() = default;
  cSmallList(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
  cSmallList(const std::vector<T>& values) { assign(values.data(), values.data() + values.size()); }
  cSmallList(const cSmallList& other) { assign(other.begin(), other.end()); }
  cSmallList(cSmallList&& other) noexcept { TakeFrom(other); }
  cSmallList& operator=(const cSmallList& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  cSmallList& operator=(cSmallList&& other) noexcept {
    if (this != &other) TakeFrom(other);
    return *this;
  }
  cSmallList& operator=(std::initializer_list<T> values) {
    assign(values.begin(), values.end());
    return *this;
  }
  ~cSmallList() = default;

  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }
  T* data() { return heap ? heap.get() : local.data(); }
  const T* data() const { return heap ? heap.get() : local.data(); }
  T* begin() { return data(); }
  T* end() { return data() + count; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + count; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }

  void reserve(std::size_t n) {
    if (n <= capacity) return;
    // The new block starts uninitialised; only the first count elements are copied, and the rest
    // hold nothing meaningful until written.
    auto grown = std::make_unique_for_overwrite<T[]>(n);
    if (count != 0) std::memcpy(grown.get(), data(), std::size_t{count} * sizeof(T));
    heap = std::move(grown);
    capacity = static_cast<std::uint32_t>(n);
  }
  void resize(std::size_t n, T value = T()) {
    // Doubling keeps repeated growth cheap, while a larger request is met exactly: from capacity
    // 4, n = 5 gives 8 and n = 20 gives 20.
    if (n > capacity) reserve(std::max<std::size_t>(n, std::size_t{capacity} * 2));
    if (n > count) std::fill(data() + count, data() + n, value);
    count = static_cast<std::uint32_t>(n);
  }
  void clear() { count = 0; }
  void assign(std::size_t n, T value) {
    count = 0;
    resize(n, value);
  }
  void assign(const T* first, const T* last) {
    const auto n = static_cast<std::size_t>(last - first);
    if (n > capacity) {
      auto grown = std::make_unique_for_overwrite<T[]>(n);
      std::memcpy(grown.get(), first, n * sizeof(T));
      heap = std::move(grown);
      capacity = static_cast<std::uint32_t>(n);
    } else if (n != 0) {
      // memmove rather than memcpy, because the source may be a range of this same list.
      std::memmove(data(), first, n * sizeof(T));
    }
    count = static_cast<std::uint32_t>(n);
  }
  // Taking value by copy keeps it valid through the reallocation, even when the caller passes an
  // element of this list.
  void push_back(T value) {
    if (count == capacity) reserve(std::size_t{capacity} * 2);
    data()[count++] = value;
  }

  friend bool operator==(const cSmallList& a, const cSmallList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const cSmallList& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // Leaves other empty and back on its inline storage. A heap block changes owner without its
  // elements being touched, while inline elements must be copied; their count is then at most N,
  // so they fit here.
  void TakeFrom(cSmallList& other) {
    if (other.heap) {
      heap = std::move(other.heap);
      capacity = other.capacity;
      count = other.count;
    } else {
      // If the old block stayed, data() would keep reading it instead of local.
      heap.reset();
      capacity = N;
      count = other.count;
      std::memcpy(local.data(), other.local.data(), std::size_t{count} * sizeof(T));
    }
    other.capacity = N;
    other.count = 0;
  }

  std::array<T, N> local{};
  std::unique_ptr<T[]> heap;
  // Stored counts are int32, so 32 bits hold any list a file can make.
  std::uint32_t count = 0;
  std::uint32_t capacity = N;
};

}  // namespace vex
