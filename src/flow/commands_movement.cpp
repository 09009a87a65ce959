// Commands that move or turn the character.
#include "flow/command_catalog.h"

namespace vex {

namespace {

class cStraightMoveCommand final : public cCommandKind {
 public:
  cStraightMoveCommand() : cCommandKind("直線移動", 0, kUsesMove) {}
};

class cGroundTurnMoveCommand final : public cCommandKind {
 public:
  cGroundTurnMoveCommand() : cCommandKind("地上折り返し移動", 0, kUsesMove) {}
};

class cCircleMoveCommand final : public cCommandKind {
 public:
  cCircleMoveCommand() : cCommandKind("円移動", 0, kUsesMove) {}
};

class cChargeMoveCommand final : public cCommandKind {
 public:
  cChargeMoveCommand() : cCommandKind("突撃移動", 0, kUsesMove) {}
};

class cHomingMoveCommand final : public cCommandKind {
 public:
  cHomingMoveCommand() : cCommandKind("誘導移動", 0, kUsesMove) {}
};

class cReturnOnScreenCommand final : public cCommandKind {
 public:
  cReturnOnScreenCommand() : cCommandKind("画面外回避移動", 0, kUsesMove) {}
};

class cCancelMovementCommand final : public cCommandKind {
 public:
  cCancelMovementCommand() : cCommandKind("移動の無効化", 0, kUsesMove) {}
};

class cChangeFacingCommand final : public cCommandKind {
 public:
  cChangeFacingCommand() : cCommandKind("向き変更", 1) {}
};

class cJumpCommand final : public cCommandKind {
 public:
  cJumpCommand() : cCommandKind("ジャンプ", 5) {}
};

class cWarpCommand final : public cCommandKind {
 public:
  cWarpCommand() : cCommandKind("ワープ", 0, kUsesMove) {}
};

}  // namespace

void RegisterMovementCommands(cCommandCatalog& catalog) {
  catalog.AddCharacter(kCmdStraightMove, std::make_unique<cStraightMoveCommand>());
  catalog.AddCharacter(kCmdGroundTurnMove, std::make_unique<cGroundTurnMoveCommand>());
  catalog.AddCharacter(kCmdCircleMove, std::make_unique<cCircleMoveCommand>());
  catalog.AddCharacter(kCmdChargeMove, std::make_unique<cChargeMoveCommand>());
  catalog.AddCharacter(kCmdHomingMove, std::make_unique<cHomingMoveCommand>());
  catalog.AddCharacter(kCmdReturnOnScreen, std::make_unique<cReturnOnScreenCommand>());
  catalog.AddCharacter(kCmdCancelMovement, std::make_unique<cCancelMovementCommand>());
  catalog.AddCharacter(kCmdChangeFacing, std::make_unique<cChangeFacingCommand>());
  catalog.AddCharacter(kCmdJump, std::make_unique<cJumpCommand>());
  catalog.AddShared(kCmdWarp, std::make_unique<cWarpCommand>());
}

}  // namespace vex
