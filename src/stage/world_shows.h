#pragma once
// The world's side of the presentation commands: it keeps what they show
// and advances it frame by frame, and runs the waits they ask for.
#include <cstdint>
#include <span>
#include <string>

#include "core/state_hash.h"
#include "flow/show_host.h"
#include "stage/show_records.h"
#include "stage/show_requests.h"
#include "stage/stage_items.h"

namespace vex {

class cStageWorld;

// Runs the frames of a modal wait for the world, which stands still meanwhile.
class cModalWaitHost {
 public:
  virtual ~cModalWaitHost() = default;
  // One frame of the wait: the player's buttons word of it (recorded, or
  // taken from the replay), with the stage drawn and shown. False when the
  // wait cannot go on: the program closes or the replay ran out.
  virtual bool WaitFrame(std::uint16_t& buttons) = 0;
};

// A tune a flow asked for, waiting for the scene to play it.
struct cMusicRequest {
  bool pending = false;
  std::int32_t number = 0;
  std::int32_t second = 0;
};

class cWorldShows final : public cShowHost, public cShowRequests {
 public:
  explicit cWorldShows(cStageWorld& world) : world(world) {}

  void ShowMessage(std::span<const std::int32_t> params, const std::string& text) override;
  void ShowPicture(std::span<const std::int32_t> params) override;
  void PlayEffect(std::span<const std::int32_t> params) override;
  void StartCharaEffect(std::int32_t entry, std::int32_t mode, bool repeat) override;
  void StartScreenEffect(std::int32_t entry, std::int32_t mode, bool repeat) override;
  void ChangeScreenColour(std::span<const std::int32_t> params) override;
  void ChangeBackground(std::int32_t number, std::int32_t how) override;
  void ChangeGraphic(std::int32_t kind, std::int32_t number, std::int32_t sub) override;
  void ChangeAnimeSet(std::int32_t set) override;
  void PlayAnimation(std::int32_t animation) override;
  void GameWait(std::int32_t frames) override;
  void RequestMusic(std::int32_t number, std::int32_t second) override;
  void ShowDamage(std::int32_t effect, const cChara& victim, std::int32_t amount) override;
  void ShowDeath(const cChara& c) override;

  // A character just made starts the effect its record names for its creation.
  void StartCreationEffect(const cChara& c);
  // The pictures of the items taken in this frame start rising over the taker.
  void AddPopups(std::span<const cItemPopup> taken);

  // A new stage: nothing is shown.
  void Clear();
  // After a play frame: times run down, effects move on, positions follow.
  void Advance();
  void AddToHash(cStateHasher& hash) const;

  const cShowRecords& Records() const { return records; }
  // The scene runs waits through it; without one a wait ends at once.
  void SetWaitHost(cModalWaitHost* host) { waitHost = host; }
  // Frames every wait has run since the set-up.
  std::uint64_t WaitFrames() const { return waitFrames; }
  cMusicRequest TakeMusicRequest();
  // The character effect `chara` is drawn through, or none.
  const cEffectProgress* CharaEffect(std::int32_t chara) const;
  // The death of `chara` is still playing.
  bool DeathShowing(std::int32_t chara) const;

 private:
  void StartEffectFor(std::int32_t chara, std::int32_t entry, std::int32_t mode, bool repeat);
  // Runs a wait to its end; what it reads of the keys is the player's.
  void RunWait(WaitKind kind, bool keyWait, std::int32_t frames, bool windowOpen);
  // The acting flow's message window is still open from its last message.
  bool WindowOpen();
  void PlaceMessage(cShowMessage& m);
  void PlacePicture(cShowPicture& p);
  void AdvanceColour();
  void AdvanceEffects();
  void RefreshMessage(cShowMessage& m);

  cStageWorld& world;
  cShowRecords records;
  cModalWaitHost* waitHost = nullptr;
  std::uint64_t waitFrames = 0;
  cMusicRequest music;
  // Scratch text of refreshed messages.
  std::string expanded;
};

}  // namespace vex
