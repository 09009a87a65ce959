#include "data/system_data.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/checked.h"
#include "core/cp932.h"

namespace vex {

namespace {

using namespace system_lists;

// Program texts are UTF-8 in the source; data strings are CP932.
std::string Sjis(std::string_view utf8) {
  // A text that cannot be converted keeps its UTF-8 bytes.
  return Utf8ToCp932(utf8).value_or(std::string(utf8));
}

// The position is the text's index, so the insertions in AfterLoad must land where these entries
// stand: 14 to 16 for auto-save, 22 to 24 for the map and retry choices.
constexpr std::array<std::string_view, kSystemTexts> kDefaultTexts = {
    "ワールド",
    "ステージ",
    "スコア",
    "ハイスコア",
    "トータルスコア",
    "スコア",
    "残り時間",
    "クリア時間",
    "残りHP",
    "残りSP",
    "ステージに挑む",
    "やっぱりやめる",
    "セーブする",
    "やっぱりやめる",
    "オートセーブＯＮ",
    "オートセーブＯＦＦ",
    "保存先が不明です！一度は「セーブ」して下さい！",
    "タイトルへ戻る",
    "やっぱりやめる",
    "しゅうりょう",
    "つづける",
    "リトライ",
    "マップへ戻る",
    "リトライ",
    "マップへ戻る",
    "Vキーでジャンルの切り替え",
    "スペースキーでタイトルへ戻る",
    "スペースキーで終了",
    "F3キーでランキングへ登録",
};

struct cIniRow {
  std::string_view name;
  std::int32_t value;
};
// The rows of the "System.ini" key table and a new project's defaults.
constexpr std::array<cIniRow, kIniKeys> kIniRows = {{
    {"Direct3D", 2},
    {"WindowMode", 0},
    {"Bpp", 0},
    {"VSync", 2},
    {"D3D_FontCache", 0},
    {"DD_FontCache", 1},
    {"DD_VideoStretch", 0},
    {"ShowFps", 1},
    {"FreeStage", 0},
    {"English", 0},
    {"Midi_DirectMusic", 1},
}};

// Inserts `value` at `at` (filling up to `at` with `fill` first) and, when
// `size` is given, brings the list to that size.
template <class T>
void InsertAt(std::vector<T>& list, std::size_t at, T value, const T& fill = T{},
              std::size_t size = 0) {
  // Without the filling, a list shorter than `at` would be given an insert position past its end.
  // A list of 14 with `at` 16 first gets two fill entries, then the value at index 16.
  if (list.size() < at) list.resize(at, fill);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
  // A size of 0 leaves the length alone; any other size can also cut entries that the insertion
  // pushed off the end.
  if (size != 0) list.resize(size, fill);
}

// Fills a gap with the default texts for those positions, where InsertAt alone would leave empty
// strings. Ten texts with `at` 14 first gain defaults 10 to 13.
void InsertText(std::vector<std::string>& texts, std::size_t at, std::string_view utf8) {
  if (texts.size() < at) {
    for (std::size_t i = texts.size(); i < at; ++i)
      texts.push_back(DefaultSystemText(static_cast<int>(i)));
  }
  InsertAt(texts, at, Sjis(utf8));
}

// Ranking is on for modes 0 to 2, with the first three genres on.
cModeSettings OldModeSettings(int mode) {
  cModeSettings m;
  m.rankingEnabled = mode < 3 ? 1 : 0;
  m.genreOn = {1, 1, 1, 0, 0};
  return m;
}

// A stored entry wins. An index the list should reach but does not gives `missing`, and any other
// goes to CheckedAt. With 3 entries and a nominal 5, index 2 is stored, 4 is missing and 5 goes to
// CheckedAt. The result is a reference, so `missing` must outlive the call; the accessors pass
// statics.
template <class T>
const T& Tolerant(const std::vector<T>& list, int index, int nominal, const T& missing) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size())
    return list[static_cast<std::size_t>(index)];
  if (index >= 0 && index < nominal) return missing;
  return CheckedAt(list, index);
}

template <class T>
int TolerantValue(const std::vector<T>& list, int index, int nominal, int missing) {
  static const T zero{};
  const T& v = Tolerant(list, index, nominal, zero);
  // The address is compared, not the value, because a stored 0 must stay 0 and not turn into
  // `missing`.
  if (&v == &zero) return missing;
  return v;
}

// Switches that keep an older behaviour, on for files older than the version.
struct cSwitchSince {
  std::int32_t cSystemData::*field;
  int version;
};
constexpr cSwitchSince kOnBefore[] = {
    {&cSystemData::sysFlag677, 677},  {&cSystemData::sysFlag695, 695},
    {&cSystemData::sysFlag697, 697},  {&cSystemData::sysFlag721, 721},
    {&cSystemData::sysFlag728, 728},  {&cSystemData::sysFlag733, 733},
    {&cSystemData::sysFlag744, 744},  {&cSystemData::sysFlag749, 749},
    {&cSystemData::sysFlag752, 752},  {&cSystemData::sysFlag763a, 763},
    {&cSystemData::sysFlag763b, 763}, {&cSystemData::sysFlag768, 768},
    {&cSystemData::sysFlag773, 773},  {&cSystemData::sysFlag781, 781},
    {&cSystemData::sysFlag782, 782},  {&cSystemData::sysFlag783, 783},
    {&cSystemData::sysFlag793, 793},  {&cSystemData::sysFlag805, 805},
    {&cSystemData::sysFlag808, 808},  {&cSystemData::sysFlag818a, 818},
    {&cSystemData::sysFlag818b, 818}, {&cSystemData::sysFlag819, 819},
    {&cSystemData::sysFlag822, 822},  {&cSystemData::sysFlag827, 827},
    {&cSystemData::sysFlag831, 831},  {&cSystemData::sysFlag837, 837},
    {&cSystemData::sysFlag839, 839},  {&cSystemData::sysFlag841, 841},
    {&cSystemData::sysFlag845a, 845}, {&cSystemData::sysFlag845b, 845},
    {&cSystemData::sysFlag845c, 845}, {&cSystemData::sysFlag855, 855},
    {&cSystemData::sysFlag861, 861},  {&cSystemData::sysFlag875, 875},
};

}  // namespace

// The table is converted once, on the first call. The range test matters because SystemText asks
// for the default before its own index has been checked.
const std::string& DefaultSystemText(int index) {
  static const auto texts = [] {
    std::array<std::string, kSystemTexts> t;
    for (std::size_t i = 0; i < t.size(); ++i)
      t[i] = Sjis(kDefaultTexts[i]);
    return t;
  }();
  static const std::string none;
  if (index < 0 || index >= kSystemTexts) return none;
  return texts[static_cast<std::size_t>(index)];
}

// A row outside the table gives the nearest end. IniKey evaluates this for any row it is passed,
// even when the stored key is then used.
const cIniKey& DefaultIniKey(int row) {
  static const auto keys = [] {
    std::array<cIniKey, kIniKeys> k;
    for (std::size_t i = 0; i < k.size(); ++i) {
      k[i].iniName = std::string(kIniRows[i].name);
      k[i].iniValue = kIniRows[i].value;
    }
    return k;
  }();
  return keys[static_cast<std::size_t>(std::clamp(row, 0, kIniKeys - 1))];
}

void cSystemData::AfterLoad(const cReadContext& ctx) {
  const int v = ctx.version;
  // A current file skips the filling at the end as well; the accessors cover any list it left
  // short.
  if (v >= DATA_VERSION) return;

  if (v < 113) sysFlag113 = 0;
  if (v < 157) pictureTitleMenu = 0;
  if (v < 167) storyShowBest = storyShowTotal = challengeShowBest = challengeShowTotal = 1;
  // The insertions at 14 and 9 further down move this entry up again, so the three must stay in
  // version order.
  if (v < 168) InsertAt<std::int8_t>(handOverGroups, 16, 1, 0, kGroups);
  if (v < 169) {
    cMenuItem autoSave;
    autoSave.enabled = 1;
    autoSave.label = Sjis("オートセーブ");
    InsertAt(storyMenuItems, 1, autoSave);
    storyMenuItems.resize(kStoryMenuItems);
    // Each insertion moves the one before it up: ON, OFF, then the warning.
    InsertText(systemTexts, 14, "保存先が不明です！一度は「セーブ」して下さい！");
    // All three go in at 14, so the list ends with ON at 14, OFF at 15 and the warning at 16.
    InsertText(systemTexts, 14, "オートセーブＯＦＦ");
    InsertText(systemTexts, 14, "オートセーブＯＮ");
  }
  if (v < 170) fontFlagSmall = 0;
  // Versions that stored no mode settings: ranking for the playing modes.
  if (v <= 185) {
    // Cleared first so that the list holds one entry per playing mode and nothing that was there
    // before.
    modeSettings.clear();
    for (int mode = 0; mode < kPlayModes; ++mode)
      modeSettings.push_back(OldModeSettings(mode));
  }
  if (v < 181) {
    for (std::size_t mode = 0; mode < 3 && mode < modeSettings.size(); ++mode) {
      auto& genres = modeSettings[mode].genreOn;
      genres.resize(kGenres, 0);
      genres[3] = genres[4] = 0;
    }
  }
  if (v < 184) recordReplays = 1;
  if (v < 185) extraLifeOn = 1;
  if (v < 187) {
    imageColourMode = 0;
    transRed = 0;
    // 177 does not fit a signed byte and is held as -79; the bits are the same, so code using it
    // must go through an unsigned byte.
    transGreen = static_cast<std::int8_t>(177);
    transBlue = 0;
  }
  if (v < 188) storyRestoreVars = challengeRestoreVars = freeRestoreVars = 1;
  if (v < 191) infiniteLives.assign(kPlayModes, 0);
  if (v < 192) directRestoreVars = 1;
  if (v < 193) {
    // Index 22 goes before 23, so the pair stays together; the step for 756 later moves both up by
    // one.
    InsertText(systemTexts, 22, "リトライ");
    InsertText(systemTexts, 23, "マップへ戻る");
  }
  if (v < 201) InsertAt<std::int8_t>(handOverGroups, 14, 0, 0, kGroups);
  if (v < 202) menuMusicLoop.assign(kMusicKinds, 1);
  if (v < 205) fontFace = 60;
  if (v < 210) InsertAt<std::int8_t>(handOverGroups, 9, 0, 0, kGroups);
  if (v < 214) sysFlag214 = 1;
  if (v < 224) storyRetryCleared = challengeRetryCleared = 0;
  if (v < 261) sysFlag261 = 1;
  if (v < 272) sysFlag272 = 0;

  if (v < 287) sysFlag287 = 0;
  // Depends on imageColourMode, which the step for 187 may just have set to 0, so it must come
  // after that step.
  if (v < 289) paletteCycling = imageColourMode == 0 ? 1 : 0;
  if (v < 501) resetGroups.assign(kGroups, 0);
  if (v < 515) flashSpeed = 16;
  if (v < 525) sysFlag525 = 1;
  if (v < 555) sysFlag555 = 1;
  if (v < 587) {
    // The resize makes sure that items 2 and 3 exist before they are written.
    statusItems.resize(kStatusItems);
    for (std::size_t i : {2u, 3u}) {
      statusItems[i].lowThreshold = 33;
      statusItems[i].lowInPercent = 1;
    }
  }
  // Files from 617 to 636 get 0, older ones 1.
  if (v < 637) sysFlag637 = v >= 617 ? 0 : 1;
  if (v < 669) sysFlag669 = 1;
  if (v < 670) {
    d3dScreenDepth = 0;
    ddScreenDepth = 2;
  }

  // A file of version 800 turns on the switches from 805 upwards and keeps sysFlag793 as it was
  // read.
  for (const cSwitchSince& s : kOnBefore)
    if (v < s.version) this->*s.field = 1;
  if (v >= 817 && v <= 832) sysFlag833 = 1;
  // On for versions 656 to 844, off for anything older.
  if (v < 845) sysFlag845d = v >= 656 ? 1 : 0;

  // Must follow the step for 193. Retry and map, put at 22 and 23 there, move to 23 and 24, which
  // gives the order of the default table.
  if (v < 756) InsertText(systemTexts, 22, "マップへ戻る");
  if (v < 757) storyGiveUpCleared = 0;
  if (v < 821) saveSlotsOn = 0;
  if (v < 838) pauseKeyOn = 1;

  // Only rows past the stored ones are added, so a project's own keys keep their values.
  for (int row = static_cast<int>(iniKeys.size()); row < kIniKeys; ++row)
    iniKeys.push_back(DefaultIniKey(row));
  // Old projects get the texts they did not have; before 756 the list was
  // brought to exactly 29.
  for (int i = static_cast<int>(systemTexts.size()); i < kSystemTexts; ++i)
    systemTexts.push_back(DefaultSystemText(i));
  // After the filling this can only shorten, dropping texts that the insertions pushed past the
  // end.
  if (v < 756) systemTexts.resize(kSystemTexts);
}

bool cSystemData::HandOverGroup(int group) const {
  return TolerantValue(handOverGroups, group, kGroups, 0) != 0;
}

bool cSystemData::ResetGroup(int group) const {
  return TolerantValue(resetGroups, group, kGroups, 0) != 0;
}

const cStatusItem& cSystemData::StatusItem(int index) const {
  static const cStatusItem missing;
  return Tolerant(statusItems, index, kStatusItems, missing);
}

int cSystemData::InitialLives(int mode) const {
  return TolerantValue(initialLives, mode, kPlayModes, 0);
}

bool cSystemData::InfiniteLives(int mode) const {
  return TolerantValue(infiniteLives, mode, kPlayModes, 0) != 0;
}

const cModeSettings& cSystemData::ModeSettings(int mode) const {
  static const auto missing = [] {
    std::array<cModeSettings, kPlayModes> m;
    for (int i = 0; i < kPlayModes; ++i)
      m[static_cast<std::size_t>(i)] = OldModeSettings(i);
    return m;
  }();
  static const cModeSettings none;
  const cModeSettings& fallback =
      mode >= 0 && mode < kPlayModes ? missing[static_cast<std::size_t>(mode)] : none;
  return Tolerant(modeSettings, mode, kPlayModes, fallback);
}

const std::string& cSystemData::SystemText(int index) const {
  return Tolerant(systemTexts, index, kSystemTexts, DefaultSystemText(index));
}

const std::string& cSystemData::SoundName(int index) const {
  static const std::string none;
  return Tolerant(soundNames, index, kSoundNames, none);
}

int cSystemData::MenuMusic(int kind) const {
  return TolerantValue(menuMusic, kind, kMusicKinds, 0);
}

// A missing entry counts as looping, like the 1 that AfterLoad assigns before version 202, while a
// stored 0 still means no loop.
bool cSystemData::MenuMusicLoops(int kind) const {
  return TolerantValue(menuMusicLoop, kind, kMusicKinds, 1) != 0;
}

const cMenuItem& cSystemData::TitleItem(int kind) const {
  static const cMenuItem off;
  return Tolerant(titleItems, kind, kTitleItems, off);
}

const cMenuItem& cSystemData::StoryMenuItem(int index) const {
  static const cMenuItem off;
  return Tolerant(storyMenuItems, index, kStoryMenuItems, off);
}

const cMenuItem& cSystemData::OptionItem(int kind) const {
  static const cMenuItem off;
  return Tolerant(optionItems, kind, kOptionItems, off);
}

const std::string& cSystemData::RankingModeName(int mode) const {
  static const std::string none;
  return Tolerant(rankingModeNames, mode, kRankingModes, none);
}

const cIniKey& cSystemData::IniKey(int row) const {
  return Tolerant(iniKeys, row, kIniKeys, DefaultIniKey(row));
}

}  // namespace vex
