#include "stage/block_collision.h"

namespace vex {

std::int32_t cBlockCollision::TouchEffects(cHero&) {
  return kCollideOk;
}

void cBlockCollision::RideMove(cChara&) {}

std::int32_t cBlockCollision::CollideX(cChara&) {
  return kCollideOk;
}

std::int32_t cBlockCollision::CollideY(cChara&) {
  return kCollideOk;
}

std::int32_t cBlockCollision::ClampToScreenX(cHero&) {
  return kCollideOk;
}

std::int32_t cBlockCollision::ClampToScreenY(cHero&) {
  return kCollideOk;
}

std::int32_t cBlockCollision::BlockCharaContacts(cChara&) {
  return kCollideOk;
}

std::int32_t cBlockCollision::RecheckX(cChara&) {
  return kCollideOk;
}

std::int32_t cBlockCollision::RecheckY(cChara&) {
  return kCollideOk;
}

}  // namespace vex
