#pragma once
// A stage holds hundreds of thousands of records of a dozen classes, and a
// class's binding depends only on the version (and, for a few old layouts, on
// the stored field count). One read, write or load pass therefore binds each
// class once and moves that binding onto every record of the class.
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "record/record.h"

namespace vex {

// A binding placed on one record: the entries of `binder` hold addresses in
// the record it was taken on; At() moves them onto this one.
class cPlacedBinding {
 public:
  const cBinder& Binder() const { return *binder; }

  template <class P>
  P* At(P* bound) const {
    if (bound == nullptr) return nullptr;
    return reinterpret_cast<P*>(reinterpret_cast<std::intptr_t>(bound) + shift);
  }

 private:
  friend class cLayoutCache;
  cPlacedBinding(const cBinder& binder, std::intptr_t shift) : binder(&binder), shift(shift) {}
  const cBinder* binder;
  std::intptr_t shift;
};

class cLayoutCache {
 public:
  explicit cLayoutCache(int version) : version(version) {}

  // The binding of `record` at this cache's version. `storedFieldCount` as for
  // cBinder (-1: the usual layout). Valid while the cache lives.
  cPlacedBinding Get(const cDataRecord& record, int storedFieldCount = -1);
  int Version() const { return version; }

 private:
  struct cEntry {
    const std::type_info* type;
    int storedFieldCount;
    std::intptr_t origin;  // the address of the record the binding was taken on
    std::unique_ptr<cBinder> binder;
  };

  const cEntry& Find(const cDataRecord& record, int storedFieldCount);

  int version;
  std::vector<cEntry> entries;
  std::size_t last = 0;  // index of the entry found last
  // Records whose binding follows their values are bound anew each time; the
  // bindings stay alive until the cache goes, as the caller's references do.
  std::vector<std::unique_ptr<cBinder>> ownBindings;
#ifndef NDEBUG
  cBinder fresh;  // the binding taken anew on every Get, to check the shared one
#endif
};

}  // namespace vex
