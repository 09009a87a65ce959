#pragma once
// What the stage shows besides its objects: messages, pictures, effects, the
// screen colour and the running screen effect. The simulation keeps them, so
// they go into the state hash; drawing only reads them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state_hash.h"
#include "graphics/effect_progress.h"

namespace vex {

// How long a message or a picture stays.
enum ShowDuration : std::int32_t { kUntilKey = 0, kUntilStageEnd = 1, kForTime = 2 };

inline constexpr std::int32_t kNoOwner = -1;

// One message of the stage's message list.
struct cShowMessage {
  std::string text;        // as shown, codes expanded
  std::string sourceText;  // as written, for refreshes
  std::int32_t width = 0, height = 0;
  std::int32_t position = 0;
  std::int32_t blockX = 0, blockY = 0;
  std::int32_t offsetX = 0, offsetY = 0;
  bool keepOnScreen = false;
  std::int32_t durationMode = kUntilKey;
  std::int32_t frames = 0;
  bool wait = false;
  bool expandCodes = false;
  bool pinned = false;
  bool refresh = false;
  std::int32_t refreshInterval = 0;
  bool useId = false;
  std::int32_t messageId = 0;
  bool window = false;
  std::int32_t owner = kNoOwner;
  // Frames of the window's opening still to play (10 down to 0).
  std::int32_t opening = 0;
  // Where it stands this frame, in screen dots.
  std::int32_t x = 0, y = 0;
  // The position kept by the pin rule: on the screen, or on the stage.
  bool placed = false;
  bool onStage = false;
  std::int32_t keptX = 0, keptY = 0;
};

// One picture of the stage's picture list.
struct cShowPicture {
  std::int32_t picture = 0;
  std::int32_t position = 0;
  std::int32_t blockX = 0, blockY = 0;
  std::int32_t offsetX = 0, offsetY = 0;
  std::int32_t plane = 0;
  std::int32_t scale = 100;
  std::int32_t durationMode = kUntilKey;
  std::int32_t frames = 0;
  bool wait = false;
  bool pinned = false;
  bool useId = false;
  std::int32_t pictureId = 0;
  std::int32_t owner = kNoOwner;
  bool followOwner = false;
  // The point the picture hangs on this frame, in screen dots: its centre
  // for positions 0 to 2, its top-left corner otherwise (before the offsets).
  std::int32_t anchorX = 0, anchorY = 0;
  bool placed = false;
  bool onStage = false;
  std::int32_t keptX = 0, keptY = 0;
};

// An effect of the effect list ("エフェクトの実行").
struct cShowEffect {
  std::int32_t effect = 0;
  std::int32_t x = 0, y = 0;  // stage dots
  std::int32_t width = 0, height = 0;
  std::int32_t frame = 0;  // of the effect's frames
  std::int32_t tick = 0;   // frames shown of it
  // A damage number shows this value in the effect's digit cells; plain
  // effects show none.
  std::int32_t number = kNoNumber;
  static constexpr std::int32_t kNoNumber = -1;
};

// A taken item's picture rising over the taker.
struct cShowPopup {
  std::int32_t pictureNo = 0;
  std::int32_t x = 0, y = 0;  // stage dots of the picture's top-left
  std::int32_t frames = 0;    // still to show
};

// A character's death as it plays out: the character's last picture drawn
// through its death effect, where it died. The character itself may have
// left the world already.
struct cDeathShow {
  std::int32_t chara = kNoOwner;
  std::int32_t layer = 0;
  std::int32_t pictureKind = 0, pictureNo = 0, pictureSub = 0;
  std::int32_t cell = 0;
  std::int32_t direction = 0;
  std::int32_t x = 0, y = 0;  // stage dots of the picture's top-left
  std::int32_t width = 0, height = 0;
  cEffectProgress progress;
};

// "画面の色を変更": the whole screen tinted toward a colour.
struct cScreenColour {
  bool active = false;
  std::uint8_t red = 0, green = 0, blue = 0;
  std::int32_t strength = 0;  // percent
  bool restore = false;
  std::int32_t frames = 0;  // of the fade
  bool flash = false;
  std::int32_t flashCount = 0;
  std::uint8_t prevRed = 0, prevGreen = 0, prevBlue = 0;
  std::int32_t prevStrength = 0;
  std::int32_t prevLevel = 255;
  std::int32_t t = 0;
  std::int32_t flashes = 0;
  // 255 no tint, 0 the colour itself; the colour the tint goes to.
  std::int32_t level = 255;
  std::uint8_t shownRed = 0, shownGreen = 0, shownBlue = 0;
};

// A character's running effect.
struct cCharaEffectRun {
  std::int32_t chara = kNoOwner;
  cEffectProgress progress;
};

// The modal wait in progress.
enum WaitKind : std::int32_t { kWaitGame = 0, kWaitMessage = 1, kWaitEffect = 2, kWaitPicture = 3 };

// Everything of the above the stage holds. The lists keep their room so that
// play allocates nothing frame by frame; entries beyond it are dropped.
struct cShowRecords {
  static constexpr std::size_t kMessageRoom = 64;
  static constexpr std::size_t kPictureRoom = 64;
  static constexpr std::size_t kEffectRoom = 256;
  static constexpr std::size_t kCharaEffectRoom = 256;
  static constexpr std::size_t kDeathRoom = 256;
  static constexpr std::size_t kPopupRoom = 64;

  std::vector<cShowMessage> messages;
  std::vector<cShowPicture> pictures;
  std::vector<cShowEffect> effects;
  std::vector<cCharaEffectRun> charaEffects;
  std::vector<cDeathShow> deaths;
  std::vector<cShowPopup> popups;
  cScreenColour colour;
  cEffectProgress screenEffect;

  cShowRecords();
  void Clear();
  void AddToHash(cStateHasher& hash) const;
};

// The size of a message's text with the message font: a 16-dot grid, line by line.
struct cTextExtent {
  std::int32_t width = 0, height = 0;
};
cTextExtent MessageTextExtent(const std::string& text);

}  // namespace vex
