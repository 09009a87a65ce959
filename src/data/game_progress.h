#pragma once
// The game progress: what a run carries from stage to stage. The same record
// is every story save slot, the challenge record file and the snapshot kept
// in replays.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/palette_records.h"
#include "record/record.h"

namespace vex {

inline constexpr int kCarriedGroups = 25;      // property groups of the hero status
inline constexpr int kMapFlags = 1000;         // map flags 0..999
inline constexpr int kCommonVariables = 1001;  // common variables 0..1000
inline constexpr std::int32_t kInfiniteLives = 999999;
inline constexpr int kRankingGenres = 5;

// A Windows SYSTEMTIME: the local time a slot was saved, stored raw (8 x uint16).
class cSaveTime : public cRecord<cSaveTime> {
 public:
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t dayOfWeek = 0;  // 0 Sunday
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t milliseconds = 0;

  template <class V>
  void visit(V& v, int /*version*/) {
    // Stored as raw 16-bit words; the layer's 16-bit values are signed.
    v.NoRecordPart();
    v.TailInt16("year", reinterpret_cast<std::int16_t&>(year));
    v.TailInt16("month", reinterpret_cast<std::int16_t&>(month));
    v.TailInt16("dayOfWeek", reinterpret_cast<std::int16_t&>(dayOfWeek));
    v.TailInt16("day", reinterpret_cast<std::int16_t&>(day));
    v.TailInt16("hour", reinterpret_cast<std::int16_t&>(hour));
    v.TailInt16("minute", reinterpret_cast<std::int16_t&>(minute));
    v.TailInt16("second", reinterpret_cast<std::int16_t&>(second));
    v.TailInt16("milliseconds", reinterpret_cast<std::int16_t&>(milliseconds));
  }
  bool operator==(const cSaveTime& o) const {
    return year == o.year && month == o.month && dayOfWeek == o.dayOfWeek && day == o.day &&
           hour == o.hour && minute == o.minute && second == o.second &&
           milliseconds == o.milliseconds;
  }
};

// The hero's status handed from one stage to the next, with a whole
// character record for the carried properties.
class cHeroStatus : public cRecord<cHeroStatus> {
 public:
  std::int32_t hp = 0;
  std::int32_t sp = 0;
  std::int32_t timeLeft = 0;
  std::int32_t lives = 0;
  std::int32_t music = 0;
  // The hero as it left the stage; read without inheritance or origin checks.
  cCharaData chara;

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("hp", hp);
    v.Int32("sp", sp);
    v.Int32("timeLeft", timeLeft);
    v.Int32("lives", lives);
    v.Int32("music", music);
    v.Record("chara", chara);
  }
};

// The best clear of one story stage (one record per stage key).
class cClearRecord : public cRecord<cClearRecord> {
 public:
  std::int32_t suffixOn = 0;  // from 759
  std::int32_t suffixA = 0;
  std::int32_t suffixB = 0;
  std::int32_t score = 0;  // best total score it was cleared with
  std::string stagePath;
  std::string stageKey;  // from 759

  template <class V>
  void visit(V& v, int version) {
    if (version >= 759) {
      v.Int32("suffixOn", suffixOn);
      v.Int32("suffixA", suffixA);
      v.Int32("suffixB", suffixB);
    }
    v.Int32("score", score);
    v.String("stagePath", stagePath);
    if (version >= 759) v.String("stageKey", stageKey);
  }
  void AfterLoad(const cReadContext& ctx) override;
};

// One challenge: index = challenge number - 1.
class cChallengeRecord : public cRecord<cChallengeRecord> {
 public:
  std::int32_t cleared = 0;
  std::int32_t best = 0;

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("cleared", cleared);
    v.Int32("best", best);
  }
};

// What the progress is checked against when it is read or written: the
// project's world map and challenge count.
struct cProgressRules {
  int mapWidth = 0;
  int mapHeight = 0;
  int startX = 0;
  int startY = 0;
  int challengeCount = 0;
};

class cGameProgress : public cRecord<cGameProgress> {
 public:
  std::int32_t heroStatusStored = 0;
  std::int32_t mapX = 0;
  std::int32_t mapY = 0;
  std::int32_t currentMapEntry = 0;  // run-time reference; the stored value means nothing
  std::int32_t lap = 0;
  std::int32_t suffixOn = 0;  // from 758
  std::int32_t suffixA = 0;
  std::int32_t suffixB = 0;
  std::int32_t stageNo = 0;
  std::int32_t partNo = 0;
  std::int32_t livesAtStart = 0;
  std::int32_t livesLeft = 0;
  std::int32_t score = 0;
  std::int32_t totalScore = 0;
  std::int32_t bestTotal = 0;
  std::int32_t totalTimeLeft = 0;
  std::int32_t totalClearTime = 0;
  std::int32_t totalHP = 0;  // from 182
  std::int32_t totalSP = 0;
  std::int32_t partSeries = 0;
  std::int32_t stageMusic = 0;
  std::int32_t stageMusicLoop = 0;  // from 166
  std::int32_t facing = 0;          // from 194: 0 down, 1 up, 2 left, 3 right
  std::int32_t givenUp = 0;         // from 190
  std::int32_t beforeEntryX = 0;    // from 191
  std::int32_t beforeEntryY = 0;
  std::int32_t challengeUnlocked = 0;
  std::int32_t slot = -1;     // story save slot 0..98, -1 none
  std::int32_t autoSave = 0;  // from 169
  std::int32_t rankingPanel = 0;
  std::int32_t rankingGenre = 0;  // 0..4
  std::int32_t nextStartOn = 0;   // from 678
  std::int32_t nextStartX = 0;
  std::int32_t nextStartY = 0;
  std::int32_t nextStartDir = 0;  // from 679
  std::string stagePath;          // base path of the current stage, ending in '.'
  std::string stageKey;           // from 724
  std::string playerName;

  cSaveTime saveTime;
  std::vector<std::int32_t> carriedFlags;  // per property group: stored by a stage result
  std::vector<cHeroStatus> heroStatuses;
  std::vector<cClearRecord> clearRecords;
  std::vector<cChallengeRecord> challengeRecords;
  std::vector<std::int32_t> mapFlags;
  std::vector<std::int32_t> commonVariables;

  // Never stored: taken when a stage starts, restored after a miss when the mode asks.
  std::vector<std::int32_t> commonVariablesAtStart;
  std::int32_t livesAtStageStart = 0;
  std::int32_t totalScoreAtStageStart = 0;

  template <class V>
  void visit(V& v, int version) {
    v.Int32("heroStatusStored", heroStatusStored);
    v.Int32("mapX", mapX);
    v.Int32("mapY", mapY);
    v.Int32("currentMapEntry", currentMapEntry);
    v.Int32("lap", lap);
    if (version >= 758) {
      v.Int32("suffixOn", suffixOn);
      v.Int32("suffixA", suffixA);
      v.Int32("suffixB", suffixB);
    }
    v.Int32("stageNo", stageNo);
    v.Int32("partNo", partNo);
    v.Int32("livesAtStart", livesAtStart);
    v.Int32("livesLeft", livesLeft);
    v.Int32("score", score);
    v.Int32("totalScore", totalScore);
    v.Int32("bestTotal", bestTotal);
    v.Int32("totalTimeLeft", totalTimeLeft);
    v.Int32("totalClearTime", totalClearTime);
    if (version >= 182) {
      v.Int32("totalHP", totalHP);
      v.Int32("totalSP", totalSP);
    }
    v.Int32("partSeries", partSeries);
    v.Int32("stageMusic", stageMusic);
    if (version >= 166) v.Int32("stageMusicLoop", stageMusicLoop);
    if (version >= 194) v.Int32("facing", facing);
    if (version >= 190) v.Int32("givenUp", givenUp);
    if (version >= 191) {
      v.Int32("beforeEntryX", beforeEntryX);
      v.Int32("beforeEntryY", beforeEntryY);
    }
    v.Int32("challengeUnlocked", challengeUnlocked);
    v.Int32("slot", slot);
    if (version >= 169) v.Int32("autoSave", autoSave);
    v.Int32("rankingPanel", rankingPanel);
    v.Int32("rankingGenre", rankingGenre);
    if (version >= 678) {
      v.Int32("nextStartOn", nextStartOn);
      v.Int32("nextStartX", nextStartX);
      v.Int32("nextStartY", nextStartY);
    }
    if (version >= 679) v.Int32("nextStartDir", nextStartDir);
    v.String("stagePath", stagePath);
    if (version >= 724) v.String("stageKey", stageKey);
    v.String("playerName", playerName);
    v.Record("saveTime", saveTime);
    if (version > 500) v.Int32List("carriedFlags", carriedFlags);
    v.List("heroStatuses", heroStatuses);
    v.List("clearRecords", clearRecords);
    v.List("challengeRecords", challengeRecords);
    v.Int32List("mapFlags", mapFlags);
    v.Int32List("commonVariables", commonVariables);
  }

  // Upgrades of old saves, values brought into range, lists padded to their
  // full length.
  void AfterLoad(const cReadContext& ctx) override;
  // Checks against the project: a position outside the map goes to the
  // start, the challenge records match the challenge count.
  void Normalise(const cProgressRules& rules);

  // A fresh run: everything 0, one blank hero status, flag 0 set, one
  // challenge open, no slot, the name "aaa".
  void ResetProgress();

  // Map flag n; numbers outside 0..999 are never set.
  bool MapFlag(int n) const;
  void SetMapFlag(int n, bool on);
  // Common variable n; numbers outside 0..1000 read 0 and are not written.
  std::int32_t CommonVariable(int n) const;
  void SetCommonVariable(int n, std::int32_t value);
};

}  // namespace vex
