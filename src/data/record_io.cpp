/*
 * Reads and writes records as bytes, guided by the entries that Bind lists for a given version.
 * ReadRecordFile takes the version header, then ReadAt reads fields, strings and tail entries,
 * calling itself through ReadTail and ReadRecordList for nested records. WriteRecord walks the
 * same entries in the same order, so a layout change on one side needs its match on the other. A
 * failed read returns false up the whole chain while the reader keeps the reason and offset.
 * RunLoadSteps is a separate pass for after a complete read.
 */
#include "data/record_io.h"

#include <algorithm>
#include <string>

#include "shell/report_log.h"

namespace vex {

namespace {

// The stored length includes the final NUL: "AB" is the length 3 and then three bytes. The text is
// cut at its first NUL, and `out` changes only on success.
bool ReadString(cByteReader& r, std::string& out, bool stripCR) {
  // Taken before the length is read, so that a bad length is reported at its own position.
  const std::size_t at = r.Offset();
  std::int32_t length = 0;
  if (!r.Int32(length, "string length")) return false;
  if (length < 0) return r.FailAt(at, FormatText("negative string length %d", length));
  // The empty string is the length 1 alone: no bytes follow it.
  if (length <= 1) {
    out.clear();
    return true;
  }
  // Checked before the buffer is allocated, so a corrupt length cannot ask for a huge one.
  if (static_cast<std::size_t>(length) > r.Left())
    return r.FailAt(at,
                    FormatText("string length %d is beyond the %zu bytes left", length, r.Left()));
  std::string text(static_cast<std::size_t>(length), '\0');
  if (!r.Bytes(text.data(), text.size(), "string")) return false;
  if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  if (stripCR) std::erase(text, '\r');
  out = std::move(text);
  return true;
}

// Mirrors ReadString: the empty string is the length 1 with no bytes after it, and "AB" is 3, the
// two letters and a NUL. Text after an embedded NUL is not written, since the reader would cut it
// anyway.
void WriteString(cByteWriter& w, const std::string& s) {
  std::string_view text(s);
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  w.Int32(static_cast<std::int32_t>(text.size() + 1));
  if (text.empty()) return;
  w.Raw(text);
  w.Int8(0);
}

// `index` counts elements, not bytes, and `width` must match the real type behind `data`.
// Narrowing keeps the low bits: 300 stored at width 1 becomes 44.
void StoreInt(void* data, int width, std::size_t index, std::int32_t v) {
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

// The counterpart of StoreInt. Narrow values are sign-extended, so the byte 0xFF comes back as -1.
std::int32_t LoadInt(const void* data, int width, std::size_t index) {
  switch (width) {
    case 1:
      return static_cast<const std::int8_t*>(data)[index];
    case 2:
      return static_cast<const std::int16_t*>(data)[index];
    default:
      return static_cast<const std::int32_t*>(data)[index];
  }
}

// The type T sets both the width read from the file and the element type. The caller must have
// checked `count` against the bytes left, as the vector is allocated at full size first. `list` is
// replaced only when all values were read.
template <class T>
bool ReadIntVector(cByteReader& r, std::vector<T>& list, std::int32_t count) {
  std::vector<T> values(static_cast<std::size_t>(count));
  for (T& v : values) {
    std::int32_t x = 0;
    if (!r.Int(sizeof(T), x, "list value")) return false;
    v = static_cast<T>(x);
  }
  list = std::move(values);
  return true;
}

bool ReadCount(cByteReader& r, std::int32_t& count, std::size_t minElementSize,
               std::string_view name) {
  const std::size_t at = r.Offset();
  if (!r.Int32(count, "list count")) return false;
  if (count < 0)
    return r.FailAt(at, FormatText("negative count %d in list %.*s", count,
                                   static_cast<int>(name.size()), name.data()));
  // Dividing the bytes left avoids the overflow that multiplying the count could cause. With 399
  // bytes left and elements of at least 4, up to 99 pass and 100 fails. `minElementSize` must not
  // be 0.
  if (static_cast<std::size_t>(count) > r.Left() / minElementSize)
    return r.FailAt(at, FormatText("count %d in list %.*s is beyond the %zu bytes left", count,
                                   static_cast<int>(name.size()), name.data(), r.Left()));
  return true;
}

// What a read carries down the nesting of one file.
struct cReadState {
  // A reference, so the context must outlive the read.
  const cReadContext& ctx;
  std::vector<const cRecordListOps*> openLimitedLists;  // non-empty lists with a nesting limit
};

// Declared ahead because ReadAt and the two functions below call each other.
bool ReadAt(cByteReader& r, cDataRecord& record, cReadState& st, int depth);

bool ReadRecordList(cByteReader& r, const cTailEntry& e, cReadState& st, int depth) {
  const bool reserved = e.kind == TailKind::ReservedList;
  const std::size_t at = r.Offset();
  std::int32_t count = 0;
  // Every element takes at least one byte (four more with a reserved slot), so
  // a count is checked against the bytes left before anything is allocated.
  if (!ReadCount(r, count, reserved ? 5 : 1, e.name)) return false;
  // Empty lists are left out, so the innermost record may still hold an empty list of the limited
  // kind.
  const bool limited = e.maxNesting > 0 && count > 0;
  if (limited) {
    // Lists are told apart by their ops pointer. With a limit of 2, two open lists of the same ops
    // make a third non-empty one fail.
    const auto open = std::count(st.openLimitedLists.begin(), st.openLimitedLists.end(), e.ops);
    if (open >= e.maxNesting)
      return r.FailAt(at, FormatText("list %.*s nested deeper than %d",
                                     static_cast<int>(e.name.size()), e.name.data(), e.maxNesting));
    st.openLimitedLists.push_back(e.ops);
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // Elements already in the list are read over in place, and new ones are added one at a time,
    // so memory grows only as far as the data really goes.
    if (index >= e.ops->size(e.data)) e.ops->resize(e.data, index + 1);
    if (reserved) {
      // The slot value is read to move past it and then dropped.
      std::int32_t slot = 0;
      if (!r.Int32(slot, "reserved slot")) return false;
    }
    if (!ReadAt(r, e.ops->at(e.data, index), st, depth + 1)) return false;
  }
  // The failure returns above skip this pop, which does no harm because a failure ends the whole
  // read and its state.
  if (limited) st.openLimitedLists.pop_back();
  // Cuts off surplus elements the list had before: with five present and a count of 2, two remain.
  // A count of 0 empties it.
  e.ops->resize(e.data, static_cast<std::size_t>(count));
  return true;
}

bool ReadTail(cByteReader& r, const cTailEntry& e, cReadState& st, int depth) {
  const cReadContext& ctx = st.ctx;
  switch (e.kind) {
    case TailKind::RecordList:
    case TailKind::ReservedList:
      return ReadRecordList(r, e, st, depth);
    case TailKind::IntList: {
      const std::size_t at = r.Offset();
      std::int32_t count = 0;
      if (!r.Int32(count, "list count")) return false;
      if (count <= 0) return true;  // an empty or negative count keeps the list as it is
      // The count is positive here, so the cast cannot wrap.
      if (static_cast<std::size_t>(count) > r.Left() / static_cast<std::size_t>(e.width))
        return r.FailAt(at, FormatText("count %d in list %.*s is beyond the %zu bytes left", count,
                                       static_cast<int>(e.name.size()), e.name.data(), r.Left()));
      // `data` is untyped, so the bound vector's element type must agree with `width`.
      switch (e.width) {
        case 1:
          return ReadIntVector(r, *static_cast<std::vector<std::int8_t>*>(e.data), count);
        case 2:
          return ReadIntVector(r, *static_cast<std::vector<std::int16_t>*>(e.data), count);
        default:
          return ReadIntVector(r, *static_cast<std::vector<std::int32_t>*>(e.data), count);
      }
    }
    case TailKind::StringList: {
      std::int32_t count = 0;
      // Each string takes at least the 4 bytes of its length.
      if (!ReadCount(r, count, 4, e.name)) return false;
      std::vector<std::string> list(static_cast<std::size_t>(count));
      for (std::string& s : list)
        if (!ReadString(r, s, ctx.stripCR)) return false;
      *static_cast<std::vector<std::string>*>(e.data) = std::move(list);
      return true;
    }
    case TailKind::Record:
      return ReadAt(r, *static_cast<cDataRecord*>(e.data), st, depth + 1);
    case TailKind::OptionalRecord: {
      const std::size_t at = r.Offset();
      std::int32_t flag = 0;
      if (!r.Int32(flag, "presence flag")) return false;
      // An absent record is also removed from memory, so one that was there before does not
      // survive the read.
      if (flag == 0) {
        e.optional->reset(e.data);
        return true;
      }
      if (flag != 1)
        return r.FailAt(at, FormatText("presence flag %d of %.*s is neither 0 nor 1", flag,
                                       static_cast<int>(e.name.size()), e.name.data()));
      // Must come before get, which needs a record to read into.
      e.optional->emplace(e.data);
      return ReadAt(r, e.optional->get(e.data), st, depth + 1);
    }
    case TailKind::Int: {
      std::int32_t v = 0;
      if (!r.Int(e.width, v, "value")) return false;
      StoreInt(e.data, e.width, 0, v);
      return true;
    }
    case TailKind::EndMarker: {
      const std::size_t at = r.Offset();
      std::int32_t v = 0;
      if (!r.Int32(v, "end marker")) return false;
      // A marker that is not checked still uses up its four bytes, which keeps the following
      // entries aligned.
      if (e.markerChecked && v != e.marker)
        return r.FailAt(at, FormatText("end marker %d expected, found %d", e.marker, v));
      return true;
    }
  }
  return true;
}

// Without a record part the data starts directly with the tail. The depth limit bounds the
// recursion, so a corrupt file cannot exhaust the stack through nesting.
bool ReadAt(cByteReader& r, cDataRecord& record, cReadState& st, int depth) {
  const cReadContext& ctx = st.ctx;
  if (depth > kMaxRecordDepth)
    return r.Fail(FormatText("records nested deeper than %d", kMaxRecordDepth));
  cBinder b = Bind(record, ctx.version);
  if (b.recordPart) {
    std::size_t at = r.Offset();
    std::int32_t n = 0;
    if (!r.Int32(n, "field count")) return false;
    // Some records choose their fields by the stored count. They are bound again with that count,
    // from an empty binder so that nothing of the first binding remains.
    if (b.asksStoredFieldCount) {
      b = cBinder();
      b.storedFieldCount = n;
      record.BindFields(b, ctx.version);
    }
    // Fewer entries than bound are accepted, and the fields beyond them keep the values they had.
    // More are refused, as there is nowhere to put them.
    if (n < 0 || static_cast<std::size_t>(n) > b.fields.size())
      return r.FailAt(at, FormatText("%d field entries where version %d stores at most %zu", n,
                                     ctx.version, b.fields.size()));
    for (std::int32_t i = 0; i < n; ++i) {
      const cFieldEntry& f = b.fields[static_cast<std::size_t>(i)];
      // n counts entries, and one entry may cover several values.
      for (int k = 0; k < f.count; ++k) {
        if (f.width == 8) {
          if (!r.Double(static_cast<double*>(f.data)[k], "field data")) return false;
        } else {
          std::int32_t v = 0;
          if (!r.Int(f.width, v, "field data")) return false;
          StoreInt(f.data, f.width, static_cast<std::size_t>(k), v);
        }
      }
    }
    at = r.Offset();
    std::int32_t m = 0;
    if (!r.Int32(m, "string count")) return false;
    if (m < 0 || m > b.StringEntryCount())
      return r.FailAt(at, FormatText("%d string entries where version %d stores at most %d", m,
                                     ctx.version, b.StringEntryCount()));
    // Unlike the field count, m counts single strings across entries: with entries of 3 and 2
    // strings and m = 4, the second entry gets only its first.
    int done = 0;
    for (const cStringEntry& s : b.strings)
      for (int k = 0; k < s.count && done < m; ++k, ++done)
        if (!ReadString(r, s.first[k], ctx.stripCR)) return false;
  }
  for (const cTailEntry& e : b.tail)
    if (!ReadTail(r, e, st, depth)) return false;
  return true;
}

}  // namespace

// Starts each read at depth 0 with no open lists. On failure the record may be partly filled.
bool ReadRecord(cByteReader& reader, cDataRecord& record, const cReadContext& ctx) {
  cReadState st{ctx, {}};
  return ReadAt(reader, record, st, 0);
}

// `version` selects the layout through Bind and is passed on to nested records, so a file keeps
// one layout throughout.
void WriteRecord(cByteWriter& w, const cDataRecord& record, int version) {
  cBinder b = Bind(record, version);
  if (b.recordPart) {
    // The number of entries, not of values: a field of four values adds one here and four below.
    w.Int32(static_cast<std::int32_t>(b.fields.size()));
    for (const cFieldEntry& f : b.fields)
      for (int k = 0; k < f.count; ++k) {
        if (f.width == 8) {
          w.Double(static_cast<const double*>(f.data)[k]);
        } else {
          w.Int(f.width, LoadInt(f.data, f.width, static_cast<std::size_t>(k)));
        }
      }
    w.Int32(b.StringEntryCount());
    for (const cStringEntry& s : b.strings)
      for (int k = 0; k < s.count; ++k)
        WriteString(w, s.first[k]);
  }
  for (const cTailEntry& e : b.tail) {
    switch (e.kind) {
      case TailKind::RecordList:
      case TailKind::ReservedList: {
        const std::size_t n = e.ops->size(e.data);
        w.Int32(static_cast<std::int32_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
          // Holds the place of the slot that ReadRecordList skips.
          if (e.kind == TailKind::ReservedList) w.Int32(0);
          WriteRecord(w, e.ops->at(e.data, i), version);
        }
        break;
      }
      case TailKind::IntList: {
        // Generic so that one body serves the three element types; `width` picks the cast that
        // matches the bound vector.
        auto write = [&](const auto& list) {
          w.Int32(static_cast<std::int32_t>(list.size()));
          for (auto v : list)
            w.Int(e.width, v);
        };
        if (e.width == 1) write(*static_cast<const std::vector<std::int8_t>*>(e.data));
        if (e.width == 2) write(*static_cast<const std::vector<std::int16_t>*>(e.data));
        if (e.width == 4) write(*static_cast<const std::vector<std::int32_t>*>(e.data));
        break;
      }
      case TailKind::StringList: {
        const auto& list = *static_cast<const std::vector<std::string>*>(e.data);
        w.Int32(static_cast<std::int32_t>(list.size()));
        for (const std::string& s : list)
          WriteString(w, s);
        break;
      }
      case TailKind::Record:
        WriteRecord(w, *static_cast<const cDataRecord*>(e.data), version);
        break;
      case TailKind::OptionalRecord:
        if (e.optional->has(e.data)) {
          w.Int32(1);
          WriteRecord(w, e.optional->get(e.data), version);
        } else {
          w.Int32(0);
        }
        break;
      case TailKind::Int:
        w.Int(e.width, LoadInt(e.data, e.width, 0));
        break;
      case TailKind::EndMarker:
        w.Int32(e.marker);
        break;
    }
  }
}

cLoadResult ReadRecordFile(std::span<const std::uint8_t> bytes, cDataRecord& record, bool stripCR) {
  cByteReader r(bytes);
  std::int32_t version = 0;
  if (!r.Int32(version, "version header"))
    return cLoadResult::Failure(LoadStatus::Corrupt, r.FailReason(), r.FailOffset());
  // Refused before the body is touched, because this program does not know a newer layout.
  if (version > DATA_VERSION) {
    cLoadResult result = cLoadResult::Failure(
        LoadStatus::TooNew,
        FormatText("version %d is newer than this program's %d", version, DATA_VERSION));
    result.version = version;
    return result;
  }
  cLoadResult result;
  result.version = version;
  if (!ReadRecord(r, record, cReadContext{version, stripCR})) {
    result.status = LoadStatus::Corrupt;
    result.offset = r.FailOffset();
    result.reason = r.FailReason();
    return result;
  }
  // Bytes after the record are not an error; their number is passed on for the caller to judge.
  result.trailingBytes = r.Left();
  return result;
}

// The header and the body must use the same version, as the reader picks the layout from the
// header.
std::vector<std::uint8_t> WriteRecordFile(const cDataRecord& record, int version) {
  cByteWriter w;
  w.Int32(version);
  WriteRecord(w, record, version);
  return w.Take();
}

// Nested records go first, so a record's AfterLoad can rely on its children having finished
// theirs. The context must carry the version the file was read with.
void RunLoadSteps(cDataRecord& record, const cReadContext& ctx) {
  // Walk what the file stored: parts a version did not have keep their defaults
  // and are not upgraded.
  cBinder b = Bind(record, ctx.version);
  for (const cTailEntry& e : b.tail) {
    if (e.kind == TailKind::RecordList || e.kind == TailKind::ReservedList) {
      for (std::size_t i = 0, n = e.ops->size(e.data); i < n; ++i)
        RunLoadSteps(e.ops->at(e.data, i), ctx);
    } else if (e.kind == TailKind::Record) {
      RunLoadSteps(*static_cast<cDataRecord*>(e.data), ctx);
    } else if (e.kind == TailKind::OptionalRecord && e.optional->has(e.data)) {
      RunLoadSteps(e.optional->get(e.data), ctx);
    }
  }
  record.AfterLoad(ctx);
}

std::string cLoadResult::Describe() const {
  switch (status) {
    case LoadStatus::Ok:
      return "ok";
    case LoadStatus::Missing:
      // A missing file may come without a reason, and the colon is then left out.
      return "missing" + (reason.empty() ? "" : ": " + reason);
    case LoadStatus::TooNew:
      return "too new: " + reason;
    case LoadStatus::Corrupt:
      return FormatText("corrupt at byte %zu: %s", offset, reason.c_str());
    case LoadStatus::IoError:
      return "unreadable: " + reason;
  }
  // Reached only by a status outside the named values.
  return "?";
}

}  // namespace vex
