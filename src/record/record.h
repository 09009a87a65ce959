#pragma once
// The record layer: every data file of a game is one record (or a record that
// is only a list) written and read through the one field table of its class.
//
// Declaring a record:
//
//   class cBootData : public cRecord<cBootData> {
//    public:
//     std::int32_t drawMode = 1;
//     std::int32_t dontAsk = 0;
//     std::string name;
//     std::vector<cOther> others;        // cOther is a record too
//     std::int32_t oldWidth = 0;         // scratch: versions <= 60 stored 4 bytes
//     double width = 0;
//
//     // The field table. Call order is stored order; version conditions live here.
//     template <class V>
//     void visit(V& v, int version) {
//       v.Int32("drawMode", drawMode);
//       v.Int32("dontAsk", dontAsk);
//       if (version <= 60) v.Int32("width", oldWidth); else v.Double("width", width);
//       v.String("name", name);
//       if (version >= 200) v.List("others", others);   // stored after the strings
//       v.Optional("extra", extra);      // std::optional<cOther>: int32 0/1, then the record
//     }
//     // Optional: upgrades and repairs after a load (ctx.version is the file's).
//     void AfterLoad(const cReadContext& ctx) override { if (ctx.version < 100) ...; }
//   };
//
// Then: LoadFile/SaveFile (record_file.h) for the game, ReadRecordFile /
// WriteRecordFile (record_io.h) for raw bytes, RecordToJson/RecordFromJson
// (record_json.h) for the converter, and one line in record_kinds.cpp to make
// the file known to vexdata.
//
// Rules the layer relies on: members are plain values (a record is copyable and
// movable); scratch members for widened fields are ordinary members; names are
// unique within a record (they are the JSON keys).
#include <cstdint>
#include <memory>
#include <string>

#include "record/record_binder.h"

namespace vex {

// The version stamped at the head of every file written; files above it are refused.
inline constexpr int DATA_VERSION = 876;

// What a read needs to know about the file being read; passed to every nested
// read and to the load-time steps.
struct cReadContext {
  int version = DATA_VERSION;  // from the file's header
  bool stripCR = true;         // remove byte 13 from strings (the game always does)
};

class cDataRecord {
 public:
  virtual ~cDataRecord() = default;

  // Fills `binder` with the layout of `version` (the record's `visit`).
  virtual void BindFields(cBinder& binder, int version) = 0;
  // A default-constructed record of the same class (loads parse into one).
  virtual std::unique_ptr<cDataRecord> NewBlank() const = 0;
  // Takes over `other`, which must be of the same class.
  virtual void TakeFrom(cDataRecord&& other) = 0;
  // Load-time steps (upgrades from older versions, repairs of references).
  // Runs after a successful raw read, nested records before their owner.
  virtual void AfterLoad(const cReadContext&) {}
  // Why a record that was read without fault still cannot be used (stored
  // values that contradict each other); empty when it can. LoadFile asks
  // before the load-time steps and refuses the file as Corrupt.
  virtual std::string CheckStored() const { return {}; }
  // The values a new entry starts from when an author adds one (palette
  // entries: their empty entry); the default-constructed record otherwise.
  virtual void ResetToTemplate() {}
  // True when what `visit` binds depends on the record's own values and not
  // only on the version: such a binding is never shared with other records.
  virtual bool LayoutFollowsValues() const { return false; }

  // Every bound field set to zero and every bound string emptied (nested parts kept).
  void Clear();
  // Copies the bound fields and strings of `other` (same class); nested parts kept.
  void CopyFrom(const cDataRecord& other);

 protected:
  cDataRecord() = default;
  cDataRecord(const cDataRecord&) = default;
  cDataRecord(cDataRecord&&) = default;
  cDataRecord& operator=(const cDataRecord&) = default;
  cDataRecord& operator=(cDataRecord&&) = default;
};

// Connects a class's `visit` to the layer.
template <class T>
class cRecord : public cDataRecord {
 public:
  void BindFields(cBinder& binder, int version) final {
    static_cast<T*>(this)->visit(binder, version);
  }
  std::unique_ptr<cDataRecord> NewBlank() const final { return std::make_unique<T>(); }
  void TakeFrom(cDataRecord&& other) final {
    static_cast<T&>(*this) = std::move(static_cast<T&>(other));
  }
};

// The binding of `record` for `version`. Binding never changes the record.
cBinder Bind(const cDataRecord& record, int version);

}  // namespace vex
