// Messages and pictures: made from the commands, placed every frame.
#include "stage/world_shows.h"

#include <algorithm>

#include "core/messages.h"
#include "core/numeric.h"
#include "core/report_log.h"
#include "data/project.h"
#include "flow/code_expand.h"
#include "flow/flow_runner.h"
#include "stage/screen_rect.h"
#include "stage/show_params.h"
#include "stage/stage_world.h"

namespace vex {

using namespace shows;

// Expands from the source text again, because the shown text no longer holds the codes. The size
// is measured anew only when the result differs.
void cWorldShows::RefreshMessage(cShowMessage& m) {
  if (!m.expandCodes) return;
  ExpandCodes(m.sourceText, world.codeHost, expanded);
  if (expanded == m.text) return;
  // Swapped, not moved: both keep their room for the next frames.
  m.text.swap(expanded);
  const cTextExtent size = MessageTextExtent(m.text);
  m.width = size.width;
  m.height = size.height;
}

void cWorldShows::ShowMessage(std::span<const std::int32_t> p, const std::string& text) {
  const bool useId = Param(p, 12) != 0;
  const std::int32_t id = Param(p, 13);
  const bool erase = Param(p, 15) != 0;
  auto& list = records.messages;
  // The list's size stands for "no such message" and is tested that way below. If ids repeat, the
  // last match is taken.
  std::size_t at = list.size();
  if (useId) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].useId && list[i].messageId == id) at = i;
  }
  if (erase) {
    // Erasing needs an id; without one the command leaves the list alone and shows nothing.
    if (useId && at < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return;
  }
  cShowMessage m;
  m.sourceText = text;
  m.expandCodes = Param(p, 9) != 0;
  m.text = m.expandCodes ? ExpandCodes(text, world.codeHost) : text;
  const cTextExtent size = MessageTextExtent(m.text);
  m.width = size.width;
  m.height = size.height;
  m.position = std::clamp(Param(p, 0), 0, 8);
  m.blockX = Param(p, 1);
  m.blockY = Param(p, 2);
  m.offsetX = Param(p, 3);
  m.offsetY = Param(p, 4);
  m.keepOnScreen = Param(p, 5) != 0;
  m.durationMode = std::clamp(Param(p, 6), 0, 2);
  m.frames = ShowFrames(Param(p, 7), Param(p, 17) != 0);
  m.wait = Param(p, 8) != 0;
  m.pinned = Param(p, 10) != 0;
  m.refresh = Param(p, 11) != 0;
  m.refreshInterval = Param(p, 16);
  m.useId = useId;
  m.messageId = id;
  m.window = Param(p, 14) != 0;
  // Places 1 to 3 belong to the acting character and 4 to 6 to the hero. Advance removes the
  // message once that owner is gone.
  if (m.position >= 1 && m.position <= 3) m.owner = world.ActingChara().id;
  if (m.position >= 4 && m.position <= 6) m.owner = world.Hero().id;
  // Asked once, before the wait: it decides on the opening frames, the opening sound and the key
  // delay in RunWait, which have to agree.
  const bool windowOpen = WindowOpen();
  const bool opens = m.durationMode == kUntilKey && !windowOpen;
  m.opening = opens && m.window ? kOpeningFrames : 0;
  PlaceMessage(m);
  if (at < list.size()) {
    // The same size keeps the entry and where it stands; another size is a new entry at its place.
    if (list[at].width == m.width && list[at].height == m.height) {
      // Only the texts change here. Duration, wait and place stay those of the stored message, and
      // the new command's are dropped.
      list[at].text = m.text;
      list[at].sourceText = m.sourceText;
    } else {
      list[at] = std::move(m);
    }
  } else if (list.size() < cShowRecords::kMessageRoom) {
    list.push_back(std::move(m));
    at = list.size() - 1;
  } else {
    Report("message dropped: the stage shows %zu already", list.size());
    return;
  }
  // The wait is read from the entry in the list, which after a mere change of text still has its
  // earlier settings.
  const cShowMessage& shown = list[at];
  if (!shown.wait || shown.durationMode == kUntilStageEnd) return;
  const bool keyWait = shown.durationMode == kUntilKey;
  if (keyWait && !windowOpen) world.tally.sounds.Add(kSoundMessageOpen);
  // Copied before the wait, because the reference may no longer be valid once the list has
  // changed.
  const bool keepId = shown.useId;
  const std::int32_t keptId = shown.messageId;
  RunWait(kWaitMessage, keyWait, shown.frames, windowOpen);
  // The list may have changed under the wait's drawing: find the message again.
  for (std::size_t i = list.size(); i-- > 0;) {
    // With an id the message is found wherever it now stands; without one its old index is used.
    // If neither fits, nothing is erased.
    if (keepId ? (list[i].useId && list[i].messageId == keptId) : i == at) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

void cWorldShows::PlaceMessage(cShowMessage& m) {
  const std::int32_t sx = TruncToInt(world.ScrollX());
  const std::int32_t sy = TruncToInt(world.ScrollY());
  // A message kept on the stage moves against the scroll: kept at 500 with a scroll of 180 it is
  // drawn at 320. Once kept, it is not fitted to the screen again.
  if (m.placed && m.onStage) {
    m.x = m.keptX - sx;
    m.y = m.keptY - sy;
    return;
  }
  if (m.placed) {
    m.x = m.keptX;
    m.y = m.keptY;
    return;
  }
  std::int32_t x = 0, y = 0;
  const std::int32_t w = m.width, h = m.height;
  switch (m.position) {
    case 0:
      x = kCentreX - w / 2 + m.offsetX;
      y = kCentreY - h / 2 + m.offsetY;
      break;
    case 7:
      x = m.blockX * kCell + m.offsetX;
      y = m.blockY * kCell + m.offsetY;
      break;
    case 8:
      x = (m.blockX + kMargin) * kCell + m.offsetX - sx;
      y = (m.blockY + kMargin) * kCell + m.offsetY - sy;
      break;
    default: {
      const cChara* owner = world.FindChara(m.owner);
      // Leaves x and y as they were.
      if (!owner) return;
      const cScreenRect r = ScreenRectOf(*owner, world);
      x = r.left + r.width / 2 - w / 2 + m.offsetX;
      // Both owners share the three places: position 5 gives (5 - 1) % 3 = 1, below the picture
      // with one dot between. 0 is above it and 2 is centred on it.
      const int place = (m.position - 1) % 3;
      if (place == 0) y = r.top - h + m.offsetY;
      if (place == 1) y = r.top + r.height + 1 + m.offsetY;
      if (place == 2) y = r.top + r.height / 2 - h / 2 + m.offsetY;
    }
  }
  if (m.keepOnScreen) {
    // The left and top limits come last and so win: a message wider than the screen starts at 0,
    // and one too tall starts at 20.
    if (x + w > kScreenW - 2) x = kScreenW - w;
    x = std::max(x, 0);
    if (y + h > kScreenH - 2) y = kScreenH - h;
    if (y <= 19) y = 20;
  }
  m.x = x;
  m.y = y;
  // Pinned means fixed to the screen. An unpinned screen place is turned into a stage point and
  // scrolls away; a pinned one is worked out again each time. For owners and stage cells it is the
  // other way round: pinned freezes the first screen point, and unpinned follows.
  const bool screenKind = m.position == 0 || m.position == 7;
  if (screenKind && !m.pinned) {
    m.placed = true;
    m.onStage = true;
    m.keptX = x + sx;
    m.keptY = y + sy;
  } else if (!screenKind && m.pinned) {
    m.placed = true;
    m.keptX = x;
    m.keptY = y;
  }
}

void cWorldShows::ShowPicture(std::span<const std::int32_t> p) {
  auto& list = records.pictures;
  const std::int32_t picture = Param(p, 0);
  const bool useId = Param(p, 12) != 0;
  const std::int32_t id = Param(p, 13);
  std::size_t at = list.size();
  if (useId)
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].useId && list[i].pictureId == id) at = i;
  if (picture == 0) {
    // Picture 0 removes the one with the id or, unlike an erased message, all of them when no id
    // is used.
    if (!useId)
      list.clear();
    else if (at < list.size())
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return;
  }
  cShowPicture s;
  s.picture = picture;
  s.position = std::clamp(Param(p, 1), 0, 4);
  s.blockX = Param(p, 2);
  s.blockY = Param(p, 3);
  s.offsetX = Param(p, 4);
  s.offsetY = Param(p, 5);
  s.plane = Param(p, 6) != 0 ? 1 : 0;
  s.scale = std::clamp(Param(p, 7), 1, 1000);
  s.durationMode = std::clamp(Param(p, 8), 0, 2);
  s.frames = ShowFrames(Param(p, 9), Param(p, 14) != 0);
  s.wait = Param(p, 10) != 0;
  s.pinned = Param(p, 11) != 0;
  s.useId = useId;
  s.pictureId = id;
  if (s.position == 1) s.owner = world.ActingChara().id;
  if (s.position == 2) s.owner = world.Hero().id;
  s.followOwner = world.Project().systemData.PicturesFollowCharacters();
  PlacePicture(s);
  if (at < list.size()) {
    // The whole entry is replaced, so the new command's duration and wait apply, unlike a message
    // of the same size.
    list[at] = s;
  } else if (list.size() < cShowRecords::kPictureRoom) {
    list.push_back(s);
    at = list.size() - 1;
  } else {
    Report("picture dropped: the stage shows %zu already", list.size());
    return;
  }
  if (!s.wait || s.durationMode == kUntilStageEnd) return;
  RunWait(kWaitPicture, s.durationMode == kUntilKey, s.frames, false);
  for (std::size_t i = list.size(); i-- > 0;) {
    // Without an id the last picture in the list goes, as the new one was added at the end.
    if (!useId || (list[i].useId && list[i].pictureId == id)) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

void cWorldShows::PlacePicture(cShowPicture& p) {
  const std::int32_t sx = TruncToInt(world.ScrollX());
  const std::int32_t sy = TruncToInt(world.ScrollY());
  if (p.placed) {
    // Set before the owner is looked up, so the kept point stands when the lines below return
    // early.
    p.anchorX = p.onStage ? p.keptX - sx : p.keptX;
    p.anchorY = p.onStage ? p.keptY - sy : p.keptY;
    // An owner followed every frame keeps moving the kept stage point.
    if (!(p.followOwner && (p.position == 1 || p.position == 2))) return;
  }
  std::int32_t x = 0, y = 0;
  switch (p.position) {
    case 0:
      x = kCentreX;
      y = kCentreY;
      break;
    case 3:
      x = p.blockX * kCell;
      y = p.blockY * kCell;
      break;
    case 4:
      x = (p.blockX + kMargin) * kCell - sx;
      y = (p.blockY + kMargin) * kCell - sy;
      break;
    default: {
      const cChara* owner = world.FindChara(p.owner);
      if (!owner) return;  // the last known centre stays
      const cScreenRect r = ScreenRectOf(*owner, world);
      x = r.CentreX();
      y = r.CentreY();
      // A pinned picture stays at its first screen point even when the project lets pictures
      // follow their characters.
      if (p.placed && p.pinned) return;
    }
  }
  // The anchor is a centre without the offsets, which stay in the record.
  p.anchorX = x;
  p.anchorY = y;
  const bool screenKind = p.position == 0 || p.position == 3;
  const bool ownerKind = p.position == 1 || p.position == 2;
  if (screenKind && !p.pinned) {
    p.placed = true;
    p.onStage = true;
    p.keptX = x + sx;
    p.keptY = y + sy;
  } else if (!screenKind && p.pinned) {
    p.placed = true;
    p.keptX = x;
    p.keptY = y;
  } else if (ownerKind && !p.followOwner) {
    // Taken once: the centre stays where the owner was, on the stage.
    p.placed = true;
    p.onStage = true;
    p.keptX = x + sx;
    p.keptY = y + sy;
  }
}

}  // namespace vex
