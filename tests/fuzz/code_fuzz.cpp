// Any bytes as a "コードの実行" program (after two bytes that shape the
// world): evaluating it never crashes, never hangs, agrees with the slow
// reference in value, message and every effect, and a program that ran
// once runs again without allocating. Texts with variable codes expand
// without reading outside the text.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "core/random.h"
#include "flow/code_eval.h"
#include "flow/code_expand.h"

// The reference lives with the flow tests; this target has no other way to link it.
#include "../flow/code_reference.cpp"

namespace {

// Raised by the replaced operator new and never reset, so a check compares two readings of it.
std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// libFuzzer allocates with this form: it must come from the same heap as the
// replaced delete frees into.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using vex::CodeStatus;
using vex::CodeSystem;

// A world without allocations: what programs do to it is folded into a hash.
class cFuzzHost final : public vex::cCodeHost {
 public:
  // Equal bytes build equal worlds, random seed included. In shape, bit 0 sets shortReduce, bit 1
  // removes the hero, bit 2 picks hero 1 or 2, bits 3 to 7 scale the first system value and bit 7
  // also grants unlimited lives.
  cFuzzHost(std::uint8_t shape, std::uint8_t targets) {
    shortReduce = shape & 1;
    hero = shape & 2 ? vex::kNoCodeChara : 1 + ((shape >> 2) & 1);
    system = {(shape >> 3) * 31, -7, 12, 400, shape & 0x80 ? vex::kUnlimitedLives : 3};
    for (int c = 0; c < 3; ++c) {
      // Statuses start between -20 and 40, so programs meet negative values as well.
      for (int s = 0; s < vex::kCodeStatusCount; ++s)
        status[c][s] = (c * 37 + s * 11 + shape) % 61 - 20;
      // Each slot takes two bits of targets, and 0 means no target. With bits 2, characters 1, 2
      // and 3 target 3, 1 and 2.
      for (int t = 0; t < 4; ++t) {
        const int bits = (targets >> (2 * t)) & 3;
        target[c][t] = bits == 0 ? vex::kNoCodeChara : (bits + c) % 3 + 1;
      }
    }
    for (int i = 0; i < 8; ++i)
      common[i] = stage[i] = i - 3;
    random.Seed(shape * 257u + targets);
  }

  std::int32_t Hero() const override { return hero; }
  std::int32_t Target(std::int32_t c, int slot) const override {
    return target[Index(c)][static_cast<std::size_t>(slot)];
  }
  std::int32_t CommonVariable(int n) const override { return Read(common, n); }
  void SetCommonVariable(int n, std::int32_t v) override { Write(common, n, v, 1); }
  std::int32_t StageVariable(int n) const override { return Read(stage, n); }
  void SetStageVariable(int n, std::int32_t v) override { Write(stage, n, v, 2); }
  std::int32_t Status(std::int32_t c, CodeStatus s) const override {
    return status[Index(c)][static_cast<std::size_t>(s)];
  }
  void SetStatus(std::int32_t c, CodeStatus s, std::int32_t v) override {
    Note(3, c * 100 + static_cast<int>(s), v);
    status[Index(c)][static_cast<std::size_t>(s)] = v;
  }
  std::int32_t System(CodeSystem s) const override { return system[static_cast<std::size_t>(s)]; }
  void SetSystem(CodeSystem s, std::int32_t v) override {
    Note(4, static_cast<int>(s), v);
    system[static_cast<std::size_t>(s)] = v;
  }
  // The hash takes the bounds, not the drawn number; a differing draw count shows in the generator
  // state that Same compares.
  int RandomRange(int a, int b) override {
    const int v = random.Range(a, b);
    Note(5, a, b);
    return v;
  }
  void RequestHpCheck() override { Note(6, 0, 0); }
  void StartGauges(std::int32_t c, std::int32_t hp, std::int32_t sp) override {
    Note(7, c + hp, sp);
  }
  bool ShortReduce() const override { return shortReduce; }

  // The hash covers the order of effects, the tables their final values. hero, target and
  // shortReduce are left out because nothing changes them after construction.
  bool Same(const cFuzzHost& o) const {
    return hash == o.hash && status == o.status && common == o.common && stage == o.stage &&
           system == o.system && random.State() == o.random.State();
  }

 private:
  // Characters are numbered from 1, the arrays from 0.
  static std::size_t Index(std::int32_t c) {
    if (c < 1 || c > 3) std::abort();  // the language named a character that is not there
    return static_cast<std::size_t>(c - 1);
  }
  template <std::size_t N>
  std::int32_t Read(const std::array<std::int32_t, N>& table, int n) const {
    // A read outside the table gives entry 0 and is noted, so both evaluators must make the same
    // stray reads in the same order. Reads inside the table leave no trace. The cast is needed
    // because the getters are const, and it is valid as long as the host object itself is not
    // const.
    if (n < 0 || n >= static_cast<int>(N)) {
      const_cast<cFuzzHost*>(this)->Note(8, n, 0);
      return table[0];
    }
    return table[static_cast<std::size_t>(n)];
  }
  template <std::size_t N>
  void Write(std::array<std::int32_t, N>& table, int n, std::int32_t v, int what) {
    // Noted before the range check, so even a dropped write must match between the evaluators.
    Note(what, n, v);
    if (n < 0 || n >= static_cast<int>(N)) return;  // like the real tables: only 8 of them here
    table[static_cast<std::size_t>(n)] = v;
  }
  // Multiplying after each xor makes the hash depend on order, so the same effects in another
  // sequence give a different hash.
  void Note(int what, std::int64_t a, std::int64_t b) {
    hash = (hash ^ static_cast<std::uint64_t>(what)) * 1099511628211u;
    hash = (hash ^ static_cast<std::uint64_t>(a)) * 1099511628211u;
    hash = (hash ^ static_cast<std::uint64_t>(b)) * 1099511628211u;
  }

  bool shortReduce = false;
  std::int32_t hero = 1;
  std::array<std::array<std::int32_t, vex::kCodeStatusCount>, 3> status{};
  std::array<std::array<std::int32_t, 4>, 3> target{};
  std::array<std::int32_t, 8> common{}, stage{};
  std::array<std::int32_t, vex::kCodeSystemCount> system{};
  vex::cRandom random;
  std::uint64_t hash = 14695981039346656037u;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Same(const vex::cCodeOutcome& a, const vex::cCodeOutcome& b) {
  return a.error == b.error && a.value == b.value && a.message == b.message;
}

}  // namespace

// The first two bytes shape the world and the rest is the program, which may be empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  cFuzzHost compiled(data[0], data[1]), reference(data[0], data[1]);
  // The second round starts from the world the first one left, so the program also runs on changed
  // values.
  for (int round = 0; round < 2; ++round) {
    const vex::cCodeOutcome a = vex::EvaluateCode(text, 1, compiled);
    const vex::cCodeOutcome b = vex::test::ReferenceEvaluateCode(text, 1, reference);
    Check(Same(a, b) && compiled.Same(reference));
  }
  // Read after two evaluations, so whatever the first runs allocate is not counted. A program that
  // fails is exempt.
  const std::size_t before = allocations;
  // Only compiled moves on here, so the two hosts can no longer be compared afterwards.
  const bool ok = vex::RunCode(text, 1, compiled);
  Check(!ok || allocations == before);

  const std::string expanded = vex::ExpandCodes(text, compiled);
  // Text without a '#' must come back unchanged; with one, expansion only has to finish.
  Check(text.find('#') != std::string_view::npos || expanded == text);
  return 0;
}
