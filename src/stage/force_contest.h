#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "stage/chara_moves.h"
#include "stage/shot_list.h"
#include "stage/show_requests.h"

namespace vex {

class cItemGiver;
class cStageData;
class cSystemData;

// The system sound of a hit that did not kill.
inline constexpr int kSoundHit = 7;

// The stage's and the project's rules of the contest.
struct cContestRules {
  bool onScreenOnly = false;  // only characters and shots on screen take part
  // Sub-steps: the per-attacker immunity and the damage invincibility of the
  // hero and of the other characters.
  std::int32_t heroImmunity = 0, heroInvincibility = 0;
  std::int32_t charaImmunity = 0, charaInvincibility = 0;
  bool immediateContactTriggers = false;  // sysFlag763a
  bool harmlessShotsOnlyTrigger = false;  // sysFlag763b

  static cContestRules From(const cStageData& stage, const cSystemData& system,
                            std::int32_t subSteps);
};

// The contest between forces, once a sub-step while the hero lives: bodies
// that touch, shots that meet shots, shots and swords that hit characters,
// with damage, impacts, invincibility and the deaths they lead to.
class cForceContest {
 public:
  cForceContest(cCharaList& charas, cHero& hero, cShotList& shots, cCharaMoves& moves,
                const cMoveEnv& env, cStageTally& tally, cItemGiver& items);
  cForceContest(const cForceContest&) = delete;
  cForceContest& operator=(const cForceContest&) = delete;

  void SetRules(const cContestRules& r) { rules = r; }
  // Damage numbers are shown through it.
  void SetShowRequests(cShowRequests* requests) { shows = requests; }
  // Room for the members of two forces of `capacity` characters, taken at
  // set-up so that no contest allocates.
  void Reserve(std::size_t capacity) {
    first.reserve(capacity + 1);
    second.reserve(capacity + 1);
  }
  // Shots meet characters only in the sub-steps the schedule marks.
  StepEnd Run(bool shotsAgainstCharas);

 private:
  StepEnd BodyContacts();
  StepEnd Touch(cChara& a, cChara& b);
  void ShotsAgainstShots();
  StepEnd ShotsAgainstCharas();
  // Bit v set: force v has members.
  std::uint32_t ForcesWithCharas() const;
  // One shot against the characters of one other force; `node` is the shot's.
  StepEnd ShotAgainstForce(std::int32_t node, std::int32_t force);
  StepEnd Hit(std::int32_t node, cChara& c);

  // Takes part in the contest at all.
  bool Contender(const cChara* c) const;
  cHitRange ContactOf(const cChara& c) const;
  cHitRange ShotRangeOf(const cChara& c) const;
  // The character a trigger names for `attacker`: its parent when it credits it.
  std::int32_t Credited(const cChara& attacker) const;
  // `victim` was touched (TouchChara), damaged or knocked by `attacker`'s body.
  void TouchTriggers(cChara& victim, const cChara& attacker);
  void BodyHit(cChara& victim, const cChara& attacker, double dirX, double dirY, bool& damaged,
               bool& knocked);
  void BodyHitTriggers(cChara& victim, const cChara& attacker, bool damaged, bool knocked);
  // After a hit: the death rule for the dead, invincibility for the others.
  StepEnd Aftermath(cChara& victim, const cChara* attacker, bool startImmunity);
  void StartInvincibility(cChara& c, const cChara* attacker, bool immunity) const;
  // The attacker's damage number over a victim its attack reached.
  void ShowDamage(std::int32_t effect, const cChara& victim, std::int32_t amount);
  // The ids of a force's characters as they are now.
  void Snapshot(std::int32_t force, std::vector<std::int32_t>& out) const;

  cCharaList& charas;
  cHero& hero;
  cShotList& shots;
  cCharaMoves& moves;
  const cMoveEnv& env;
  cStageTally& tally;
  cItemGiver& items;
  cContestRules rules;
  cShowRequests* shows = nullptr;
  // Room for the members of two forces at a time, reused from sub-step to sub-step.
  std::vector<std::int32_t> first, second;
  // Around the shot ranges of each force's contenders, as measured since the
  // last hit: a shot outside it meets none of them.
  const cHitRange& ForceShotBox(std::int32_t force);
  std::array<cHitRange, kForceCount> forceShotBox;
  std::array<bool, kForceCount> forceShotBoxKnown{};
  // Set for good once a contest ended with a shot's destroy mark pending.
  bool marksMayBeLeft = false;
};

}  // namespace vex
