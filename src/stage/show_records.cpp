/*
 * Measures message text on the message font's grid, and sets up, empties and hashes the stage's
 * show records. The constructor reserves each list's room up front, and Clear empties the lists
 * for reuse without giving that room back. AddToHash feeds the lists, then the screen colour, then
 * the screen effect to the hasher in a fixed order, so equal records give equal hashes.
 */
#include "stage/show_records.h"

#include <algorithm>

#include "core/cp932.h"

namespace vex {

namespace {

constexpr std::int32_t kTextCell = 16;

void HashText(cStateHasher& hash, const std::string& text) {
  hash.AddBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

// Every character takes one 16-dot cell, whether it is one byte or two. "AB\nC" has a widest line
// of 2 cells and 2 lines, so it measures 32 x 32. Empty text is 0 wide but still one line, 16
// dots, high.
cTextExtent MessageTextExtent(const std::string& text) {
  std::int32_t widest = 0, cells = 0, lines = 1;
  for (std::size_t i = 0; i < text.size();) {
    // Both bytes are stepped over together, so the second is never counted as a character of its
    // own.
    if (StartsDoubleByte(text, i)) {
      ++cells;
      i += 2;
      continue;
    }
    if (text[i] == '\n') {
      widest = std::max(widest, cells);
      cells = 0;
      ++lines;
    } else {
      ++cells;
    }
    ++i;
  }
  // The last line has no line break to close it, so it is measured here.
  widest = std::max(widest, cells);
  return {widest * kTextCell, lines * kTextCell};
}

cShowRecords::cShowRecords() {
  messages.reserve(kMessageRoom);
  pictures.reserve(kPictureRoom);
  effects.reserve(kEffectRoom);
  charaEffects.reserve(kCharaEffectRoom);
  deaths.reserve(kDeathRoom);
  popups.reserve(kPopupRoom);
}

void cShowRecords::Clear() {
  messages.clear();
  pictures.clear();
  effects.clear();
  charaEffects.clear();
  deaths.clear();
  popups.clear();
  colour = {};
  screenEffect.Stop();
}

void cShowRecords::AddToHash(cStateHasher& hash) const {
  // Each list's size goes in before its entries, so entries cannot pass for those of a
  // neighbouring list.
  hash.Add(messages.size());
  for (const cShowMessage& m : messages) {
    HashText(hash, m.text);
    HashText(hash, m.sourceText);
    for (std::int32_t v :
         {m.width, m.height, m.position, m.blockX, m.blockY, m.offsetX, m.offsetY, m.durationMode,
          m.frames, m.refreshInterval, m.messageId, m.owner, m.opening, m.x, m.y, m.keptX, m.keptY})
      hash.AddInt(v);
    for (bool b : {m.keepOnScreen, m.wait, m.expandCodes, m.pinned, m.refresh, m.useId, m.window,
                   m.placed, m.onStage})
      hash.AddBool(b);
  }
  hash.Add(pictures.size());
  for (const cShowPicture& p : pictures) {
    for (std::int32_t v :
         {p.picture, p.position, p.blockX, p.blockY, p.offsetX, p.offsetY, p.plane, p.scale,
          p.durationMode, p.frames, p.pictureId, p.owner, p.anchorX, p.anchorY, p.keptX, p.keptY})
      hash.AddInt(v);
    for (bool b : {p.wait, p.pinned, p.useId, p.followOwner, p.placed, p.onStage})
      hash.AddBool(b);
  }
  hash.Add(effects.size());
  for (const cShowEffect& e : effects)
    for (std::int32_t v : {e.effect, e.x, e.y, e.width, e.height, e.frame, e.tick, e.number})
      hash.AddInt(v);
  hash.Add(charaEffects.size());
  for (const cCharaEffectRun& r : charaEffects) {
    hash.AddInt(r.chara);
    r.progress.AddToHash(hash);
  }
  hash.Add(deaths.size());
  for (const cDeathShow& d : deaths) {
    for (std::int32_t v : {d.chara, d.layer, d.pictureKind, d.pictureNo, d.pictureSub, d.cell,
                           d.direction, d.x, d.y, d.width, d.height})
      hash.AddInt(v);
    d.progress.AddToHash(hash);
  }
  hash.Add(popups.size());
  for (const cShowPopup& p : popups)
    for (std::int32_t v : {p.pictureNo, p.x, p.y, p.frames})
      hash.AddInt(v);
  const cScreenColour& c = colour;
  // The colour bytes are widened because the braced list needs one common type.
  for (std::int32_t v :
       {std::int32_t{c.red}, std::int32_t{c.green}, std::int32_t{c.blue}, c.strength, c.frames,
        c.flashCount, std::int32_t{c.prevRed}, std::int32_t{c.prevGreen}, std::int32_t{c.prevBlue},
        c.prevStrength, c.prevLevel, c.t, c.flashes, c.level, std::int32_t{c.shownRed},
        std::int32_t{c.shownGreen}, std::int32_t{c.shownBlue}})
    hash.AddInt(v);
  for (bool b : {c.active, c.restore, c.flash})
    hash.AddBool(b);
  screenEffect.AddToHash(hash);
}

}  // namespace vex
