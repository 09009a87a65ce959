/*
 * Holds one settings record and the order in which its values pass through a visitor: numbers
 * first, then the title, then the lists. visit() tests the file version before each field that
 * came later, so a single function covers old and new layouts, and a skipped field keeps the value
 * it already had. After loading, readers use the fields directly or go through const accessors,
 * which turn stored numbers into bools, widen the colour bytes and fill gaps in short lists. An
 * object that has not been loaded has empty lists and zero numbers, so loading has to come before
 * any reader that needs the project's real settings.
 */
#pragma once
// "data\\System.dat": the project's settings, read once at start-up and never
// written by the game. Fields are plain members under their stored names; the
// lists have tolerant accessors because old projects leave some of them short.
#include <cstdint>
#include <string>
#include <vector>

#include "data/system_data_items.h"
#include "record/record.h"

namespace vex {

// The nominal length of each list; an accessor inside it never closes the game.
namespace system_lists {
// These lengths bound the index an accessor takes; they do not promise that a loaded vector holds
// that many entries. For example, kIniKeys = 11 means rows 0..10, the same range DefaultIniKey()
// takes, while iniKeys itself may hold fewer.
inline constexpr int kGroups = 25;
inline constexpr int kStatusItems = 5;
inline constexpr int kPlayModes = 4;
inline constexpr int kSystemTexts = 29;
inline constexpr int kSoundNames = 17;
inline constexpr int kMusicKinds = 4;
inline constexpr int kTitleItems = 7;
inline constexpr int kStoryMenuItems = 4;
inline constexpr int kOptionItems = 6;
inline constexpr int kRankingModes = 4;
inline constexpr int kIniKeys = 11;
// Matches the five flags expected in cModeSettings::genreOn. GenreOn() checks against the actual
// list size and answers false outside it, so a genre index out of range reads as off there instead
// of faulting.
inline constexpr int kGenres = 5;
}  // namespace system_lists

// visit() is a member template and so cannot be virtual; code that calls it has to know the
// concrete class, which is why the class passes itself to its base.
class cSystemData : public cRecord<cSystemData> {
 public:
  std::string gameTitle;

  // The zero initialisers matter: a field that the file's version does not hold is never assigned
  // by visit(), so in a fresh object it stays 0, which the switches below read as off.
  std::int32_t extraLifeOn = 0;
  std::int32_t extraLifeStep = 0;
  std::int32_t pauseKeyOn = 0;
  std::int32_t hideFieldOnPause = 0;
  std::int32_t fontFlagMiddle = 0;
  std::int32_t fontFace = 0;
  std::int32_t fontFlagSmall = 0;
  // The number in a sysFlag name is the first file version that stores the field, and visit()
  // tests that same number. Where one version added several, a letter tells them apart, as in
  // sysFlag763a and sysFlag763b.
  std::int32_t sysFlag113 = 0;
  std::int32_t sysFlag855 = 0;
  std::int32_t recordReplays = 0;
  std::int32_t pictureTitleMenu = 0;
  std::int32_t saveSlotsOn = 0;
  std::int32_t livesCarryOver = 0;
  std::int32_t storyRetryMenu = 0;
  std::int32_t showLivesOnMap = 0;
  std::int32_t challengeCount = 0;
  std::int32_t allChallengesOpen = 0;
  std::int32_t storyShowBest = 0;
  std::int32_t storyShowTotal = 0;
  std::int32_t storyRestoreVars = 0;
  std::int32_t storyRetryCleared = 0;
  std::int32_t challengeShowBest = 0;
  std::int32_t challengeShowTotal = 0;
  std::int32_t challengeRestoreVars = 0;
  std::int32_t challengeRetryCleared = 0;
  std::int32_t freeRestoreVars = 0;
  std::int32_t directRestoreVars = 0;
  std::int32_t imageColourMode = 0;
  // Bytes 0..255 on disk; TransparentColour() gives them unsigned.
  std::int8_t transRed = 0;
  std::int8_t transGreen = 0;
  std::int8_t transBlue = 0;
  std::int32_t sysFlag214 = 0;
  std::int32_t sysFlag261 = 0;
  std::int32_t sysFlag272 = 0;
  std::int32_t sysFlag287 = 0;
  std::int32_t flashSpeed = 0;
  std::int32_t paletteCycling = 0;
  std::int32_t storyGiveUpCleared = 0;
  std::int32_t sysFlag525 = 0;
  std::int32_t sysFlag555 = 0;
  std::int32_t sysFlag637 = 0;
  std::int32_t sysFlag669 = 0;
  std::int32_t sysFlag677 = 0;
  std::int32_t sysFlag695 = 0;
  std::int32_t sysFlag696 = 0;
  std::int32_t sysFlag697 = 0;
  std::int32_t sysFlag721 = 0;
  std::int32_t sysFlag728 = 0;
  std::int32_t sysFlag733 = 0;
  std::int32_t sysFlag744 = 0;
  std::int32_t sysFlag749 = 0;
  std::int32_t sysFlag752 = 0;
  std::int32_t sysFlag763a = 0;
  std::int32_t sysFlag763b = 0;
  std::int32_t sysFlag768 = 0;
  std::int32_t sysFlag773 = 0;
  std::int32_t sysFlag781 = 0;
  std::int32_t sysFlag782 = 0;
  std::int32_t sysFlag783 = 0;
  std::int32_t sysFlag793 = 0;
  std::int32_t sysFlag805 = 0;
  std::int32_t sysFlag808 = 0;
  std::int32_t sysFlag818a = 0;
  std::int32_t sysFlag818b = 0;
  std::int32_t sysFlag819 = 0;
  std::int32_t sysFlag822 = 0;
  std::int32_t sysFlag827 = 0;
  std::int32_t sysFlag831 = 0;
  std::int32_t sysFlag833 = 0;
  std::int32_t sysFlag837 = 0;
  std::int32_t sysFlag839 = 0;
  std::int32_t sysFlag841 = 0;
  std::int32_t sysFlag845a = 0;
  std::int32_t sysFlag845b = 0;
  std::int32_t sysFlag845c = 0;
  std::int32_t sysFlag845d = 0;
  std::int32_t sysFlag861 = 0;
  std::int32_t sysFlag875 = 0;
  std::int32_t d3dScreenDepth = 0;
  std::int32_t ddScreenDepth = 0;
  // Versions 221..259 stored one more value; it is read and not used.
  std::int32_t unused221to259 = 0;

  // A list whose version test fails in visit() is left empty in a fresh object. Indexing the
  // vectors directly is therefore only valid after a size check; the accessors below do that work
  // for indices inside the nominal length.
  std::vector<std::int8_t> handOverGroups;
  std::vector<std::int8_t> resetGroups;
  std::vector<cStatusItem> statusItems;
  std::vector<std::int32_t> initialLives;
  std::vector<std::int32_t> infiniteLives;
  std::vector<cModeSettings> modeSettings;
  std::vector<std::string> systemTexts;
  std::vector<std::string> soundNames;
  // menuMusic and menuMusicLoop are parallel lists looked up by the same kind. They can differ in
  // length, since files up to version 201 hold the first and not the second.
  std::vector<std::int32_t> menuMusic;
  std::vector<std::int8_t> menuMusicLoop;
  std::vector<cMenuItem> titleItems;
  std::vector<cMenuItem> storyMenuItems;
  std::vector<cMenuItem> optionItems;
  std::vector<std::string> rankingModeNames;
  std::vector<cIniKey> iniKeys;

  // The order of calls is the order of values in the file, so a new field belongs where the format
  // puts it, with its own version test, and existing lines must not be reordered. Example, version
  // 200: extraLifeOn is visited (200 >= 185), pauseKeyOn is skipped (838), hideFieldOnPause and
  // fontFlagMiddle follow, fontFace is skipped (205), then fontFlagSmall and sysFlag113 are
  // visited. Each value skipped or visited wrongly would shift all those after it.
  template <class V>
  void visit(V& v, int version) {
    // Inclusive test: since(185) is true for version 185 itself. The list section below uses a
    // strict > instead, so the two forms differ by one for the same number.
    const auto since = [version](int first) { return version >= first; };
    if (since(185)) v.Int32("extraLifeOn", extraLifeOn);
    v.Int32("extraLifeStep", extraLifeStep);
    if (since(838)) v.Int32("pauseKeyOn", pauseKeyOn);
    v.Int32("hideFieldOnPause", hideFieldOnPause);
    v.Int32("fontFlagMiddle", fontFlagMiddle);
    if (since(205)) v.Int32("fontFace", fontFace);
    if (since(170)) v.Int32("fontFlagSmall", fontFlagSmall);
    if (since(113)) v.Int32("sysFlag113", sysFlag113);
    // Position does not follow version: this late field sits among early ones, and a file of
    // version 855 or newer has it directly before recordReplays.
    if (since(855)) v.Int32("sysFlag855", sysFlag855);
    if (since(184)) v.Int32("recordReplays", recordReplays);
    if (since(157)) v.Int32("pictureTitleMenu", pictureTitleMenu);
    if (since(821)) v.Int32("saveSlotsOn", saveSlotsOn);
    v.Int32("livesCarryOver", livesCarryOver);
    if (since(191)) v.Int32("storyRetryMenu", storyRetryMenu);
    if (since(191)) v.Int32("showLivesOnMap", showLivesOnMap);
    v.Int32("challengeCount", challengeCount);
    v.Int32("allChallengesOpen", allChallengesOpen);
    if (since(167)) v.Int32("storyShowBest", storyShowBest);
    if (since(167)) v.Int32("storyShowTotal", storyShowTotal);
    if (since(188)) v.Int32("storyRestoreVars", storyRestoreVars);
    if (since(224)) v.Int32("storyRetryCleared", storyRetryCleared);
    if (since(167)) v.Int32("challengeShowBest", challengeShowBest);
    if (since(167)) v.Int32("challengeShowTotal", challengeShowTotal);
    if (since(188)) v.Int32("challengeRestoreVars", challengeRestoreVars);
    if (since(224)) v.Int32("challengeRetryCleared", challengeRetryCleared);
    if (since(188)) v.Int32("freeRestoreVars", freeRestoreVars);
    if (since(192)) v.Int32("directRestoreVars", directRestoreVars);
    // The mode and the three colour bytes came in together and share one test. The colours are one
    // byte each, so they must go through Int8; Int32 would consume bytes belonging to the fields
    // after them.
    if (since(187)) {
      v.Int32("imageColourMode", imageColourMode);
      v.Int8("transRed", transRed);
      v.Int8("transGreen", transGreen);
      v.Int8("transBlue", transBlue);
    }
    if (since(214)) v.Int32("sysFlag214", sysFlag214);
    if (since(261)) v.Int32("sysFlag261", sysFlag261);
    if (since(272)) v.Int32("sysFlag272", sysFlag272);
    if (since(287)) v.Int32("sysFlag287", sysFlag287);
    // flashSpeed (515) comes before paletteCycling (289), so sorting these lines by version would
    // break the layout. A version 300 file skips the first and goes straight to the second.
    if (since(515)) v.Int32("flashSpeed", flashSpeed);
    if (since(289)) v.Int32("paletteCycling", paletteCycling);
    if (since(757)) v.Int32("storyGiveUpCleared", storyGiveUpCleared);
    if (since(525)) v.Int32("sysFlag525", sysFlag525);
    if (since(555)) v.Int32("sysFlag555", sysFlag555);
    if (since(637)) v.Int32("sysFlag637", sysFlag637);
    if (since(669)) v.Int32("sysFlag669", sysFlag669);
    if (since(677)) v.Int32("sysFlag677", sysFlag677);
    if (since(695)) v.Int32("sysFlag695", sysFlag695);
    if (since(696)) v.Int32("sysFlag696", sysFlag696);
    if (since(697)) v.Int32("sysFlag697", sysFlag697);
    if (since(721)) v.Int32("sysFlag721", sysFlag721);
    if (since(728)) v.Int32("sysFlag728", sysFlag728);
    if (since(733)) v.Int32("sysFlag733", sysFlag733);
    if (since(744)) v.Int32("sysFlag744", sysFlag744);
    if (since(749)) v.Int32("sysFlag749", sysFlag749);
    if (since(752)) v.Int32("sysFlag752", sysFlag752);
    // Both fields depend on the same version, so their relative order is the only thing that keeps
    // a and b from being swapped.
    if (since(763)) v.Int32("sysFlag763a", sysFlag763a);
    if (since(763)) v.Int32("sysFlag763b", sysFlag763b);
    if (since(768)) v.Int32("sysFlag768", sysFlag768);
    if (since(773)) v.Int32("sysFlag773", sysFlag773);
    if (since(781)) v.Int32("sysFlag781", sysFlag781);
    if (since(782)) v.Int32("sysFlag782", sysFlag782);
    if (since(783)) v.Int32("sysFlag783", sysFlag783);
    if (since(793)) v.Int32("sysFlag793", sysFlag793);
    if (since(805)) v.Int32("sysFlag805", sysFlag805);
    if (since(808)) v.Int32("sysFlag808", sysFlag808);
    if (since(818)) v.Int32("sysFlag818a", sysFlag818a);
    if (since(818)) v.Int32("sysFlag818b", sysFlag818b);
    if (since(819)) v.Int32("sysFlag819", sysFlag819);
    if (since(822)) v.Int32("sysFlag822", sysFlag822);
    if (since(827)) v.Int32("sysFlag827", sysFlag827);
    if (since(831)) v.Int32("sysFlag831", sysFlag831);
    if (since(833)) v.Int32("sysFlag833", sysFlag833);
    if (since(837)) v.Int32("sysFlag837", sysFlag837);
    if (since(839)) v.Int32("sysFlag839", sysFlag839);
    if (since(841)) v.Int32("sysFlag841", sysFlag841);
    if (since(845)) v.Int32("sysFlag845a", sysFlag845a);
    if (since(845)) v.Int32("sysFlag845b", sysFlag845b);
    if (since(845)) v.Int32("sysFlag845c", sysFlag845c);
    if (since(845)) v.Int32("sysFlag845d", sysFlag845d);
    if (since(861)) v.Int32("sysFlag861", sysFlag861);
    if (since(875)) v.Int32("sysFlag875", sysFlag875);
    // Although these two date from version 670, they stay behind the newest flags. In a version
    // 670 file they directly follow sysFlag669, because every test between the two places fails.
    if (since(670)) v.Int32("d3dScreenDepth", d3dScreenDepth);
    if (since(670)) v.Int32("ddScreenDepth", ddScreenDepth);
    // The last numeric field of these versions is sysFlag214.
    if (version >= 221 && version <= 259) v.Int32("unused221to259", unused221to259);

    // Text starts here, after the last number. The title has no version test, so a wrong test on
    // any number above would show up first as a garbled or unreadable title.
    v.String("gameTitle", gameTitle);

    v.Int8List("handOverGroups", handOverGroups);
    // Strict comparison: version 500 has no resetGroups and version 501 does.
    if (version > 500) v.Int8List("resetGroups", resetGroups);
    // The elements carry version tests of their own: cStatusItem gains fields at 204 and 587. The
    // size of an entry therefore depends on the file version too.
    v.List("statusItems", statusItems);
    v.Int32List("initialLives", initialLives);
    if (version > 190) v.Int32List("infiniteLives", infiniteLives);
    // Version 185 is the boundary case: it already stores extraLifeOn, tested with since(185), but
    // not yet modeSettings, which begins at 186.
    if (version > 185) v.List("modeSettings", modeSettings);
    v.StringList("systemTexts", systemTexts);
    v.StringList("soundNames", soundNames);
    v.Int32List("menuMusic", menuMusic);
    // For a version 200 file this list is skipped while infiniteLives and modeSettings above are
    // visited, so titleItems comes directly after menuMusic.
    if (version > 201) v.Int8List("menuMusicLoop", menuMusicLoop);
    v.List("titleItems", titleItems);
    v.List("storyMenuItems", storyMenuItems);
    v.List("optionItems", optionItems);
    // Present from version 674. In older files optionItems is followed at once by iniKeys.
    if (version > 673) v.StringList("rankingModeNames", rankingModeNames);
    v.List("iniKeys", iniKeys);
  }

  // Brings a file of an older version to the current meaning (version order).
  void AfterLoad(const cReadContext& ctx) override;

  // Compatibility switches: on keeps the older behaviour for projects made
  // before it changed. Each is named for that behaviour; the stored field
  // beside it carries the version. Switches no reader gives a behaviour for
  // are read from their fields.
  bool AutoScrollForFlyingHero() const { return sysFlag214 != 0; }
  // Any non-zero value, negative ones included, counts as on. The tests do not require exactly 1.
  bool NoOfferMark() const { return sysFlag525 != 0; }
  bool LightningWithoutGaps() const { return sysFlag555 != 0; }
  bool FixedMarksEverywhere() const { return sysFlag637 != 0; }
  bool AllowOverlap() const { return sysFlag669 != 0; }
  bool LandWhileRising() const { return sysFlag677 != 0; }
  bool SignedTime() const { return sysFlag695 != 0; }
  bool StartFlowsInListOrder() const { return sysFlag697 != 0; }
  bool ChargeAngle() const { return sysFlag728 != 0; }
  bool OfferOnce() const { return sysFlag744 != 0; }
  bool ImmediateNpcJump() const { return sysFlag749 != 0; }
  bool ShortReduce() const { return sysFlag752 != 0; }
  // This switch and the next share a version but are independent settings; one can be on while the
  // other is off. The same holds for the 818 pair and the four 845 switches.
  bool ImmediateContactTriggers() const { return sysFlag763a != 0; }
  bool HarmlessShotsOnlyTrigger() const { return sysFlag763b != 0; }
  bool OldLocks() const { return sysFlag773 != 0; }
  bool KeepKnockBackOnHeadHit() const { return sysFlag781 != 0; }
  bool FollowFacingForTargets() const { return sysFlag783 != 0; }
  bool OldGroundStick() const { return sysFlag793 != 0; }
  bool PatrolIgnoresSign() const { return sysFlag805 != 0; }
  bool KeepKnockBackOnBlockChara() const { return sysFlag808 != 0; }
  bool BackOutByBlockedFlags() const { return sysFlag818a != 0; }
  bool FlyingKeepsGroundState() const { return sysFlag818b != 0; }
  bool KeepPlacedHero() const { return sysFlag827 != 0; }
  bool PicturesFollowCharacters() const { return sysFlag833 != 0; }
  bool GraceForPassThroughFlyers() const { return sysFlag837 != 0; }
  bool AlwaysReplaceKnockBack() const { return sysFlag841 != 0; }
  bool JumpWhileJumping() const { return sysFlag845a != 0; }
  bool NpcJumpAfterAirTime() const { return sysFlag845b != 0; }
  bool ScaledHeroJump() const { return sysFlag845c != 0; }
  bool NoVerticalCarry() const { return sysFlag845d != 0; }
  bool MarkBeforeTest() const { return sysFlag861 != 0; }
  bool KeepKeyMemory() const { return sysFlag875 != 0; }

  // The channels are int so that callers can calculate with them without narrowing;
  // TransparentColour() fills them with 0..255.
  struct cRgb {
    int red, green, blue;
  };
  cRgb TransparentColour() const {
    // The casts undo the sign of the stored bytes. A byte of 255 is held as -1 in an int8_t;
    // std::uint8_t turns it back into 255 before it widens to int. Without the cast the channel
    // would be -1 and match no pixel value.
    return {static_cast<std::uint8_t>(transRed), static_cast<std::uint8_t>(transGreen),
            static_cast<std::uint8_t>(transBlue)};
  }

  // List entries. Inside the nominal length a missing entry reads as the
  // default an old project would have had (the text of a new project, an
  // item that is off, 0); outside it the access is a checked-access fault.
  bool HandOverGroup(int group) const;
  bool ResetGroup(int group) const;
  // The accessors that return a reference give no sign of whether the entry came from the file or
  // is a default. Code that must know has to compare the index with the list's size.
  const cStatusItem& StatusItem(int index) const;
  int InitialLives(int mode) const;
  bool InfiniteLives(int mode) const;
  const cModeSettings& ModeSettings(int mode) const;
  // The bytes are not UTF-8, so convert them before passing them to anything that expects it.
  const std::string& SystemText(int index) const;  // CP932
  const std::string& SoundName(int index) const;
  int MenuMusic(int kind) const;
  bool MenuMusicLoops(int kind) const;
  const cMenuItem& TitleItem(int kind) const;
  const cMenuItem& StoryMenuItem(int index) const;
  const cMenuItem& OptionItem(int kind) const;
  const std::string& RankingModeName(int mode) const;
  const cIniKey& IniKey(int row) const;
};

// The interface texts of a new project (CP932), index as in systemTexts.
const std::string& DefaultSystemText(int index);
// Row `row` (0..10) of the "System.ini" key table with a new project's defaults.
const cIniKey& DefaultIniKey(int row);

}  // namespace vex
