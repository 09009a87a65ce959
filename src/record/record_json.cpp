/*
 * Converts records to JSON and back through the same binder tables the binary form uses, so the
 * keys follow what the given version stores. ToJson walks fields, strings and tail, and calls
 * itself for nested records; cJsonReader makes the same walk and checks type, range and array size
 * as it goes. In memory strings are CP932 and in JSON they are UTF-8, with hex objects for values
 * that plain JSON cannot carry exactly. The first error is kept with its path, such as
 * "body.a[2].b: missing". After a failed read the record may be partly changed.
 */
#include "record/record_json.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "core/cp932.h"

namespace vex {

using json = nlohmann::ordered_json;

namespace {

// A zero byte also counts as not ASCII, so such a string does not take the plain-text shortcut in
// StringToJson.
bool IsAsciiText(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80 || c == 0) return false;
  return true;
}

// JSON has no infinity or NaN, so these are written as their 64 bits in hex, highest digit first.
// Positive infinity becomes {"f64": "7ff0000000000000"}, and a NaN keeps its exact bits.
json DoubleToJson(double v) {
  if (std::isfinite(v)) return v;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
  return json{{"f64", hex}};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hex digits, spaces allowed between bytes.
bool ParseHex(const std::string& text, std::string& out) {
  out.clear();
  // `high` holds the first digit of a byte until the second arrives; -1 means none is waiting. "0a
  // ff" gives two bytes, while "0 a" fails because the space falls inside a byte.
  int high = -1;
  for (char c : text) {
    if (c == ' ' && high < 0) continue;
    const int d = HexDigit(c);
    if (d < 0) return false;
    if (high < 0) {
      high = d;
    } else {
      out.push_back(static_cast<char>(high * 16 + d));
      high = -1;
    }
  }
  // An odd number of digits leaves one waiting and fails. Empty text succeeds with no bytes.
  return high < 0;
}

json IntListToJson(const cTailEntry& e) {
  json a = json::array();
  const void* values = e.ints->data(e.data);
  for (std::size_t i = 0, n = e.ints->size(e.data); i < n; ++i)
    a.push_back(LoadInt(values, e.width, i));
  return a;
}

// Builds the object for one record. The binder's pointers lead straight into `record`, so they are
// used without placing them and must only be read here.
json ToJson(const cDataRecord& record, int version) {
  const cBinder b = Bind(record, version);
  json body = json::object();
  auto put = [&](std::string_view name, json value) {
    const std::string key(name);
    // Fields, strings and tail parts share one object, so names must be unique across the three
    // tables. Where asserts are disabled, a repeated name would overwrite the earlier value.
    assert(!body.contains(key) && "record entry names are the JSON keys and must be unique");
    body[key] = std::move(value);
  };
  for (const cFieldEntry& f : b.fields) {
    auto one = [&](int k) {
      return f.width == 8 ? DoubleToJson(static_cast<const double*>(f.data)[k])
                          : json(LoadInt(f.data, f.width, static_cast<std::size_t>(k)));
    };
    // A single value is written bare, not as an array of one. This also holds for a bound array of
    // size 1, and Record tests the same count when reading.
    if (f.count == 1) {
      put(f.name, one(0));
    } else {
      json a = json::array();
      for (int k = 0; k < f.count; ++k)
        a.push_back(one(k));
      put(f.name, std::move(a));
    }
  }
  for (const cStringEntry& s : b.strings) {
    if (s.count == 1) {
      put(s.name, StringToJson(s.first[0]));
    } else {
      json a = json::array();
      for (int k = 0; k < s.count; ++k)
        a.push_back(StringToJson(s.first[k]));
      put(s.name, std::move(a));
    }
  }
  for (const cTailEntry& e : b.tail) {
    switch (e.kind) {
      case TailKind::RecordList:
      case TailKind::ReservedList: {
        json a = json::array();
        for (std::size_t i = 0, n = e.ops->size(e.data); i < n; ++i)
          a.push_back(ToJson(e.ops->at(e.data, i), version));
        put(e.name, std::move(a));
        break;
      }
      case TailKind::IntList:
        put(e.name, IntListToJson(e));
        break;
      case TailKind::StringList: {
        json a = json::array();
        for (const std::string& s : *static_cast<const std::vector<std::string>*>(e.data))
          a.push_back(StringToJson(s));
        put(e.name, std::move(a));
        break;
      }
      case TailKind::Record:
        put(e.name, ToJson(*static_cast<const cDataRecord*>(e.data), version));
        break;
      case TailKind::OptionalRecord:
        // An absent record is written as null, not left out, because a strict read requires the
        // key.
        put(e.name, e.optional->has(e.data) ? ToJson(e.optional->get(e.data), version) : json());
        break;
      case TailKind::Int:
        put(e.name, LoadInt(e.data, e.width, 0));
        break;
      case TailKind::EndMarker:
        break;  // a constant: nothing to show
    }
  }
  return body;
}

// Checks JSON against a record's binding and stores it value by value. One reader serves a whole
// conversion: `error`, `lenient` and the open-list stack apply to every nested record, so use a
// new one after a failure.
class cJsonReader {
 public:
  std::string error;
  // Authoring: a missing key keeps the value the record starts with.
  bool lenient = false;

  // Returns false so that callers can report and leave in one statement. Later messages are
  // ignored, so the first cause stays.
  bool Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
    return false;
  }

  bool Int(const json& v, int width, std::int32_t& out, const std::string& where) {
    // Width 1 gives -128 to 127 and width 2 gives -32768 to 32767.
    const std::int64_t lo = -(std::int64_t{1} << (8 * width - 1));
    const std::int64_t hi = (std::int64_t{1} << (8 * width - 1)) - 1;
    std::int64_t x = 0;
    // The unsigned case must come first: is_number_integer is true for it as well, and a value
    // above the int64 maximum would turn negative if read as signed. A number such as 3.0 is held
    // as floating point and is refused.
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(hi)) return Fail(where, OutOfRange(width));
      x = static_cast<std::int64_t>(u);
    } else if (v.is_number_integer()) {
      x = v.get<std::int64_t>();
    } else {
      return Fail(where, "an integer is expected");
    }
    if (x < lo || x > hi) return Fail(where, OutOfRange(width));
    out = static_cast<std::int32_t>(x);
    return true;
  }

  bool Double(const json& v, double& out, const std::string& where) {
    if (v.is_number()) {
      out = v.get<double>();
      return true;
    }
    if (v.is_object() && v.size() == 1 && v.contains("f64") && v["f64"].is_string()) {
      std::string bytes;
      if (ParseHex(v["f64"].get<std::string>(), bytes) && bytes.size() == 8) {
        std::uint64_t bits = 0;
        // Joins the bytes highest first, matching DoubleToJson: "3ff0000000000000" gives 1.0. The
        // bytes are taken as unsigned, since a sign-extended one would overwrite the bits already
        // gathered.
        for (unsigned char c : bytes)
          bits = (bits << 8) | c;
        std::memcpy(&out, &bits, sizeof out);
        return true;
      }
    }
    return Fail(where, "a number or {\"f64\": \"16 hex digits\"} is expected");
  }

  bool String(const json& v, std::string& out, const std::string& where) {
    std::string why;
    if (StringFromJson(v, out, why)) return true;
    return Fail(where, why);
  }

  // An array of exactly `count` elements when count is given.
  bool Array(const json& v, const std::string& where, std::size_t count = SIZE_MAX) {
    // The default `count` of SIZE_MAX stands for any length.
    if (!v.is_array()) return Fail(where, "an array is expected");
    if (count != SIZE_MAX && v.size() != count)
      return Fail(where, "an array of " + std::to_string(count) + " values is expected");
    return true;
  }

  // Reads one object into `record`, writing values as they pass their checks. `where` is the path
  // so far and serves only the messages.
  bool Record(const json& body, cDataRecord& record, int version, const std::string& where) {
    if (!body.is_object()) return Fail(where, "an object is expected");
    const cBinder b = Bind(record, version);
    // Collects each name looked up, present or not, so the closing loop can tell keys the layout
    // does not have.
    std::set<std::string, std::less<>> known;
    auto get = [&](std::string_view name) -> const json* {
      known.emplace(name);
      auto it = body.find(std::string(name));
      if (it == body.end()) {
        // A null result carries an error only in strict mode. That is why callers go on to the
        // next entry when lenient and return false otherwise.
        if (!lenient) Fail(where + "." + std::string(name), "missing");
        return nullptr;
      }
      return &*it;
    };
    for (const cFieldEntry& f : b.fields) {
      const json* v = get(f.name);
      if (!v) {
        if (lenient) continue;
        return false;
      }
      const std::string at = where + "." + std::string(f.name);
      auto one = [&](const json& x, int k, const std::string& w) {
        if (f.width == 8) return Double(x, static_cast<double*>(f.data)[k], w);
        std::int32_t i = 0;
        if (!Int(x, f.width, i, w)) return false;
        // Int has already checked the range for this width, so the narrowing in StoreInt loses
        // nothing.
        StoreInt(f.data, f.width, static_cast<std::size_t>(k), i);
        return true;
      };
      if (f.count == 1) {
        if (!one(*v, 0, at)) return false;
      } else {
        // Lenient mode allows a missing key but not a short array: a present one needs exactly
        // `count` elements.
        if (!Array(*v, at, static_cast<std::size_t>(f.count))) return false;
        for (int k = 0; k < f.count; ++k)
          if (!one((*v)[static_cast<std::size_t>(k)], k, at + Index(k))) return false;
      }
    }
    for (const cStringEntry& s : b.strings) {
      const json* v = get(s.name);
      if (!v) {
        if (lenient) continue;
        return false;
      }
      const std::string at = where + "." + std::string(s.name);
      if (s.count == 1) {
        if (!String(*v, s.first[0], at)) return false;
      } else {
        if (!Array(*v, at, static_cast<std::size_t>(s.count))) return false;
        for (int k = 0; k < s.count; ++k)
          if (!String((*v)[static_cast<std::size_t>(k)], s.first[k], at + Index(k))) return false;
      }
    }
    for (const cTailEntry& e : b.tail) {
      // ToJson leaves markers out, so no key is looked up for them.
      if (e.kind == TailKind::EndMarker) continue;
      const json* v = get(e.name);
      if (!v) {
        if (lenient) continue;
        return false;
      }
      if (!Tail(*v, e, version, where + "." + std::string(e.name))) return false;
    }
    // Refuses leftover keys, which catches misspelled names in lenient mode too, where the
    // intended key would otherwise just count as missing.
    for (auto it = body.begin(); it != body.end(); ++it)
      if (!known.contains(it.key()))
        return Fail(where + "." + it.key(), "not a field of this record");
    return true;
  }

 private:
  std::vector<const cRecordListOps*> openLimitedLists;  // non-empty lists with a nesting limit

  static std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }
  static std::string Index(int i) { return Index(static_cast<std::size_t>(i)); }
  static std::string OutOfRange(int width) {
    return "out of range for a " + std::to_string(8 * width) + "-bit integer";
  }

  // Converts the whole array first, so a bad value leaves the record's list unchanged. Unlike a
  // count of 0 in the binary form, an empty array empties the list. Tail has already checked that
  // `v` is an array.
  bool IntList(const json& v, const cTailEntry& e, const std::string& at) {
    std::vector<std::int32_t> list;
    for (std::size_t i = 0; i < v.size(); ++i) {
      std::int32_t x = 0;
      if (!Int(v[i], e.width, x, at + Index(i))) return false;
      list.push_back(x);
    }
    e.ints->resize(e.data, list.size());
    // Fetched after the resize, which may move the storage.
    void* values = e.ints->data(e.data);
    for (std::size_t i = 0; i < list.size(); ++i)
      StoreInt(values, e.width, i, list[i]);
    return true;
  }

  bool Tail(const json& v, const cTailEntry& e, int version, const std::string& at) {
    switch (e.kind) {
      case TailKind::RecordList:
      case TailKind::ReservedList: {
        if (!Array(v, at)) return false;
        // Same nesting rule as ReadRecordList: open non-empty lists are counted by element type
        // through their ops pointer.
        const bool limited = e.maxNesting > 0 && !v.empty();
        if (limited) {
          if (std::count(openLimitedLists.begin(), openLimitedLists.end(), e.ops) >= e.maxNesting)
            return Fail(at, "nested deeper than " + std::to_string(e.maxNesting));
          openLimitedLists.push_back(e.ops);
        }
        e.ops->resize(e.data, v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
          cDataRecord& element = e.ops->at(e.data, i);
          // Elements that survive the resize still hold old values, and a lenient read would keep
          // them for missing keys. A strict read requires each bound key, so it has no need of
          // this step.
          if (lenient) element.ResetToTemplate();
          if (!Record(v[i], element, version, at + Index(i))) return false;
        }
        if (limited) openLimitedLists.pop_back();
        return true;
      }
      case TailKind::IntList:
        if (!Array(v, at)) return false;
        return IntList(v, e, at);
      case TailKind::StringList: {
        if (!Array(v, at)) return false;
        std::vector<std::string> list(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
          if (!String(v[i], list[i], at + Index(i))) return false;
        *static_cast<std::vector<std::string>*>(e.data) = std::move(list);
        return true;
      }
      case TailKind::Record:
        return Record(v, *static_cast<cDataRecord*>(e.data), version, at);
      case TailKind::OptionalRecord:
        if (v.is_null()) {
          e.optional->reset(e.data);
          return true;
        }
        // Checked before emplace, so a value of the wrong type does not replace a record already
        // present.
        if (!v.is_object()) return Fail(at, "an object or null is expected");
        // Any present record is replaced first, so in lenient mode missing keys take a fresh
        // record's initial values, not the earlier ones.
        e.optional->emplace(e.data);
        return Record(v, e.optional->get(e.data), version, at);
      case TailKind::Int: {
        std::int32_t x = 0;
        if (!Int(v, e.width, x, at)) return false;
        StoreInt(e.data, e.width, 0, x);
        return true;
      }
      case TailKind::EndMarker:
        return true;
    }
    return true;
  }
};

}  // namespace

// Picks the most readable form that still restores the same bytes: ASCII as it is, then UTF-8,
// then hex under "sjis".
json StringToJson(const std::string& cp932) {
  if (IsAsciiText(cp932)) return cp932;
  if (cp932.find('\0') == std::string::npos) {
    if (auto utf8 = Cp932ToUtf8Exact(cp932)) {
      // Several CP932 codes can stand for one Unicode character, so converting back may give other
      // bytes. The text form is used only when the round trip is exact.
      if (Utf8ToCp932(*utf8) == cp932) return *utf8;
    }
  }
  std::string hex;
  char pair[3];
  // Unsigned, because a negative char would print as more than two digits and be cut off in
  // `pair`. The bytes 82 a0 become "82a0".
  for (unsigned char c : cp932) {
    std::snprintf(pair, sizeof pair, "%02x", c);
    hex += pair;
  }
  return json{{"sjis", hex}};
}

// Accepts both forms StringToJson writes. `cp932` is assigned only at the end, so a failure leaves
// it unchanged.
bool StringFromJson(const json& value, std::string& cp932, std::string& error) {
  std::string bytes;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    auto converted = Utf8ToCp932(text);
    if (!converted) {
      error = "the text has characters without a CP932 form (use {\"sjis\": \"hex\"})";
      return false;
    }
    bytes = std::move(*converted);
  } else if (value.is_object() && value.size() == 1 && value.contains("sjis") &&
             value["sjis"].is_string()) {
    if (!ParseHex(value["sjis"].get<std::string>(), bytes)) {
      error = "\"sjis\" must be hex bytes";
      return false;
    }
  } else {
    error = "a string or {\"sjis\": \"hex bytes\"} is expected";
    return false;
  }
  // WriteString stops at the first zero byte, so text after one would be lost in the stored form.
  // The test covers both the text and the hex form.
  if (bytes.find('\0') != std::string::npos) {
    error = "a string cannot hold a zero byte";
    return false;
  }
  cp932 = std::move(bytes);
  return true;
}

json RecordToJson(const cDataRecord& record, int version) {
  return ToJson(record, version);
}

// `error` is set only on failure. Strict mode needs each key the version binds; lenient mode keeps
// the value `record` came with where a key is missing, so the caller chooses the defaults by what
// it passes in.
bool RecordFromJson(const json& body, cDataRecord& record, int version, std::string& error,
                    bool lenient) {
  cJsonReader reader;
  reader.lenient = lenient;
  if (reader.Record(body, record, version, "body")) return true;
  error = reader.error;
  return false;
}

}  // namespace vex
