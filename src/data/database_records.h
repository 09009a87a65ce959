#pragma once
// The entries of the ten databases. Entry 0 of every database is the none
// entry: a reference of 0 means no entry.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "record/record.h"

namespace vex {

// Files older than this carried an `option` that meant nothing yet.
inline constexpr int kOptionFirstVersion = 153;

// One step of an animation: a picture cell or a control value, its length in
// frames, and whether it may be interrupted.
class cAnimeStep : public cRecord<cAnimeStep> {
 public:
  std::int32_t value = 0;
  std::int32_t duration = 0;
  std::int32_t noInterrupt = 0;

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("value", value);
    v.Int32("duration", duration);
    v.Int32("noInterrupt", noInterrupt);
  }
};

class cAnime : public cRecord<cAnime> {
 public:
  std::int16_t animeValue1 = 0;
  std::int8_t animeValue2 = 0;
  std::int16_t animeValue3 = 0;
  std::string name;
  std::vector<cAnimeStep> steps;

  template <class V>
  void visit(V& v, int version) {
    if (version >= 55) {
      v.Int16("animeValue1", animeValue1);
      v.Int8("animeValue2", animeValue2);
      v.Int16("animeValue3", animeValue3);
    }
    v.String("name", name);
    v.List("steps", steps);
  }
};

// An animation set: slots 0..3 are the basic animations (standing, moving,
// flying, flying and moving); further slots are free.
class cAnimeSet : public cRecord<cAnimeSet> {
 public:
  cAnimeSet();

  std::int32_t setValue1 = 4;
  std::int32_t setValue2 = 8;
  std::int32_t setValue3 = 0;
  std::string name;
  std::vector<cAnime> slots;

  template <class V>
  void visit(V& v, int version) {
    v.Int32("setValue1", setValue1);
    v.Int32("setValue2", setValue2);
    if (version >= 119) v.Int32("setValue3", setValue3);
    v.String("name", name);
    v.List("slots", slots);
  }
  void AfterLoad(const cReadContext& ctx) override;
};

// A picture of its own for characters, with its cell size.
class cBitmapEntry : public cRecord<cBitmapEntry> {
 public:
  std::int32_t option = 0;
  std::int32_t cellSizeOn = 0;
  std::int32_t cellSizeUnits = 0;
  std::string name;
  std::string file;

  template <class V>
  void visit(V& v, int version) {
    if (version >= 152) v.Int32("option", option);
    if (version >= 172) {
      v.Int32("cellSizeOn", cellSizeOn);
      v.Int32("cellSizeUnits", cellSizeUnits);
    }
    v.String("name", name);
    v.String("file", file);
  }
  void AfterLoad(const cReadContext& ctx) override {
    if (ctx.version < kOptionFirstVersion) option = 0;
  }
};

// One frame of a sword swing.
class cSwordFrame : public cRecord<cSwordFrame> {
 public:
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  std::int32_t mirrorX = 0;
  std::int32_t mirrorY = 0;
  std::int32_t placement = 0;  // 0 in front of the owner, 1 behind, 2 above, 3 below
  std::int32_t frameValue1 = 0;
  std::int32_t frameValue2 = 0;
  std::int32_t hitW = 0;
  std::int32_t hitH = 0;
  std::int32_t duration = 0;  // tenths of a second

  template <class V>
  void visit(V& v, int version) {
    v.Int32("offsetX", offsetX);
    v.Int32("offsetY", offsetY);
    if (version >= 138) {
      v.Int32("mirrorX", mirrorX);
      v.Int32("mirrorY", mirrorY);
    }
    v.Int32("placement", placement);
    v.Int32("frameValue1", frameValue1);
    v.Int32("frameValue2", frameValue2);
    v.Int32("hitW", hitW);
    v.Int32("hitH", hitH);
    v.Int32("duration", duration);
  }
};

class cSwordType : public cRecord<cSwordType> {
 public:
  std::int32_t option = 0;
  std::string name;
  std::string file;
  std::string file2;
  std::vector<cSwordFrame> frames;

  template <class V>
  void visit(V& v, int version) {
    if (version >= 151) v.Int32("option", option);
    v.String("name", name);
    v.String("file", file);
    v.String("file2", file2);
    v.List("frames", frames);
  }
  void AfterLoad(const cReadContext& ctx) override {
    if (ctx.version < kOptionFirstVersion) option = 0;
  }
};

class cEffectFrame : public cRecord<cEffectFrame> {
 public:
  std::int32_t value = 0;
  std::int32_t duration = 0;

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("value", value);
    v.Int32("duration", duration);
  }
};

class cEffectEntry : public cRecord<cEffectEntry> {
 public:
  std::int32_t option = 0;
  std::int32_t effectValue1 = 0;
  std::int32_t effectValue2 = 0;
  std::int32_t effectValue3 = 0;
  std::string name;
  std::string file;
  std::vector<cEffectFrame> frames;

  template <class V>
  void visit(V& v, int version) {
    if (version >= 151) v.Int32("option", option);
    v.Int32("effectValue1", effectValue1);
    v.Int32("effectValue2", effectValue2);
    v.Int32("effectValue3", effectValue3);
    v.String("name", name);
    v.String("file", file);
    v.List("frames", frames);
  }
  void AfterLoad(const cReadContext& ctx) override {
    if (ctx.version < kOptionFirstVersion) option = 0;
  }
};

// A character effect or a screen effect: its kind and parameters.
class cEffectDef : public cRecord<cEffectDef> {
 public:
  std::int32_t kind = 0;
  std::array<std::int32_t, 5> params{};
  std::string name;

  template <class V>
  void visit(V& v, int /*version*/) {
    v.Int32("kind", kind);
    v.Int32("params", params);
    v.String("name", name);
  }
};

// A named media file: a picture or a sound.
class cMediaEntry : public cRecord<cMediaEntry> {
 public:
  std::int32_t option = 0;
  std::string name;
  std::string file;

  template <class V>
  void visit(V& v, int version) {
    if (version >= 151) v.Int32("option", option);
    v.String("name", name);
    v.String("file", file);
  }
  void AfterLoad(const cReadContext& ctx) override {
    if (ctx.version < kOptionFirstVersion) option = 0;
  }
};
using cPictureEntry = cMediaEntry;
using cSoundEntry = cMediaEntry;

class cBgmEntry : public cRecord<cBgmEntry> {
 public:
  std::int32_t option = 0;
  std::int32_t volume = 0;  // percent handed to the music player
  std::string name;
  std::string file;

  template <class V>
  void visit(V& v, int version) {
    if (version >= 151) v.Int32("option", option);
    if (version >= 814) v.Int32("volume", volume);
    v.String("name", name);
    v.String("file", file);
  }
  void AfterLoad(const cReadContext& ctx) override {
    if (ctx.version < kOptionFirstVersion) option = 0;
    // Tunes of projects older than the volume setting play at full volume.
    if (ctx.version < 814) volume = 100;
  }
};

}  // namespace vex
