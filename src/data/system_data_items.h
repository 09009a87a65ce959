#pragma once
// The element records of the system data's lists.
#include <cstdint>
#include <string>
#include <vector>

#include "record/record.h"

namespace vex {

// One entry of a menu (title, story menu, options): shown when enabled.
class cMenuItem : public cRecord<cMenuItem> {
 public:
  std::int32_t enabled = 0;
  std::string label;

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("enabled", enabled);
    v.String("label", label);
  }
};

// Per play mode: whether results go to the ranking, and which ranking genres are on.
class cModeSettings : public cRecord<cModeSettings> {
 public:
  std::int32_t rankingEnabled = 0;
  std::vector<std::int8_t> genreOn;  // five genres

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("rankingEnabled", rankingEnabled);
    v.Int8List("genreOn", genreOn);
  }

  // A genre flag; genres a short list does not hold are off.
  bool GenreOn(int genre) const {
    return genre >= 0 && static_cast<std::size_t>(genre) < genreOn.size() && genreOn[genre] != 0;
  }
};

// One entry of the status bar.
class cStatusItem : public cRecord<cStatusItem> {
 public:
  std::int32_t shown = 0;
  std::int32_t iconMode = 0;
  std::int32_t digits = 0;
  std::int32_t numberOnGauge = 0;
  std::int32_t lowThreshold = 0;
  std::int32_t lowInPercent = 0;
  std::string label;

  template <class V>
  void visit(V& v, int version) {
    v.Int32("shown", shown);
    v.Int32("iconMode", iconMode);
    v.Int32("digits", digits);
    if (version >= 204) v.Int32("numberOnGauge", numberOnGauge);
    if (version >= 587) {
      v.Int32("lowThreshold", lowThreshold);
      v.Int32("lowInPercent", lowInPercent);
    }
    v.String("label", label);
  }

  void AfterLoad(const cReadContext& ctx) override {
    if (ctx.version < 204) numberOnGauge = 1;
  }
};

// One row of the "System.ini" key table: the key's name and its defaults.
class cIniKey : public cRecord<cIniKey> {
 public:
  std::int32_t iniValue = 0;
  std::string iniName;
  std::string iniText;

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("iniValue", iniValue);
    v.String("iniName", iniName);
    v.String("iniText", iniText);
  }
};

}  // namespace vex
