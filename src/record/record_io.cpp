/*
 * Reads and writes whole records by walking the tables a binding gives: N field entries, M
 * strings, then the tail parts in call order, with nested records handled by recursion.
 * ReadRecordFile takes the version header and hands it to ReadRecord, where it selects the layout;
 * WriteRecordFile mirrors this. One layout cache serves each pass, and the reader's latched
 * failure ends the recursion and supplies the Corrupt result. RunLoadSteps is a separate pass that
 * a caller starts after a successful read.
 */
#include "record/record_io.h"

#include <algorithm>
#include <bit>
#include <string>

#include "core/report_log.h"
#include "record/layout_cache.h"

namespace vex {

namespace {

// The stored length counts a closing NUL, so "abc" is the length 4 and four bytes. The text is cut
// at its first NUL, but the counted bytes are consumed in full, which keeps the cursor in step
// with the next value. A bad length is reported at its own offset, not past it.
bool ReadString(cByteReader& r, std::string& out, bool stripCR) {
  const std::size_t at = r.Offset();
  std::int32_t length = 0;
  if (!r.Int32(length, "string length")) return false;
  if (length < 0) return r.FailAt(at, FormatText("negative string length %d", length));
  // The empty string is the length 1 alone: no bytes follow it.
  if (length <= 1) {
    out.clear();
    return true;
  }
  // Checked before the allocation, so a damaged length cannot request up to 2 GB for a short file.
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

// Text after an embedded NUL is dropped, as ReadString would drop it; an empty result is written
// as the length 1 with no NUL after it.
void WriteString(cByteWriter& w, const std::string& s) {
  std::string_view text(s);
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  w.Int32(static_cast<std::int32_t>(text.size() + 1));
  if (text.empty()) return;
  w.Raw(text);
  w.Int8(0);
}

// Stored values are little-endian like the host's, so a run of them is copied whole.
static_assert(std::endian::native == std::endian::little);

// minElementSize must not be 0, as it divides the bytes left. With 10 bytes left and 4 per element
// at most 2 fit, so a count of 3 is refused; dividing also avoids a product that could overflow.
bool ReadCount(cByteReader& r, std::int32_t& count, std::size_t minElementSize,
               std::string_view name) {
  const std::size_t at = r.Offset();
  if (!r.Int32(count, "list count")) return false;
  if (count < 0)
    return r.FailAt(at, FormatText("negative count %d in list %.*s", count,
                                   static_cast<int>(name.size()), name.data()));
  if (static_cast<std::size_t>(count) > r.Left() / minElementSize)
    return r.FailAt(at, FormatText("count %d in list %.*s is beyond the %zu bytes left", count,
                                   static_cast<int>(name.size()), name.data(), r.Left()));
  return true;
}

// The fewest bytes a record bound as `b` takes in a file.
std::size_t StoredBytesAtLeast(const cBinder& b) {
  // Fields and strings add nothing, since a file may store fewer entries than the tables have,
  // even none. A record part, one list and one Int8 tail value give 8 + 4 + 1 = 13.
  std::size_t n = b.recordPart ? 8 : 0;  // N and M
  for (const cTailEntry& e : b.tail) {
    if (e.kind == TailKind::Int)
      n += static_cast<std::size_t>(e.width);
    else if (e.kind != TailKind::Record)
      n += 4;  // a count, a flag or a marker
  }
  // ReadRecordList divides by the result, so it may not be 0.
  return std::max<std::size_t>(n, 1);
}

// What a read carries down the nesting of one file.
struct cReadState {
  const cReadContext& ctx;
  cLayoutCache layouts;
  std::vector<const cRecordListOps*> openLimitedLists;  // non-empty lists with a nesting limit
};

bool ReadAt(cByteReader& r, cDataRecord& record, cReadState& st, int depth);

bool ReadRecordList(cByteReader& r, const cTailEntry& e, void* list, cReadState& st, int depth) {
  const bool reserved = e.kind == TailKind::ReservedList;
  const std::size_t at = r.Offset();
  std::int32_t count = 0;
  // Every element takes at least one byte (four more with a reserved slot), so
  // a count is checked against the bytes left before anything is allocated.
  if (!ReadCount(r, count, reserved ? 5 : 1, e.name)) return false;
  // The ops pointer stands for the element type. With a limit of 2, the first non-empty list finds
  // 0 open, one inside it finds 1, and a third level finds 2 and fails. Empty lists are not
  // counted, since nothing can nest in them.
  const bool limited = e.maxNesting > 0 && count > 0;
  if (limited) {
    const auto open = std::count(st.openLimitedLists.begin(), st.openLimitedLists.end(), e.ops);
    if (open >= e.maxNesting)
      return r.FailAt(at, FormatText("list %.*s nested deeper than %d",
                                     static_cast<int>(e.name.size()), e.name.data(), e.maxNesting));
    st.openLimitedLists.push_back(e.ops);
  }
  if (count > 0) {
    // Room for as many elements as the bytes left can hold, made once: growing
    // element by element moves every record again and again.
    if (e.ops->size(list) == 0) e.ops->resize(list, 1);
    const cPlacedBinding first = st.layouts.Get(e.ops->at(list, 0));
    const std::size_t least = StoredBytesAtLeast(first.Binder()) + (reserved ? 4 : 0);
    // For a count of 500 with 800 bytes left and at least 8 per record, room is made for min(500,
    // 800 / 8 + 1) = 101.
    e.ops->reserve(list, std::min(static_cast<std::size_t>(count), r.Left() / least + 1));
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // Elements already in the list are read over in place. New ones are added only as their turn
    // comes, so a false count stops at the first record that fails.
    if (index >= e.ops->size(list)) e.ops->resize(list, index + 1);
    if (reserved) {
      std::int32_t slot = 0;
      if (!r.Int32(slot, "reserved slot")) return false;
    }
    if (!ReadAt(r, e.ops->at(list, index), st, depth + 1)) return false;
  }
  // Deeper lists have popped their own entries by now. A failed read skips the pop, but then the
  // whole read ends and the state goes with it.
  if (limited) st.openLimitedLists.pop_back();
  // Drops surplus elements the list held before: 5 in memory and a count of 2 leave 2, and a count
  // of 0 empties it.
  e.ops->resize(list, static_cast<std::size_t>(count));
  return true;
}

bool ReadTail(cByteReader& r, const cTailEntry& e, void* data, cReadState& st, int depth) {
  const cReadContext& ctx = st.ctx;
  switch (e.kind) {
    case TailKind::RecordList:
    case TailKind::ReservedList:
      return ReadRecordList(r, e, data, st, depth);
    case TailKind::IntList: {
      const std::size_t at = r.Offset();
      std::int32_t count = 0;
      if (!r.Int32(count, "list count")) return false;
      if (count <= 0) return true;  // an empty or negative count keeps the list as it is
      if (static_cast<std::size_t>(count) > r.Left() / static_cast<std::size_t>(e.width))
        return r.FailAt(at, FormatText("count %d in list %.*s is beyond the %zu bytes left", count,
                                       static_cast<int>(e.name.size()), e.name.data(), r.Left()));
      // The bytes are there (checked above), so the list changes only on success.
      e.ints->resize(data, static_cast<std::size_t>(count));
      return r.Bytes(e.ints->data(data), static_cast<std::size_t>(count) * e.width, "list values");
    }
    case TailKind::StringList: {
      std::int32_t count = 0;
      if (!ReadCount(r, count, 4, e.name)) return false;
      // Filled aside and moved in at the end, so a failing string leaves the old list in place.
      std::vector<std::string> list(static_cast<std::size_t>(count));
      for (std::string& s : list)
        if (!ReadString(r, s, ctx.stripCR)) return false;
      *static_cast<std::vector<std::string>*>(data) = std::move(list);
      return true;
    }
    case TailKind::Record:
      return ReadAt(r, *static_cast<cDataRecord*>(data), st, depth + 1);
    case TailKind::OptionalRecord: {
      const std::size_t at = r.Offset();
      std::int32_t flag = 0;
      if (!r.Int32(flag, "presence flag")) return false;
      if (flag == 0) {
        e.optional->reset(data);
        return true;
      }
      if (flag != 1)
        return r.FailAt(at, FormatText("presence flag %d of %.*s is neither 0 nor 1", flag,
                                       static_cast<int>(e.name.size()), e.name.data()));
      // emplace puts a fresh record in the slot, so nothing of a former one shows through where
      // the file stores fewer fields.
      e.optional->emplace(data);
      return ReadAt(r, e.optional->get(data), st, depth + 1);
    }
    case TailKind::Int: {
      std::int32_t v = 0;
      if (!r.Int(e.width, v, "value")) return false;
      StoreInt(data, e.width, 0, v);
      return true;
    }
    case TailKind::EndMarker: {
      const std::size_t at = r.Offset();
      std::int32_t v = 0;
      if (!r.Int32(v, "end marker")) return false;
      if (e.markerChecked && v != e.marker)
        return r.FailAt(at, FormatText("end marker %d expected, found %d", e.marker, v));
      return true;
    }
  }
  return true;
}

bool ReadAt(cByteReader& r, cDataRecord& record, cReadState& st, int depth) {
  const cReadContext& ctx = st.ctx;
  // The outermost record has depth 0 and each nested one adds 1, which bounds the recursion a
  // damaged file can cause.
  if (depth > kMaxRecordDepth)
    return r.Fail(FormatText("records nested deeper than %d", kMaxRecordDepth));
  cPlacedBinding placed = st.layouts.Get(record);
  if (placed.Binder().recordPart) {
    std::size_t at = r.Offset();
    std::int32_t n = 0;
    if (!r.Int32(n, "field count")) return false;
    // The first binding was made without N. If visit asked for it, the record is bound again with
    // the stored value, before the range check and before any table is walked.
    if (placed.Binder().asksStoredFieldCount) placed = st.layouts.Get(record, n);
    const cBinder& b = placed.Binder();
    // A smaller N is valid: with 8 entries bound and 5 stored, the last 3 keep the values the
    // record came with. A larger one is refused, since the sizes of the extra entries are unknown.
    if (n < 0 || static_cast<std::size_t>(n) > b.fields.size())
      return r.FailAt(at, FormatText("%d field entries where version %d stores at most %zu", n,
                                     ctx.version, b.fields.size()));
    for (std::int32_t i = 0; i < n; ++i) {
      const cFieldEntry& f = b.fields[static_cast<std::size_t>(i)];
      const auto size = static_cast<std::size_t>(f.count) * static_cast<std::size_t>(f.width);
      if (!r.Bytes(placed.At(f.data), size, "field data")) return false;
    }
    at = r.Offset();
    std::int32_t m = 0;
    if (!r.Int32(m, "string count")) return false;
    if (m < 0 || m > b.StringEntryCount())
      return r.FailAt(at, FormatText("%d string entries where version %d stores at most %d", m,
                                     ctx.version, b.StringEntryCount()));
    // M counts single strings, not table entries: for entries of 1 and 3 strings and m = 2, the
    // first entry and one string of the second are read, and the other two stay as they were.
    int done = 0;
    for (const cStringEntry& s : b.strings) {
      std::string* first = placed.At(s.first);
      for (int k = 0; k < s.count && done < m; ++k, ++done)
        if (!ReadString(r, first[k], ctx.stripCR)) return false;
    }
  }
  // placed may be the second binding from above, so the tail matches N as well. Its binder stays
  // put while nested reads add entries to the cache.
  for (const cTailEntry& e : placed.Binder().tail)
    if (!ReadTail(r, e, placed.At(e.data), st, depth)) return false;
  return true;
}

}  // namespace

bool ReadRecord(cByteReader& reader, cDataRecord& record, const cReadContext& ctx) {
  cReadState st{ctx, cLayoutCache(ctx.version), {}};
  return ReadAt(reader, record, st, 0);
}

namespace {

void WriteAt(cByteWriter& w, const cDataRecord& record, cLayoutCache& layouts) {
  const cPlacedBinding placed = layouts.Get(record);
  const cBinder& b = placed.Binder();
  if (b.recordPart) {
    // N counts table entries, so an array of 10 values adds 1, not 10.
    w.Int32(static_cast<std::int32_t>(b.fields.size()));
    for (const cFieldEntry& f : b.fields) {
      const void* data = placed.At(f.data);
      for (int k = 0; k < f.count; ++k) {
        if (f.width == 8) {
          w.Double(static_cast<const double*>(data)[k]);
        } else {
          w.Int(f.width, LoadInt(data, f.width, static_cast<std::size_t>(k)));
        }
      }
    }
    w.Int32(b.StringEntryCount());
    for (const cStringEntry& s : b.strings) {
      const std::string* first = placed.At(s.first);
      for (int k = 0; k < s.count; ++k)
        WriteString(w, first[k]);
    }
  }
  for (const cTailEntry& e : b.tail) {
    void* data = placed.At(e.data);
    switch (e.kind) {
      case TailKind::RecordList:
      case TailKind::ReservedList: {
        const std::size_t n = e.ops->size(data);
        w.Int32(static_cast<std::int32_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
          if (e.kind == TailKind::ReservedList) w.Int32(0);
          WriteAt(w, e.ops->at(data, i), layouts);
        }
        break;
      }
      case TailKind::IntList: {
        const std::size_t n = e.ints->size(data);
        const void* values = e.ints->data(data);
        w.Int32(static_cast<std::int32_t>(n));
        for (std::size_t i = 0; i < n; ++i)
          w.Int(e.width, LoadInt(values, e.width, i));
        break;
      }
      case TailKind::StringList: {
        const auto& list = *static_cast<const std::vector<std::string>*>(data);
        w.Int32(static_cast<std::int32_t>(list.size()));
        for (const std::string& s : list)
          WriteString(w, s);
        break;
      }
      case TailKind::Record:
        WriteAt(w, *static_cast<const cDataRecord*>(data), layouts);
        break;
      case TailKind::OptionalRecord:
        if (e.optional->has(data)) {
          w.Int32(1);
          WriteAt(w, e.optional->get(data), layouts);
        } else {
          w.Int32(0);
        }
        break;
      case TailKind::Int:
        w.Int(e.width, LoadInt(data, e.width, 0));
        break;
      case TailKind::EndMarker:
        w.Int32(e.marker);
        break;
    }
  }
}

}  // namespace

void WriteRecord(cByteWriter& w, const cDataRecord& record, int version) {
  cLayoutCache layouts(version);
  WriteAt(w, record, layouts);
}

cLoadResult ReadRecordFile(std::span<const std::uint8_t> bytes, cDataRecord& record, bool stripCR) {
  cByteReader r(bytes);
  return ReadRecordFile(r, record, stripCR);
}

cLoadResult ReadRecordFile(cByteReader& r, cDataRecord& record, bool stripCR) {
  std::int32_t version = 0;
  if (!r.Int32(version, "version header"))
    return cLoadResult::Failure(LoadStatus::Corrupt, r.FailReason(), r.FailOffset());
  if (version > DATA_VERSION) {
    cLoadResult result = cLoadResult::Failure(
        LoadStatus::TooNew,
        FormatText("version %d is newer than this program's %d", version, DATA_VERSION));
    result.version = version;
    return result;
  }
  cLoadResult result;
  result.version = version;
  // Values go straight into the record as they are parsed, so after a Corrupt result it may hold
  // part of the file.
  if (!ReadRecord(r, record, cReadContext{version, stripCR})) {
    result.status = LoadStatus::Corrupt;
    result.offset = r.FailOffset();
    result.reason = r.FailReason();
    return result;
  }
  result.trailingBytes = r.Left();
  return result;
}

std::vector<std::uint8_t> WriteRecordFile(const cDataRecord& record, int version) {
  cByteWriter w;
  w.Int32(version);
  WriteRecord(w, record, version);
  return w.Take();
}

namespace {

void RunLoadStepsAt(cDataRecord& record, const cReadContext& ctx, cLayoutCache& layouts) {
  // Walk what the file stored: parts a version did not have keep their defaults
  // and are not upgraded.
  const cPlacedBinding placed = layouts.Get(record);
  for (const cTailEntry& e : placed.Binder().tail) {
    void* data = placed.At(e.data);
    if (e.kind == TailKind::RecordList || e.kind == TailKind::ReservedList) {
      for (std::size_t i = 0, n = e.ops->size(data); i < n; ++i)
        RunLoadStepsAt(e.ops->at(data, i), ctx, layouts);
    } else if (e.kind == TailKind::Record) {
      RunLoadStepsAt(*static_cast<cDataRecord*>(data), ctx, layouts);
    } else if (e.kind == TailKind::OptionalRecord && e.optional->has(data)) {
      RunLoadStepsAt(e.optional->get(data), ctx, layouts);
    }
  }
  // Comes last, so the owner's step sees nested records already upgraded, and placed is no longer
  // needed should the step change the lists.
  record.AfterLoad(ctx);
}

}  // namespace

void RunLoadSteps(cDataRecord& record, const cReadContext& ctx) {
  cLayoutCache layouts(ctx.version);
  RunLoadStepsAt(record, ctx, layouts);
}

std::string cLoadResult::Describe() const {
  switch (status) {
    case LoadStatus::Ok:
      return "ok";
    case LoadStatus::Missing:
      return "missing" + (reason.empty() ? "" : ": " + reason);
    case LoadStatus::TooNew:
      return "too new: " + reason;
    case LoadStatus::Corrupt:
      return FormatText("corrupt at byte %zu: %s", offset, reason.c_str());
    case LoadStatus::IoError:
      return "unreadable: " + reason;
  }
  return "?";
}

}  // namespace vex
