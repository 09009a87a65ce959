#pragma once
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "core/access_fault.h"

namespace vex {

namespace detail {
std::string FormatAccessFault(char kind, std::int64_t index, std::size_t count, std::size_t size);

// Stand-in returned when there is no element 0 to carry on with; reset on each
// use so a caller's writes never leak into the next fault.
template <class T>
T& ScratchElement() {
  static thread_local T scratch{};
  scratch = T{};
  return scratch;
}
}  // namespace detail

// Bounds-checked element access: a bad index is reported ("err V[i] ( count , size )"),
// the program is asked to close, and element 0 is used so the frame can finish.
template <class T>
T& CheckedAt(std::vector<T>& v, std::int64_t index) {
  if (index >= 0 && static_cast<std::uint64_t>(index) < v.size()) [[likely]]
    return v[static_cast<std::size_t>(index)];
  if (v.empty()) {
    ReportAccessFault("invalid vector<T> subscript");
    return detail::ScratchElement<T>();
  }
  ReportAccessFault(detail::FormatAccessFault('V', index, v.size(), sizeof(T)));
  return v[0];
}

template <class T>
const T& CheckedAt(const std::vector<T>& v, std::int64_t index) {
  return CheckedAt(const_cast<std::vector<T>&>(v), index);
}

// The same for linked lists; an empty list yields a zero-filled element.
template <class T>
T& CheckedAt(std::list<T>& l, std::int64_t index) {
  if (index >= 0 && static_cast<std::uint64_t>(index) < l.size()) [[likely]]
    return *std::next(l.begin(), static_cast<std::ptrdiff_t>(index));
  ReportAccessFault(detail::FormatAccessFault('L', index, l.size(), sizeof(T)));
  if (l.empty()) return detail::ScratchElement<T>();
  return l.front();
}

}  // namespace vex
