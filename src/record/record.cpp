/*
 * Works on records through their bindings, without knowing their classes. Clear and CopyFrom bind
 * at DATA_VERSION, so members that `visit` binds only for older versions are left as they are.
 */
#include "record/record.h"

#include <algorithm>
#include <cstring>

namespace vex {

cBinder Bind(const cDataRecord& record, int version) {
  cBinder binder;
  const_cast<cDataRecord&>(record).BindFields(binder, version);
  return binder;
}

void cDataRecord::Clear() {
  cBinder b = Bind(*this, DATA_VERSION);
  // All-zero bytes are 0 for integers and 0.0 for doubles, so one memset serves each width.
  for (const cFieldEntry& f : b.fields)
    std::memset(f.data, 0, static_cast<std::size_t>(f.count) * static_cast<std::size_t>(f.width));
  for (const cStringEntry& s : b.strings)
    for (int i = 0; i < s.count; ++i)
      s.first[i].clear();
}

void cDataRecord::CopyFrom(const cDataRecord& other) {
  if (&other == this) return;
  cBinder to = Bind(*this, DATA_VERSION);
  cBinder from = Bind(other, DATA_VERSION);
  // Entries pair up by position; surplus ones on either side are left out.
  const std::size_t fields = std::min(to.fields.size(), from.fields.size());
  for (std::size_t i = 0; i < fields; ++i) {
    const cFieldEntry& t = to.fields[i];
    const cFieldEntry& f = from.fields[i];
    if (t.width != f.width) continue;
    // With 10 elements here and 6 in `other`, 6 are copied and the last 4 keep their values.
    std::memcpy(
        t.data, f.data,
        static_cast<std::size_t>(std::min(t.count, f.count)) * static_cast<std::size_t>(t.width));
  }
  const std::size_t strings = std::min(to.strings.size(), from.strings.size());
  for (std::size_t i = 0; i < strings; ++i)
    for (int k = 0; k < std::min(to.strings[i].count, from.strings[i].count); ++k)
      to.strings[i].first[k] = from.strings[i].first[k];
}

}  // namespace vex
