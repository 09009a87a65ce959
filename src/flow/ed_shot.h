/*
 * Holds the stored parameters of shots, swords and summons as one flat record. A single visit
 * function names the members in file order and is meant for every visitor, with version tests
 * around those that older files lack. A skipped member keeps its initial value from the
 * declaration. AfterLoad then runs on the filled record and, going by the file's version, replaces
 * some of those values with ones derived from older members. A new member therefore needs a
 * default, a version test and, where the default would change old data, an upgrade step.
 */
#pragma once
#include <array>
#include <cstdint>

#include "record/record.h"

namespace vex {

// Parameters of "ショット", "ソード" and the three summon commands; the same
// members carry different meanings per command.
class cEdShot : public cRecord<cEdShot> {
 public:
  std::int8_t count = 1;
  std::int8_t formation = 0;
  // Visited under one name as a single entry of three values, like moveArgs below; splitting it
  // would change the record's layout.
  std::array<std::int16_t, 3> formationArgs{};
  std::int8_t formationReference = 0;
  std::int8_t directionChoice = 0;
  std::int8_t aimAtTarget = 0;
  // Has no upgrade step, so files before version 767 leave it at 0. The same holds for
  // moveTargetSlot.
  std::int8_t formationTargetSlot = 0;
  std::int16_t angleOffset = 0;
  std::int16_t angleOffsetPerClone = 0;
  // Starts at 0, and AfterLoad also sets 0 for files before 158. The member of the same name in
  // cEdMove starts at 1.
  std::int8_t mirrorAngle = 0;
  std::int16_t spreadAngle = 0;
  std::int8_t rotateFormation = 0;
  std::int8_t clonesPerShot = 0;
  std::int16_t offsetX = 0;
  std::int16_t offsetXPerClone = 0;
  std::int16_t offsetY = 0;
  std::int16_t offsetYPerClone = 0;
  std::int8_t mirrorOffsetX = 0;
  std::int8_t mirrorOffsetY = 0;
  std::int16_t picture = 0;
  std::int8_t layer = 0;
  std::int8_t invisible = 0;
  std::int8_t ownerForce = 0;
  std::int8_t force = 0;
  // The spare members are still visited, which keeps their values and their places in the record
  // when it is written back.
  std::int8_t spareByte1 = 0;
  std::int8_t sizeFactor = 1;
  std::int8_t spareByte2 = 0;
  std::int8_t movementKind = 0;  // "ソード": the sword type
  std::array<std::int16_t, 3> moveArgs{};
  std::int8_t moveTargetSlot = 0;
  // For files before 212 AfterLoad derives this from movementKind: kinds 4 to 7 give 1, others 0.
  // A version 211 file does store the member, but the value read is overwritten.
  std::int8_t syncScroll = 0;
  std::int16_t speed = 0;
  std::int16_t speedPerClone = 0;
  // Cleared along with accel and accelPerClone for files before 213, which do not store them.
  std::int8_t accelerating = 0;
  std::int16_t accel = 0;
  std::int16_t accelPerClone = 0;
  std::int16_t range = 0;
  std::int8_t rangeLimited = 0;
  std::int16_t rangePerClone = 0;
  std::int8_t keepAfterMove = 0;
  std::int8_t lifeLimited = 0;
  std::int16_t lifeTime = 0;
  std::int16_t lifeTimePerClone = 0;
  std::int8_t passBlocks = 0;
  std::int8_t pierceChara = 0;
  // Files before 636 had one setting for both, so AfterLoad copies pierceChara here.
  std::int8_t pierceBlockChara = 0;
  std::int8_t cancellable = 0;
  std::int8_t vanishValue = 0;
  std::int32_t power = 0;
  std::int16_t spareWord1 = 0;
  std::int8_t impact = 0;
  std::int16_t effectNo = 0;
  std::int8_t itemPalette = 0;  // 0 none, 1 common palette, 2 stage palette
  std::int16_t itemIndex = 0;
  std::int8_t blockSummonMode = 0;
  std::int8_t noSummonOnHero = 0;
  // Takes the value of noSummonOnHero in files before 197, so that old records treat both alike.
  std::int8_t noSummonOnChara = 0;
  std::int8_t summonPalette = 0;  // 0 common palette, 1 stage palette
  std::int16_t summonIndex = 0;
  std::int8_t summonForceMode = 0;
  std::int8_t zeroTypeSetting = 0;
  std::int8_t reverseDirection = 0;
  std::int8_t creditOwner = 0;
  std::int8_t attackNumber = 0;

  // The order of the calls is the order of the entries in the file, and the names belong to the
  // calls. Moving a line or changing a version bound breaks the reading of existing files.
  template <class V>
  void visit(V& v, int version) {
    v.Int8("count", count);
    v.Int8("formation", formation);
    v.Int16("formationArgs", formationArgs);
    if (version >= 671) v.Int8("formationReference", formationReference);
    v.Int8("directionChoice", directionChoice);
    v.Int8("aimAtTarget", aimAtTarget);
    if (version >= 767) v.Int8("formationTargetSlot", formationTargetSlot);
    v.Int16("angleOffset", angleOffset);
    v.Int16("angleOffsetPerClone", angleOffsetPerClone);
    if (version >= 158) v.Int8("mirrorAngle", mirrorAngle);
    v.Int16("spreadAngle", spreadAngle);
    v.Int8("rotateFormation", rotateFormation);
    v.Int8("clonesPerShot", clonesPerShot);
    v.Int16("offsetX", offsetX);
    v.Int16("offsetXPerClone", offsetXPerClone);
    v.Int16("offsetY", offsetY);
    v.Int16("offsetYPerClone", offsetYPerClone);
    v.Int8("mirrorOffsetX", mirrorOffsetX);
    v.Int8("mirrorOffsetY", mirrorOffsetY);
    v.Int16("picture", picture);
    v.Int8("layer", layer);
    v.Int8("invisible", invisible);
    v.Int8("ownerForce", ownerForce);
    v.Int8("force", force);
    v.Int8("spareByte1", spareByte1);
    v.Int8("sizeFactor", sizeFactor);
    v.Int8("spareByte2", spareByte2);
    v.Int8("movementKind", movementKind);
    v.Int16("moveArgs", moveArgs);
    if (version >= 767) v.Int8("moveTargetSlot", moveTargetSlot);
    if (version >= 211) v.Int8("syncScroll", syncScroll);
    v.Int16("speed", speed);
    v.Int16("speedPerClone", speedPerClone);
    // The three acceleration members entered the format together and share one test; their bound
    // matches the upgrade step that clears them.
    if (version >= 213) {
      v.Int8("accelerating", accelerating);
      v.Int16("accel", accel);
      v.Int16("accelPerClone", accelPerClone);
    }
    v.Int16("range", range);
    v.Int8("rangeLimited", rangeLimited);
    v.Int16("rangePerClone", rangePerClone);
    v.Int8("keepAfterMove", keepAfterMove);
    v.Int8("lifeLimited", lifeLimited);
    v.Int16("lifeTime", lifeTime);
    v.Int16("lifeTimePerClone", lifeTimePerClone);
    v.Int8("passBlocks", passBlocks);
    v.Int8("pierceChara", pierceChara);
    if (version >= 636) v.Int8("pierceBlockChara", pierceBlockChara);
    v.Int8("cancellable", cancellable);
    v.Int8("vanishValue", vanishValue);
    v.Int32("power", power);
    v.Int16("spareWord1", spareWord1);
    v.Int8("impact", impact);
    v.Int16("effectNo", effectNo);
    v.Int8("itemPalette", itemPalette);
    v.Int16("itemIndex", itemIndex);
    v.Int8("blockSummonMode", blockSummonMode);
    v.Int8("noSummonOnHero", noSummonOnHero);
    if (version >= 197) v.Int8("noSummonOnChara", noSummonOnChara);
    v.Int8("summonPalette", summonPalette);
    v.Int16("summonIndex", summonIndex);
    v.Int8("summonForceMode", summonForceMode);
    v.Int8("zeroTypeSetting", zeroTypeSetting);
    v.Int8("reverseDirection", reverseDirection);
    // Older files leave both members at 0, with no upgrade step to alter that.
    if (version >= 762) {
      v.Int8("creditOwner", creditOwner);
      v.Int8("attackNumber", attackNumber);
    }
  }

  // Brings members of older files up to date.
  void AfterLoad(const cReadContext& ctx) override;
};

}  // namespace vex
