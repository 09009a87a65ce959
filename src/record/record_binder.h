#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vex {

class cDataRecord;

// What one record stores for one data version, in stored order: the field
// table (N entries of count x width bytes), the string table (M strings) and
// the parts written after them (lists, nested records, end markers). A record's
// `visit` fills it; every reader, writer and copier walks it.
struct cFieldEntry {
  std::string_view name;
  void* data;
  int count;
  int width;  // 1, 2, 4 (signed little-endian integers) or 8 (double)
};

struct cStringEntry {
  std::string_view name;
  std::string* first;
  int count;  // consecutive strings; each counts as one entry of M
};

// Type-erased access to a std::vector of records.
struct cRecordListOps {
  std::size_t (*size)(const void* list);
  void (*resize)(void* list, std::size_t n);
  void (*reserve)(void* list, std::size_t n);
  cDataRecord& (*at)(void* list, std::size_t index);
};

template <class T>
inline constexpr cRecordListOps kRecordListOps = {
    [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); },
    [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->resize(n); },
    [](void* l, std::size_t n) { static_cast<std::vector<T>*>(l)->reserve(n); },
    [](void* l, std::size_t i) -> cDataRecord& { return (*static_cast<std::vector<T>*>(l))[i]; }};

// The value at `index` of an array of 1-, 2- or 4-byte integers.
inline std::int32_t LoadInt(const void* data, int width, std::size_t index) {
  switch (width) {
    case 1:
      return static_cast<const std::int8_t*>(data)[index];
    case 2:
      return static_cast<const std::int16_t*>(data)[index];
    default:
      return static_cast<const std::int32_t*>(data)[index];
  }
}

inline void StoreInt(void* data, int width, std::size_t index, std::int32_t v) {
  switch (width) {
    case 1:
      static_cast<std::int8_t*>(data)[index] = static_cast<std::int8_t>(v);
      break;
    case 2:
      static_cast<std::int16_t*>(data)[index] = static_cast<std::int16_t>(v);
      break;
    default:
      static_cast<std::int32_t*>(data)[index] = v;
      break;
  }
}

// Type-erased access to a list of integers (std::vector or cSmallList).
struct cIntListOps {
  std::size_t (*size)(const void* list);
  void (*resize)(void* list, std::size_t n);  // new values are 0
  void* (*data)(void* list);
};

template <class L>
inline constexpr cIntListOps kIntListOps = {
    [](const void* l) { return static_cast<const L*>(l)->size(); },
    [](void* l, std::size_t n) { static_cast<L*>(l)->resize(n); },
    [](void* l) -> void* { return static_cast<L*>(l)->data(); }};

// Type-erased access to an optional record (std::optional or cBox).
struct cOptionalRecordOps {
  bool (*has)(const void* slot);
  void (*emplace)(void* slot);  // a fresh record with its initial values
  void (*reset)(void* slot);
  cDataRecord& (*get)(void* slot);
};

template <class Holder>
inline constexpr cOptionalRecordOps kOptionalRecordOps = {
    [](const void* s) { return static_cast<const Holder*>(s)->has_value(); },
    [](void* s) { static_cast<Holder*>(s)->emplace(); },
    [](void* s) { static_cast<Holder*>(s)->reset(); },
    [](void* s) -> cDataRecord& { return **static_cast<Holder*>(s); }};

enum class TailKind {
  RecordList,      // int32 count, then each record
  ReservedList,    // int32 count, then per record an int32 0 and the record
  IntList,         // int32 count, then count values of `width` bytes; count <= 0 keeps the list
  StringList,      // int32 count, then count strings
  Record,          // one nested record in full
  OptionalRecord,  // int32 flag 0 or 1, then the record when 1
  Int,             // one raw value of `width` bytes
  EndMarker,       // one int32 constant
};

struct cTailEntry {
  std::string_view name;
  TailKind kind;
  void* data = nullptr;  // the list, record or value
  int width = 4;         // IntList and Int
  const cRecordListOps* ops = nullptr;
  std::int32_t marker = 0;
  const cOptionalRecordOps* optional = nullptr;
  // RecordList: non-empty lists bound with the same limit and element type may
  // nest at most this deep (0: no limit of their own).
  int maxNesting = 0;
  // EndMarker: a different value makes the file Corrupt (else it is only skipped).
  bool markerChecked = true;
  const cIntListOps* ints = nullptr;  // IntList
};

// The visitor a record's `visit` is called with. Each call appends one entry;
// the order of calls is the stored order (fields, strings and tail parts are
// kept in three separate tables, as they are stored).
class cBinder {
 public:
  // Every read, write and load step binds each record it meets: room for a
  // typical record up front spares the repeated growth.
  cBinder() {
    fields.reserve(24);
    tail.reserve(8);
  }

  // Field table. Arrays bind as one entry of `count` values.
  void Int8(std::string_view name, std::int8_t& v) { Field(name, &v, 1, 1); }
  void Int16(std::string_view name, std::int16_t& v) { Field(name, &v, 1, 2); }
  void Int32(std::string_view name, std::int32_t& v) { Field(name, &v, 1, 4); }
  void Double(std::string_view name, double& v) { Field(name, &v, 1, 8); }
  template <std::size_t N>
  void Int8(std::string_view name, std::array<std::int8_t, N>& a) {
    Field(name, a.data(), N, 1);
  }
  template <std::size_t N>
  void Int16(std::string_view name, std::array<std::int16_t, N>& a) {
    Field(name, a.data(), N, 2);
  }
  template <std::size_t N>
  void Int32(std::string_view name, std::array<std::int32_t, N>& a) {
    Field(name, a.data(), N, 4);
  }
  template <std::size_t N>
  void Double(std::string_view name, std::array<double, N>& a) {
    Field(name, a.data(), N, 8);
  }

  // String table.
  void String(std::string_view name, std::string& s) { strings.push_back({name, &s, 1}); }
  template <std::size_t N>
  void Strings(std::string_view name, std::array<std::string, N>& a) {
    strings.push_back({name, a.data(), static_cast<int>(N)});
  }

  // Parts stored after the string table, in call order.
  template <class T>
  void List(std::string_view name, std::vector<T>& list) {
    tail.push_back({name, TailKind::RecordList, &list, 4, &kRecordListOps<T>, 0});
  }
  // A list whose non-empty instances nest inside each other at most `maxNesting`
  // deep (counting this one); deeper makes the file Corrupt.
  template <class T>
  void List(std::string_view name, std::vector<T>& list, int maxNesting) {
    tail.push_back(
        {name, TailKind::RecordList, &list, 4, &kRecordListOps<T>, 0, nullptr, maxNesting});
  }
  template <class T>
  void ReservedList(std::string_view name, std::vector<T>& list) {
    tail.push_back({name, TailKind::ReservedList, &list, 4, &kRecordListOps<T>, 0});
  }
  // `l` is a std::vector or a cSmallList of the named width.
  template <class L>
  void Int8List(std::string_view name, L& l) {
    IntList<std::int8_t>(name, l);
  }
  template <class L>
  void Int16List(std::string_view name, L& l) {
    IntList<std::int16_t>(name, l);
  }
  template <class L>
  void Int32List(std::string_view name, L& l) {
    IntList<std::int32_t>(name, l);
  }
  void StringList(std::string_view name, std::vector<std::string>& l) {
    tail.push_back({name, TailKind::StringList, &l, 4, nullptr, 0});
  }
  void Record(std::string_view name, cDataRecord& record) {
    tail.push_back({name, TailKind::Record, &record, 4, nullptr, 0});
  }
  // A record present or absent, stored as a 0/1 flag and, when 1, the record.
  template <class Holder>
  void Optional(std::string_view name, Holder& record) {
    tail.push_back(
        {name, TailKind::OptionalRecord, &record, 4, nullptr, 0, &kOptionalRecordOps<Holder>, 0});
  }
  void TailInt8(std::string_view name, std::int8_t& v) { TailInt(name, &v, 1); }
  void TailInt16(std::string_view name, std::int16_t& v) { TailInt(name, &v, 2); }
  void TailInt32(std::string_view name, std::int32_t& v) { TailInt(name, &v, 4); }
  // Written as `value`; when `checked`, a read that finds another value fails.
  void EndMarker(std::string_view name, std::int32_t value, bool checked = true) {
    tail.push_back({name, TailKind::EndMarker, nullptr, 4, nullptr, value, nullptr, 0, checked});
  }
  // The record has no N/M part at all (a file that is only a list).
  void NoRecordPart() { recordPart = false; }
  // While a file is read: the N it stores for this record, so a layout that
  // old files wrote in more than one way can follow the file. -1 when writing,
  // copying or converting; the record then binds its usual layout.
  int StoredFieldCount() {
    asksStoredFieldCount = true;
    return storedFieldCount;
  }

  // Empties the tables but keeps their room, for binding again.
  void Clear() {
    fields.clear();
    strings.clear();
    tail.clear();
    recordPart = true;
    asksStoredFieldCount = false;
  }

  int StringEntryCount() const {
    int m = 0;
    for (const cStringEntry& s : strings)
      m += s.count;
    return m;
  }

  std::vector<cFieldEntry> fields;
  std::vector<cStringEntry> strings;
  std::vector<cTailEntry> tail;
  bool recordPart = true;
  int storedFieldCount = -1;
  bool asksStoredFieldCount = false;

 private:
  void Field(std::string_view name, void* data, std::size_t count, int width) {
    fields.push_back({name, data, static_cast<int>(count), width});
  }
  template <class T, class L>
  void IntList(std::string_view name, L& list) {
    static_assert(std::is_same_v<typename L::value_type, T>);
    cTailEntry e{name, TailKind::IntList, &list, sizeof(T)};
    e.ints = &kIntListOps<L>;
    tail.push_back(e);
  }
  void TailInt(std::string_view name, void* value, int width) {
    tail.push_back({name, TailKind::Int, value, width, nullptr, 0});
  }
};

}  // namespace vex
