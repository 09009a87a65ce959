/*
 * Binds a record class once per stored field count and reuses that binding for other records of
 * the class by shifting its addresses. Get picks between a private binding, for layouts that
 * follow values, and the shared one from Find. Debug builds also bind the record afresh and abort
 * if the two differ.
 */
#include "record/layout_cache.h"

#include <cstdio>
#include <cstdlib>

namespace vex {

namespace {

std::intptr_t AddressOf(const cDataRecord& record) {
  return reinterpret_cast<std::intptr_t>(&record);
}

cBinder BindWith(const cDataRecord& record, int version, int storedFieldCount) {
  cBinder b;
  // The count must be set first, since visit may ask for it while binding.
  b.storedFieldCount = storedFieldCount;
  const_cast<cDataRecord&>(record).BindFields(b, version);
  return b;
}

#ifndef NDEBUG
// A class whose binding secretly follows its values would be read with another
// record's layout; every debug build checks the shared binding against a fresh one.
bool SameBinding(const cPlacedBinding& placed, const cBinder& fresh) {
  const cBinder& b = placed.Binder();
  if (b.fields.size() != fresh.fields.size() || b.strings.size() != fresh.strings.size() ||
      b.tail.size() != fresh.tail.size() || b.recordPart != fresh.recordPart)
    return false;
  for (std::size_t i = 0; i < b.fields.size(); ++i) {
    const cFieldEntry& x = b.fields[i];
    const cFieldEntry& y = fresh.fields[i];
    if (placed.At(x.data) != y.data || x.count != y.count || x.width != y.width) return false;
  }
  for (std::size_t i = 0; i < b.strings.size(); ++i)
    if (placed.At(b.strings[i].first) != fresh.strings[i].first ||
        b.strings[i].count != fresh.strings[i].count)
      return false;
  for (std::size_t i = 0; i < b.tail.size(); ++i) {
    const cTailEntry& x = b.tail[i];
    const cTailEntry& y = fresh.tail[i];
    if (x.kind != y.kind || placed.At(x.data) != y.data || x.width != y.width ||
        x.marker != y.marker || x.ops != y.ops || x.optional != y.optional)
      return false;
  }
  return true;
}
#endif

}  // namespace

const cLayoutCache::cEntry& cLayoutCache::Find(const cDataRecord& record, int storedFieldCount) {
  const std::type_info* type = &typeid(record);
  // Lists hold records of one class, so the last class asked for is the likely one.
  if (last < entries.size() && entries[last].type == type &&
      entries[last].storedFieldCount == storedFieldCount)
    return entries[last];
  // last is also the loop index: after a miss it equals the old size, which is the slot push_back
  // fills.
  for (last = 0; last < entries.size(); ++last)
    if (entries[last].type == type && entries[last].storedFieldCount == storedFieldCount)
      return entries[last];
  // The binder lives on the heap, so bindings handed out keep pointing at it when entries grows.
  entries.push_back({type, storedFieldCount, AddressOf(record),
                     std::make_unique<cBinder>(BindWith(record, version, storedFieldCount))});
  return entries.back();
}

cPlacedBinding cLayoutCache::Get(const cDataRecord& record, int storedFieldCount) {
  if (record.LayoutFollowsValues()) {
    ownBindings.push_back(std::make_unique<cBinder>(BindWith(record, version, storedFieldCount)));
    return cPlacedBinding(*ownBindings.back(), 0);
  }
  const cEntry& e = Find(record, storedFieldCount);
  // With the origin at 1000 and this record at 5000 the shift is 4000, so a field bound at 1016 is
  // found at 5016. The origin is only subtracted, so its record may be gone.
  const cPlacedBinding placed(*e.binder, AddressOf(record) - e.origin);
#ifndef NDEBUG
  fresh.Clear();
  // Clear leaves storedFieldCount alone, so it is set anew.
  fresh.storedFieldCount = storedFieldCount;
  const_cast<cDataRecord&>(record).BindFields(fresh, version);
  if (!SameBinding(placed, fresh)) {
    std::fprintf(stderr, "the binding of %s follows its values: override LayoutFollowsValues\n",
                 e.type->name());
    std::abort();
  }
#endif
  return placed;
}

}  // namespace vex
