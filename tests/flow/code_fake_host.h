/*
 * Keeps the whole state in public members, so a test can fill the tables directly, run code
 * against the cCodeHost interface and then compare state and log. Setters append to the log first
 * and then store, while plain getters leave no entry unless a variable number is out of range.
 * Requests such as the HP check and the gauges change no state and exist only as log entries.
 */
#pragma once
// A world for "コードの実行" programs: characters by id, variables, system
// values and a log of everything a program does to it besides plain reads.
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/random.h"
#include "flow/code_host.h"

namespace vex::test {

class cFakeCodeHost : public cCodeHost {
 public:
  struct cChara {
    std::array<std::int32_t, kCodeStatusCount> status{};
    std::array<std::int32_t, 4> targets{kNoCodeChara, kNoCodeChara, kNoCodeChara, kNoCodeChara};
  };

  std::map<std::int32_t, cChara> charas;
  std::int32_t hero = kNoCodeChara;
  std::vector<std::int32_t> common = std::vector<std::int32_t>(kCommonVariableCount);
  std::vector<std::int32_t> stage = std::vector<std::int32_t>(kCodeStageVariableCount);
  std::array<std::int32_t, kCodeSystemCount> system{};
  cRandom random;
  bool shortReduce = false;
  // Writes, draws, requests and bad accesses, in order.
  mutable std::vector<std::string> log;

  // A status, the character made when it is not there yet.
  std::int32_t& At(std::int32_t chara, CodeStatus s) {
    // operator[] inserts a missing character with zero statuses and empty target slots. The
    // overrides use at() instead, which throws for an id that was never set up.
    return charas[chara].status[static_cast<std::size_t>(s)];
  }

  std::int32_t Hero() const override { return hero; }
  std::int32_t Target(std::int32_t chara, int slot) const override {
    return charas.at(chara).targets.at(static_cast<std::size_t>(slot));
  }
  std::int32_t CommonVariable(int n) const override { return Checked(common, n, "C"); }
  void SetCommonVariable(int n, std::int32_t v) override {
    log.push_back(Assignment('C', n, v));
    // A negative n becomes a huge index in the cast, so at() throws for it as well; the log entry
    // has already been made by then.
    common.at(static_cast<std::size_t>(n)) = v;
  }
  std::int32_t StageVariable(int n) const override { return Checked(stage, n, "S"); }
  void SetStageVariable(int n, std::int32_t v) override {
    log.push_back(Assignment('S', n, v));
    stage.at(static_cast<std::size_t>(n)) = v;
  }
  std::int32_t Status(std::int32_t chara, CodeStatus s) const override {
    return charas.at(chara).status[static_cast<std::size_t>(s)];
  }
  void SetStatus(std::int32_t chara, CodeStatus s, std::int32_t v) override {
    // Character 7, status 2 and value 50 give "7.2=50".
    log.push_back(std::to_string(chara) + "." + std::to_string(static_cast<int>(s)) + "=" +
                  std::to_string(v));
    charas.at(chara).status[static_cast<std::size_t>(s)] = v;
  }
  std::int32_t System(CodeSystem s) const override { return system[static_cast<std::size_t>(s)]; }
  void SetSystem(CodeSystem s, std::int32_t v) override {
    log.push_back("sys" + std::to_string(static_cast<int>(s)) + "=" + std::to_string(v));
    system[static_cast<std::size_t>(s)] = v;
  }
  int RandomRange(int a, int b) override {
    // Drawn once into v, because a second call would advance the generator and the log would
    // disagree with the returned value.
    const int v = random.Range(a, b);
    log.push_back("rand(" + std::to_string(a) + "," + std::to_string(b) + ")=" + std::to_string(v));
    return v;
  }
  void RequestHpCheck() override { log.push_back("hp check"); }
  void StartGauges(std::int32_t chara, std::int32_t hp, std::int32_t sp) override {
    log.push_back("gauges " + std::to_string(chara) + " " + std::to_string(hp) + " " +
                  std::to_string(sp));
  }
  bool ShortReduce() const override { return shortReduce; }

 private:
  // "C3=7": a variable's kind, number and new value, as the log shows it.
  static std::string Assignment(char kind, int n, std::int32_t v) {
    // The longest text is 1 + 11 + 1 + 11 characters plus the terminator, 25 bytes, so nothing is
    // cut off.
    char text[32];
    std::snprintf(text, sizeof text, "%c%d=%d", kind, n, static_cast<int>(v));
    return text;
  }
  std::int32_t Checked(const std::vector<std::int32_t>& table, int n, const char* name) const {
    if (n >= 0 && static_cast<std::size_t>(n) < table.size())
      return table[static_cast<std::size_t>(n)];
    // The log is mutable so that this const read can record "bad C1001" for number 1001.
    log.push_back(std::string("bad ") + name + std::to_string(n));
    return table[0];
  }
};

}  // namespace vex::test
