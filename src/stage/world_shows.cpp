/*
 * Carries out the presentation commands of flows and keeps what they put on the stage: effects,
 * deaths, rising item pictures, the screen colour and a music request. Commands add or change
 * entries in the shared records, where effects and deaths hold stage dots so that the scroll can
 * move under them. Advance runs after a play frame, drops what has run out and closes the gaps in
 * place. A command that asks for a wait goes through RunWait, which takes one frame after another
 * from the wait host before the command returns.
 */
#include "stage/world_shows.h"

#include <algorithm>

#include "core/messages.h"
#include "core/numeric.h"
#include "core/report_log.h"
#include "data/project.h"
#include "flow/code_expand.h"
#include "flow/flow_runner.h"
#include "stage/chara_animation.h"
#include "stage/screen_rect.h"
#include "stage/show_params.h"
#include "stage/stage_world.h"

namespace vex {

using namespace shows;

namespace {

// Frames at the start of a message's key wait in which a press is swallowed, so the press that led
// here does not also close the message. It applies only when the window was not open yet.
constexpr std::int32_t kKeyDelay = 10;
constexpr std::uint16_t kDecideButton = 1;
constexpr int kSoundWaitKey = 1;
// A taken item's picture rises a dot a frame for half a second.
constexpr std::int32_t kPopupFrames = 30;
constexpr std::int32_t kPictureSide = 32;

}  // namespace

// The wait host and the count of waited frames stay as they are: the count runs on across stages.
void cWorldShows::Clear() {
  records.Clear();
  music = {};
}

// The waited frames count too, so two runs that differ only in the length of a wait do not hash
// alike.
void cWorldShows::AddToHash(cStateHasher& hash) const {
  records.AddToHash(hash);
  hash.AddBool(music.pending);
  hash.AddInt(music.number);
  hash.AddInt(music.second);
  hash.Add(waitFrames);
}

// Reading clears the request, so it is handed over once. A newer request overwrites one not taken
// yet.
cMusicRequest cWorldShows::TakeMusicRequest() {
  const cMusicRequest r = music;
  music = {};
  return r;
}

const cEffectProgress* cWorldShows::CharaEffect(std::int32_t chara) const {
  for (const cCharaEffectRun& r : records.charaEffects)
    if (r.chara == chara) return &r.progress;
  return nullptr;
}

void cWorldShows::AddPopups(std::span<const cItemPopup> taken) {
  const cHero& hero = world.Hero();
  for (const cItemPopup& p : taken) {
    if (records.popups.size() >= cShowRecords::kPopupRoom) return;
    // With a hero 24 dots wide at x 100 the picture starts at 100 + 12 - 16 = 96, four dots left
    // of the box on either side.
    if (p.pictureNo <= 0) continue;
    // Centred over the taker's box, just above it.
    records.popups.push_back({p.pictureNo, TruncToInt(p.x) + hero.width / 2 - kPictureSide / 2,
                              TruncToInt(p.y) - kPictureSide, kPopupFrames});
  }
}

bool cWorldShows::DeathShowing(std::int32_t chara) const {
  return std::any_of(records.deaths.begin(), records.deaths.end(),
                     [chara](const cDeathShow& d) { return d.chara == chara; });
}

void cWorldShows::ShowDamage(std::int32_t effect, const cChara& victim, std::int32_t amount) {
  const cDatabases& db = world.Project().databases;
  // Entry 0 stands for no effect, so it is skipped together with numbers outside the table.
  if (effect <= 0 || static_cast<std::size_t>(effect) >= db.effects.size()) return;
  if (records.effects.size() >= cShowRecords::kEffectRoom) return;
  const cEffectEntry& entry = db.effects[static_cast<std::size_t>(effect)];
  cShowEffect e;
  e.effect = effect;
  e.number = std::max(amount, 0);
  // One digit at least, so an amount of 0 still has a width. For 120 the loop runs through 120 and
  // 12 and gives 3 digits; with a digit width of 16 the effect is 48 wide.
  std::int32_t digits = 1;
  for (std::int32_t v = e.number; v >= 10; v /= 10)
    ++digits;
  e.width = std::max(entry.effectValue1, 0) * digits;
  e.height = std::max(entry.effectValue2, 0);
  // Centred on the victim's picture, in stage dots.
  const cScreenRect r = ScreenRectOf(victim, world);
  // The rectangle is on the screen; adding the scroll makes it a stage position, so the number
  // stays where the hit was when the view moves.
  e.x = TruncToInt(world.ScrollX()) + r.CentreX() - e.width / 2;
  e.y = TruncToInt(world.ScrollY()) + r.CentreY() - e.height / 2;
  records.effects.push_back(e);
}

void cWorldShows::ShowDeath(const cChara& c) {
  const cDatabases& db = world.Project().databases;
  const std::int32_t entry = c.type.charaEffectB;
  // Without a death effect the character is gone at once.
  if (entry <= 0 || static_cast<std::size_t>(entry) >= db.charaEffects.size()) return;
  if (records.deaths.size() >= cShowRecords::kDeathRoom) return;
  const cEffectDef& def = db.charaEffects[static_cast<std::size_t>(entry)];
  // Everything the drawing needs is copied here, since the show goes on without looking the
  // character up again.
  cDeathShow d;
  d.chara = c.id;
  d.layer = c.type.layer;
  d.pictureKind = c.type.pictureKind;
  d.pictureNo = c.type.pictureNo;
  d.pictureSub = c.type.pictureSub;
  // A negative cell is taken as cell 0.
  d.cell = std::max(ShownCell(c, db, world.Judge().subSteps), 0);
  d.direction = c.direction;
  // A pinned axis takes its own screen coordinate in place of the computed one. This has to come
  // before the scroll is added, because the record holds stage dots.
  cScreenRect r = ScreenRectOf(c, world);
  if (c.pinX) r.left = c.pinnedX;
  if (c.pinY) r.top = c.pinnedY;
  d.x = r.left + TruncToInt(world.ScrollX());
  d.y = r.top + TruncToInt(world.ScrollY());
  d.width = r.width;
  d.height = r.height;
  // A death plays once, whatever the effect's own repeat says.
  d.progress.Start(
      entry, def.kind, def.params[0], def.params[1], def.params[2],
      std::clamp<std::int32_t>(c.type.charaEffectBOpt, kEffectNormal, kEffectBackAndForth), false);
  records.deaths.push_back(d);
}

// Looks at the acting flow's own state first; the index is checked because there may be no runner
// or no such flow.
bool cWorldShows::WindowOpen() {
  const cFlowOwner owner = world.FlowOwner(0);
  const std::int32_t flow = world.Acting().flow;
  if (owner.runner && flow >= 0 && static_cast<std::size_t>(flow) < owner.runner->States().size())
    return owner.runner->States()[static_cast<std::size_t>(flow)].messageOpen;
  // Item command lists keep theirs in the stage.
  return world.items.ItemMessageOpen();
}

// Blocks the command until the key is pressed or the frames are used up. It also ends when there
// is no wait host or the host cannot go on, so callers must not take the return as a key press.
void cWorldShows::RunWait(WaitKind kind, bool keyWait, std::int32_t frames, bool windowOpen) {
  std::int32_t delay = keyWait && kind == kWaitMessage && !windowOpen ? kKeyDelay : 0;
  // Starts from the buttons already held, so a button kept down from play is not a new press.
  std::uint16_t previous = world.heroKeys.buttons;
  // The test comes before the frame is run: with frames = 3 it passes at 3, 2 and 1 and ends at 0,
  // after three frames. Zero or less runs none.
  while (waitHost) {
    // A wait without a key shows exactly its frames.
    if (!keyWait && frames-- <= 0) return;
    std::uint16_t buttons = 0;
    if (!waitHost->WaitFrame(buttons)) return;
    // Counted only after the host has really run the frame.
    ++waitFrames;
    const bool pressed = (buttons & kDecideButton) != 0 && (previous & kDecideButton) == 0;
    previous = buttons;
    // The previous buttons are updated even during the delay. A button pressed in it and still
    // held afterwards must be released and pressed again to count.
    if (delay > 0) {
      --delay;
      continue;
    }
    if (keyWait && pressed) {
      world.tally.sounds.Add(kind == kWaitMessage ? kSoundMessageKey : kSoundWaitKey);
      return;
    }
  }
}

void cWorldShows::GameWait(std::int32_t frames) {
  RunWait(kWaitGame, false, frames, false);
}

void cWorldShows::RequestMusic(std::int32_t number, std::int32_t second) {
  music = {true, number, second};
}

void cWorldShows::PlayEffect(std::span<const std::int32_t> p) {
  const std::int32_t number = Param(p, 0);
  // Number 0 takes away all running effects, the damage numbers of ShowDamage among them, since
  // both share one list.
  if (number == 0) {
    records.effects.clear();
    return;
  }
  const cDatabases& db = world.Project().databases;
  if (number < 0 || static_cast<std::size_t>(number) >= db.effects.size()) {
    Report("effect %d is not in the effect table", number);
    return;
  }
  const cEffectEntry& entry = db.effects[static_cast<std::size_t>(number)];
  const std::int32_t scale = std::clamp(Param(p, 6), 1, 1000);
  cShowEffect e;
  e.effect = number;
  e.width = Scaled(std::max(entry.effectValue1, 0), scale);
  e.height = Scaled(std::max(entry.effectValue2, 0), scale);
  const std::int32_t sx = TruncToInt(world.ScrollX());
  const std::int32_t sy = TruncToInt(world.ScrollY());
  const std::int32_t ox = Param(p, 4), oy = Param(p, 5);
  const std::int32_t bx = Param(p, 2), by = Param(p, 3);
  // The place chooses what the offset is added to: 0 the screen's centre, 1 the acting character,
  // 2 the hero, 3 a cell of the screen, 4 a cell of the stage. The first four start on the screen
  // and need the scroll added; a stage cell is in stage dots already.
  switch (std::clamp(Param(p, 1), 0, 4)) {
    case 0:
      e.x = sx + kCentreX - e.width / 2 + ox;
      e.y = sy + kCentreY - e.height / 2 + oy;
      break;
    case 1:
    case 2: {
      const cChara& c =
          Param(p, 1) == 1 ? world.ActingChara() : static_cast<const cChara&>(world.Hero());
      const cScreenRect r = ScreenRectOf(c, world);
      e.x = sx + r.CentreX() - e.width / 2 + ox;
      e.y = sy + r.CentreY() - e.height / 2 + oy;
      break;
    }
    case 3:
      e.x = sx + bx * kCell + ox;
      e.y = sy + by * kCell + oy;
      break;
    default:
      e.x = (bx + kMargin) * kCell + ox;
      e.y = (by + kMargin) * kCell + oy;
  }
  // A full list drops the effect, but the wait below still runs its time.
  if (records.effects.size() < cShowRecords::kEffectRoom) records.effects.push_back(e);
  if (Param(p, 7) == 0) return;
  // Summed in 64 bits and capped before the conversion, so long tables cannot overflow. Negative
  // durations count as nothing.
  std::int64_t tenths = 0;
  for (const cEffectFrame& f : entry.frames)
    tenths += std::max(f.duration, 0);
  const auto frames =
      ShowFrames(static_cast<std::int32_t>(std::min<std::int64_t>(tenths, 1 << 24)), false);
  RunWait(kWaitEffect, false, frames, false);
}

void cWorldShows::StartCharaEffect(std::int32_t entry, std::int32_t mode, bool repeat) {
  StartEffectFor(world.ActingChara().id, entry, mode, repeat);
}

// The check matters: StartEffectFor takes an entry of 0 as an order to remove the character's
// effect, not as nothing to do.
void cWorldShows::StartCreationEffect(const cChara& c) {
  if (c.type.charaEffectA > 0)
    StartEffectFor(c.id, c.type.charaEffectA, c.type.charaEffectAOpt1,
                   c.type.charaEffectAOpt2 != 0);
}

// A character has one run at a time. Starting again reuses its place in the list, so the room
// limit holds back only characters without a run; an entry outside the table ends the present one.
void cWorldShows::StartEffectFor(std::int32_t id, std::int32_t entry, std::int32_t mode,
                                 bool repeat) {
  auto& list = records.charaEffects;
  auto it = std::find_if(list.begin(), list.end(),
                         [id](const cCharaEffectRun& r) { return r.chara == id; });
  const cDatabases& db = world.Project().databases;
  if (entry <= 0 || static_cast<std::size_t>(entry) >= db.charaEffects.size()) {
    if (it != list.end()) list.erase(it);
    return;
  }
  const cEffectDef& d = db.charaEffects[static_cast<std::size_t>(entry)];
  if (it == list.end()) {
    if (list.size() >= cShowRecords::kCharaEffectRoom) return;
    list.push_back({id, {}});
    it = list.end() - 1;
  }
  it->progress.Start(entry, d.kind, d.params[0], d.params[1], d.params[2], mode, repeat);
}

void cWorldShows::StartScreenEffect(std::int32_t entry, std::int32_t mode, bool repeat) {
  const cDatabases& db = world.Project().databases;
  // There is a single screen effect, and an entry outside the table stops it.
  if (entry <= 0 || static_cast<std::size_t>(entry) >= db.screenEffects.size()) {
    records.screenEffect.Stop();
    return;
  }
  const cEffectDef& d = db.screenEffects[static_cast<std::size_t>(entry)];
  // Moving the screen goes from one point to another: the second value is y.
  if (d.kind == 1)
    records.screenEffect.Start(entry, d.kind, d.params[0], d.params[1], d.params[3], mode, repeat,
                               d.params[2], d.params[4]);
  else
    records.screenEffect.Start(entry, d.kind, d.params[0], d.params[1], d.params[2], mode, repeat);
}

// Sets the target only; AdvanceColour computes the level frame by frame. Level 255 means no tint,
// and lower levels mean more of the colour. Going back without a colour in effect does nothing.
void cWorldShows::ChangeScreenColour(std::span<const std::int32_t> p) {
  cScreenColour& c = records.colour;
  const bool restore = Param(p, 4) != 0;
  if (restore && !c.active) return;
  c.prevRed = c.shownRed;
  c.prevGreen = c.shownGreen;
  c.prevBlue = c.shownBlue;
  c.prevStrength = c.strength;
  // A restore fades from this level, so it starts where the last fade stood, even when that one
  // was not finished.
  c.prevLevel = c.active ? c.level : 255;
  c.red = static_cast<std::uint8_t>(std::clamp(Param(p, 0), 0, 255));
  c.green = static_cast<std::uint8_t>(std::clamp(Param(p, 1), 0, 255));
  c.blue = static_cast<std::uint8_t>(std::clamp(Param(p, 2), 0, 255));
  c.strength = std::clamp(Param(p, 3), 0, 100);
  c.restore = restore;
  c.frames = ShowFrames(Param(p, 5), false);
  c.flash = Param(p, 6) != 0;
  c.flashCount = Param(p, 7);
  c.t = 0;
  c.flashes = 0;
  c.active = true;
  if (restore) {
    // Back from the colour in effect: it stays the colour faded out.
    c.red = c.prevRed;
    c.green = c.prevGreen;
    c.blue = c.prevBlue;
  }
}

// The level of this frame from the counter; the counter moves on after it.
void cWorldShows::AdvanceColour() {
  cScreenColour& c = records.colour;
  if (!c.active) return;
  const std::int64_t T = c.frames;
  // The level at full strength: 50 gives 255 - 12750 / 100 = 128, and 100 gives 0.
  const std::int64_t full = 255 - std::int64_t{c.strength} * 255 / 100;
  std::int64_t level = 255;
  if (c.restore) {
    // With prevLevel 128 and 10 frames, counter 5 gives 128 + 635 / 10 = 191. Zero frames go
    // straight to 255, which also avoids dividing by zero.
    level = T == 0 ? 255 : c.prevLevel + c.t * (255 - c.prevLevel) / T;
  } else if (T == 0 || c.t >= T) {
    level = full;
  } else {
    // Fades in from no tint: strength 50 over 10 frames gives 255 - 63750 / 1000 = 192 at counter
    // 5.
    level = 255 - c.t * c.strength * 255 / (T * 100);
  }
  c.level = static_cast<std::int32_t>(std::clamp<std::int64_t>(level, 0, 255));
  c.shownRed = c.red;
  c.shownGreen = c.green;
  c.shownBlue = c.blue;
  if (c.restore) {
    // The frame that reaches 255 is the last one; resetting the record then makes the colour
    // inactive.
    if (c.t >= T)
      c = cScreenColour{};
    else
      ++c.t;
    return;
  }
  if (c.flash && c.t >= T) {
    // The flash's peak shows without tint, then it starts again.
    c.level = 255;
    c.t = 0;
    // The count is tested after it is raised, so a flash count of 0 or 1 both give a single flash.
    if (++c.flashes >= c.flashCount) c = cScreenColour{};
    return;
  }
  if (c.t >= T) {
    // A finished fade to strength 0 shows nothing and is given up. Otherwise the counter stays at
    // its end, and the colour holds until another command changes it.
    if (c.strength == 0) c = cScreenColour{};
    return;
  }
  ++c.t;
}

// Layers are numbered from 1, and numbers outside the list are ignored. For how, 0 shows the
// layer, 1 hides it and other values switch it over.
void cWorldShows::ChangeBackground(std::int32_t number, std::int32_t how) {
  std::vector<cBackLayer>& layers = world.project.stage.backLayers;
  if (number < 1 || static_cast<std::size_t>(number) > layers.size()) return;
  std::int32_t& shown = layers[static_cast<std::size_t>(number - 1)].shown;
  shown = how == 0 ? 1 : how == 1 ? 0 : (shown != 0 ? 0 : 1);
}

// ShowDeath copies these same fields, so a character that dies later is shown with the changed
// picture.
void cWorldShows::ChangeGraphic(std::int32_t kind, std::int32_t number, std::int32_t sub) {
  cChara& c = world.ActingChara();
  c.type.pictureKind = static_cast<std::int8_t>(kind);
  c.type.pictureNo = static_cast<std::int16_t>(number);
  c.type.pictureSub = static_cast<std::int16_t>(sub);
}

void cWorldShows::ChangeAnimeSet(std::int32_t set) {
  world.ActingChara().type.animeSet = static_cast<std::int16_t>(set);
}

void cWorldShows::PlayAnimation(std::int32_t animation) {
  const cFlowOwner owner = world.FlowOwner(0);
  const std::int32_t flow = world.Acting().flow;
  if (!owner.runner || flow < 0 || static_cast<std::size_t>(flow) >= owner.runner->States().size())
    return;
  if (animation < 0 || static_cast<std::size_t>(animation) >= world.animationFrames.size()) {
    Report("animation %d is not in the animation table", animation);
    return;
  }
  // The length counts sub-steps, not frames: 20 frames at 4 sub-steps give 80. The product is made
  // in 64 bits and capped to fit the field.
  cTimelineEntry e;
  e.animation = animation;
  e.length = static_cast<std::int32_t>(std::min<std::int64_t>(
      std::int64_t{world.animationFrames[static_cast<std::size_t>(animation)]} *
          std::max(world.env.judge.subSteps, 1),
      1 << 30));
  // The entry is tied to the serial of the flow's state rather than to its index.
  world.StartFlowAnimation(owner.runner->States()[static_cast<std::size_t>(flow)].serial, e);
}

// Each list is packed in place: the write index never passes the read index, so entries keep their
// order and none is overwritten before it is read.
void cWorldShows::AdvanceEffects() {
  const cDatabases& db = world.Project().databases;
  auto& list = records.effects;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    cShowEffect e = list[i];
    const auto n = static_cast<std::size_t>(e.effect);
    if (n >= db.effects.size()) continue;
    const std::vector<cEffectFrame>& frames = db.effects[n].frames;
    if (static_cast<std::size_t>(e.frame) >= frames.size()) continue;
    // At most one picture of the effect is passed in a call, so even one with no duration lasts a
    // call. Running past the last one drops the effect.
    if (++e.tick >= ShowFrames(frames[static_cast<std::size_t>(e.frame)].duration, false)) {
      e.tick = 0;
      if (static_cast<std::size_t>(++e.frame) >= frames.size()) continue;
    }
    list[kept++] = e;
  }
  list.resize(kept);
  auto& runs = records.charaEffects;
  std::size_t live = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // The effect goes with its character. Deaths below have no such test, because they are meant
    // to outlast theirs.
    if (!world.FindChara(runs[i].chara) || !runs[i].progress.Advance()) continue;
    runs[live++] = runs[i];
  }
  runs.resize(live);
  auto& deaths = records.deaths;
  live = 0;
  for (std::size_t i = 0; i < deaths.size(); ++i)
    if (deaths[i].progress.Advance()) deaths[live++] = deaths[i];
  deaths.resize(live);
  records.screenEffect.Advance();
}

void cWorldShows::Advance() {
  auto& messages = records.messages;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    cShowMessage& m = messages[i];
    if (m.owner != kNoOwner && !world.FindChara(m.owner)) continue;
    // With 3 frames the message survives three calls and goes in the fourth.
    if (m.durationMode == kForTime && --m.frames < 0) continue;
    // The interval is tested first, since the remainder by 0 is undefined. Refreshing precedes
    // placing, so the new size is used for the position.
    if (m.refresh && m.refreshInterval > 0 &&
        world.FrameCount() % static_cast<std::uint64_t>(m.refreshInterval) == 0)
      RefreshMessage(m);
    if (m.opening > 0) --m.opening;
    PlaceMessage(m);
    // Moved to spare copying the texts; a message already in its place must not be moved onto
    // itself.
    if (kept != i) messages[kept] = std::move(m);
    ++kept;
  }
  messages.resize(kept);
  auto& pictures = records.pictures;
  kept = 0;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Unlike a message, a picture is not dropped when its owner is gone; PlacePicture leaves it at
    // its last place.
    cShowPicture p = pictures[i];
    if (p.durationMode == kForTime && --p.frames < 0) continue;
    PlacePicture(p);
    pictures[kept++] = p;
  }
  pictures.resize(kept);
  auto& popups = records.popups;
  kept = 0;
  for (std::size_t i = 0; i < popups.size(); ++i) {
    cShowPopup p = popups[i];
    // Popups are tested after counting down, so one started at 30 rises in 29 calls and goes in
    // the 30th.
    if (--p.frames <= 0) continue;
    --p.y;
    popups[kept++] = p;
  }
  popups.resize(kept);
  AdvanceEffects();
  AdvanceColour();
}

}  // namespace vex
