#pragma once
// Counts every heap allocation of the benchmark program, so a benchmark can
// report what its timed part allocated. Include it in one file of a program
// only: it replaces the program's operator new and delete.
#include <cstdint>
#include <cstdlib>
#include <new>

namespace vex::bench {

inline std::uint64_t allocations = 0;

}  // namespace vex::bench

// GCC takes the malloc/free pair of these replacements for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++vex::bench::allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
