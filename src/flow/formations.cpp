/*
 * Turns one shot command into placed objects: it works out where each object of a formation stands
 * on the map and how it flies, then hands it to the placer. FireShots fills a fresh work record
 * for each clone and passes it to RunFormation, which picks the layout. The layout measures the
 * scene through cGeometry, writes positions and velocity into the record and calls Place once per
 * object, so the placer sees whatever was written last. Angles are degrees counted from left, with
 * 90 pointing up and 180 right, while y grows downward. SummonWork prepares a record without
 * placing anything.
 */
#include "flow/formations.h"

#include <algorithm>
#include <cmath>

#include "core/detmath.h"
#include "core/numeric.h"
#include "flow/aim.h"
#include "flow/ed_shot.h"
#include "flow/exec_context.h"

namespace vex {

namespace {

constexpr double g = kDiagonal;
constexpr std::int32_t kScreenW = 640;
constexpr std::int32_t kScreenH = 480;
// Shot sizes, gaps between objects and ring radii are given in this unit: a gap argument of 3
// becomes 48.
constexpr std::int32_t kHalfBlock = 16;

// Halving rounds down, negative values too.
std::int64_t Half(std::int64_t v) {
  return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

// The angle of a code; 0 for a value that is no code.
int CodeAngle(int code) {
  int degrees = 0;
  DirectionAngle(code, degrees);
  return degrees;
}

// Half away from zero: the ring is as far on every side of its centre.
double RoundHalfAway(double v) {
  return v >= 0 ? TruncToInt(v + 0.5) : TruncToInt(v - 0.5);
}

// The acting character's numbers as the tables use them.
struct cGeometry {
  double L, T, R, B, W, H;  // picture rectangle on the screen
  std::int64_t halfW, halfH;
  double sx, sy;
  // Lower case is the size of the placed object, upper case that of the character's picture.
  double w, h;
  std::int64_t halfw, halfh;
  std::int64_t n;
  // formationArgs[0] read as a gap. Fan and Ring take the same argument themselves, as degrees
  // between shots and as a radius.
  double G;
  std::int64_t halfG;
  double cx, cy;  // centre on the map

  // The object's width and height must already be set in `work`, since their halves are taken here
  // once and not refreshed.
  cGeometry(const cEdShot& shot, const cFormationScene& scene, const cFormationWork& work) {
    const cFormationChara& c = scene.self;
    L = c.left;
    T = c.top;
    R = c.Right();
    B = c.Bottom();
    W = c.width;
    H = c.height;
    halfW = Half(c.width);
    halfH = Half(c.height);
    sx = scene.scrollX;
    sy = scene.scrollY;
    w = work.width;
    h = work.height;
    halfw = Half(work.width);
    halfh = Half(work.height);
    n = shot.count;
    G = std::int64_t{shot.formationArgs[0]} * kHalfBlock;
    halfG = Half(std::int64_t{shot.formationArgs[0]} * kHalfBlock);
    cx = sx + L + static_cast<double>(halfW);
    cy = sy + T + static_cast<double>(halfH);
  }
};

// Needs no trigonometry, so a straight shot has exactly zero speed across its direction. On a
// diagonal both components are scaled by kDiagonal.
cVelocity CodeVelocity(int code, double s) {
  switch (code) {
    case kDirLeft:
      return {-s, 0};
    case kDirRight:
      return {s, 0};
    case kDirUp:
      return {0, -s};
    case kDirDown:
      return {0, s};
    case kDirUpLeft:
      return {-s * g, -s * g};
    case kDirDownLeft:
      return {-s * g, s * g};
    case kDirUpRight:
      return {s * g, -s * g};
    case kDirDownRight:
      return {s * g, s * g};
    default:
      return {};
  }
}

void SetVelocity(cFormationWork& work, cVelocity v) {
  work.vx = v.x;
  work.vy = v.y;
}

// The line of 直進A across the direction, centred on the character, with n
// objects. False for a value that is no code: such a command places nothing.
bool AxisLineA(const cGeometry& q, std::int64_t n, int code, cFormationWork& work) {
  // The number of gaps in the line. It is zero for a single object, which drops the line terms
  // from the diagonal cases; Fan relies on that when it asks for one point.
  const double k = static_cast<double>(n - 1);
  // Half the length of the line. Three objects of height 16 with a gap of 16 give 2 * 8 + 24 = 40,
  // so they start at -40, -8 and 24 from the centre row and the last one ends at 40.
  const double spanY =
      static_cast<double>((n - 1) * q.halfG + Half(n * static_cast<std::int64_t>(q.h)));
  const double spanX =
      static_cast<double>((n - 1) * q.halfG + Half(n * static_cast<std::int64_t>(q.w)));
  const double aL = static_cast<double>(q.halfW + q.halfw - 1);
  // The right and bottom distances use what the rounded-down half leaves of the picture, so an odd
  // size is still covered to its far edge.
  const double aR = q.R - q.L + 1 - static_cast<double>(q.halfW) + static_cast<double>(q.halfw);
  const double aT = static_cast<double>(q.halfH + q.halfh);
  const double aB = q.B - q.T + 1 - static_cast<double>(q.halfH) + static_cast<double>(q.halfh);
  const double gapW = static_cast<double>(q.halfG + q.halfw);
  const double gapH = static_cast<double>(q.halfG + q.halfh);
  const double hw = static_cast<double>(q.halfw), hh = static_cast<double>(q.halfh);
  work.stepX = work.stepY = 0;
  switch (code) {
    case kDirLeft:
    case kDirRight:
      work.baseX = code == kDirLeft ? q.sx + q.L + 1 - q.w : q.sx + q.R + 1;
      work.baseY = q.sy + q.T + static_cast<double>(q.halfH) - spanY;
      work.stepY = q.G + q.h;
      return true;
    case kDirUp:
    case kDirDown:
      work.baseX = q.sx + q.L + static_cast<double>(q.halfW) - spanX;
      work.baseY = code == kDirUp ? q.sy + q.T - q.h : q.sy + q.B + 1;
      work.stepX = q.G + q.w;
      return true;
    case kDirUpLeft:
      work.baseX = q.cx - g * aL - hw - g * k * gapW;
      work.baseY = q.cy - g * aT - hh + g * k * gapH;
      work.stepX = q.G + q.w;
      work.stepY = -(q.G + q.h);
      return true;
    case kDirDownLeft:
      work.baseX = q.cx - g * aL - hw - g * k * gapW;
      work.baseY = q.cy + g * aB - hh - g * k * gapH;
      work.stepX = q.G + q.w;
      work.stepY = q.G + q.h;
      return true;
    case kDirUpRight:
      work.baseX = q.cx + g * aR - hw - g * k * gapW;
      work.baseY = q.cy - g * aT - hh - g * k * gapH;
      work.stepX = q.G + q.w;
      work.stepY = q.G + q.h;
      return true;
    case kDirDownRight:
      work.baseX = q.cx + g * aR - hw - g * k * gapW;
      work.baseY = q.cy + g * aB - hh + g * k * gapH;
      work.stepX = q.G + q.w;
      work.stepY = -(q.G + q.h);
      return true;
    default:
      return false;
  }
}

void AddOffsets(cFormationWork& work) {
  work.baseX += work.offsetX;
  work.baseY += work.offsetY;
}

// The same record goes to the placer each time with only x and y moved on, so the velocity and the
// offsets must be settled before this call.
void PlaceLine(std::int64_t n, cFormationWork& work, cFormationPlacer& placer) {
  work.x = work.baseX;
  work.y = work.baseY;
  for (std::int64_t i = 0; i < n; ++i) {
    placer.Place(work);
    work.x += work.stepX;
    work.y += work.stepY;
  }
}

// Aims from the character's centre (offsets included).
std::int32_t AimFromCentre(const cEdShot& shot, const cFormationScene& scene, const cGeometry& q,
                           const cFormationWork& work, double& speed) {
  // `speed` can come back changed when the target moves with the scrolling, so callers pass a copy
  // and store it in work.speed afterwards.
  return FormationAimAngle(shot, scene, q.cx + work.offsetX, q.cy + work.offsetY, speed);
}

// The first position beside the character at angle c (直進A and 拡散 turned).
void TurnedBase(const cGeometry& q, double c, cFormationWork& work) {
  // r comes from the heights and t from the widths, and the 225 degrees turn the pair so that c =
  // 0 lies to the left. For a square picture and object r equals t, so at c = 0 the vertical terms
  // cancel and the object stands level with the character's centre.
  const double r =
      g * (q.B + static_cast<double>(q.halfh) - q.T - static_cast<double>(q.halfH) + 1);
  const double t =
      g * (static_cast<double>(q.halfw) + q.R - q.L - static_cast<double>(q.halfW) + 1);
  const double phi = c + 225;
  const double sinPhi = SinDeg(phi), cosPhi = CosDeg(phi);
  work.baseX = q.L + static_cast<double>(q.halfW) + q.sx + (r * sinPhi + t * cosPhi) -
               static_cast<double>(q.halfw);
  work.baseY = q.T + static_cast<double>(q.halfH) + q.sy + (t * sinPhi - r * cosPhi) -
               static_cast<double>(q.halfh);
}

void LineA(const cEdShot& shot, const cFormationScene& scene, cFormationWork& work,
           cFormationPlacer& placer) {
  const cGeometry q(shot, scene, work);
  const bool aim = shot.aimAtTarget != 0;
  const double speed = work.speed;
  if (work.angle != 0 || aim) {
    if (shot.rotateFormation) {
      double aimed = speed;
      // An aimed line is aimed twice: from the character's centre to find the side on which it
      // stands, then from that spot, so that the heading fits the middle of the line and not the
      // character.
      const double c =
          (aim ? AimFromCentre(shot, scene, q, work, aimed) : CodeAngle(work.code)) + work.angle;
      TurnedBase(q, c, work);
      double theta = c;
      if (aim)
        theta =
            FormationAimAngle(shot, scene, work.baseX + work.offsetX + static_cast<double>(q.halfw),
                              work.baseY + work.offsetY + static_cast<double>(q.halfh), aimed) +
            work.angle;
      work.speed = aimed;
      const double S = SinDeg(theta), C = CosDeg(theta);
      const double k = static_cast<double>(q.n - 1);
      // Half the line's length before it is turned. With three objects, a gap of 16 and a width of
      // 16 this is (8 + 8) * 2 = 32 against a step of 32, which puts the objects at -32, 0 and 32
      // along the line.
      const double alongW = static_cast<double>(q.halfG + q.halfw) * k;
      const double alongH = static_cast<double>(q.halfG + q.halfh) * k;
      // The line keeps one orientation whichever quadrant it turns to.
      if ((S >= 0) == (C >= 0)) {
        // Both branches centre the line on the turned base and run it across the heading; the
        // signs only decide which end is placed first.
        work.baseX -= S * alongW;
        work.stepX = S * (q.G + q.w);
        work.baseY += C * alongH;
        work.stepY = -C * (q.G + q.h);
      } else {
        work.baseX += S * alongW;
        work.stepX = -S * (q.G + q.w);
        work.baseY -= C * alongH;
        work.stepY = C * (q.G + q.h);
      }
      // Negated because angle 0 points left and 90 points up, both towards smaller coordinates.
      work.vx = -C * work.speed;
      work.vy = -S * work.speed;
      // Added only after aiming: both aims include the offsets themselves, so adding them to the
      // base sooner would count them twice in the second one.
      AddOffsets(work);
      PlaceLine(q.n, work, placer);
      return;
    }
    // Without rotateFormation the line keeps the place that the direction code gives it, and only
    // the flight is turned or aimed.
    if (!AxisLineA(q, q.n, work.code, work)) return;
    double aimed = speed;
    // One angle taken from the character's centre serves the whole line, so its objects fly in
    // parallel.
    const double base = aim ? AimFromCentre(shot, scene, q, work, aimed) : CodeAngle(work.code);
    work.speed = aimed;
    SetVelocity(work, VelocityAtAngle(work.speed, base + work.angle));
  } else {
    if (!AxisLineA(q, q.n, work.code, work)) return;
    SetVelocity(work, CodeVelocity(work.code, speed));
  }
  AddOffsets(work);
  PlaceLine(q.n, work, placer);
}

// A column beside the character that starts level with the bottom of the picture and climbs. With
// B = 131 and h = 16 the first object takes the rows 116 to 131, and each further one stands G + h
// higher.
void LineB(const cEdShot& shot, const cFormationScene& scene, cFormationWork& work,
           cFormationPlacer& placer) {
  const cGeometry q(shot, scene, work);
  const double front = q.sx + q.R + 1;
  const double back = q.sx + q.L + 1 - q.w;
  switch (work.code) {
    case kDirLeft:
    case kDirUpLeft:
    case kDirDownLeft:
      work.baseX = back;
      break;
    case kDirRight:
    case kDirUpRight:
    case kDirDownRight:
      work.baseX = front;
      break;
    case kDirUp:
    case kDirDown:
      // Up and down name no side, so the column goes where the character faces.
      work.baseX = scene.facesRight ? front : back;
      break;
    default:
      return;
  }
  work.baseY = q.sy + q.B - q.h + 1;
  work.stepX = 0;
  work.stepY = -(q.G + q.h);
  if (work.angle != 0 || shot.aimAtTarget) {
    double aimed = work.speed;
    const double base =
        shot.aimAtTarget ? AimFromCentre(shot, scene, q, work, aimed) : CodeAngle(work.code);
    work.speed = aimed;
    SetVelocity(work, VelocityAtAngle(work.speed, base + work.angle));
  } else {
    SetVelocity(work, CodeVelocity(work.code, work.speed));
  }
  AddOffsets(work);
  PlaceLine(q.n, work, placer);
}

// One point beside the character; the shots fan out from it.
void Fan(const cEdShot& shot, const cFormationScene& scene, cFormationWork& work,
         cFormationPlacer& placer) {
  const cGeometry q(shot, scene, work);
  const bool aim = shot.aimAtTarget != 0;
  if ((work.angle != 0 || aim) && shot.rotateFormation) {
    double aimed = work.speed;
    const double c =
        (aim ? AimFromCentre(shot, scene, q, work, aimed) : CodeAngle(work.code)) + work.angle;
    work.speed = aimed;
    // This aim only chooses the side on which the shots appear; their heading is worked out again
    // below, from that point.
    TurnedBase(q, c, work);
  } else {
    const double midY = q.sy + q.T + static_cast<double>(q.halfH - q.halfh);
    const double midX = q.sx + q.L + static_cast<double>(q.halfW - q.halfw);
    switch (work.code) {
      case kDirLeft:
        work.baseX = q.sx + q.L - q.w + 1;
        work.baseY = midY;
        break;
      case kDirRight:
        work.baseX = q.sx + q.R + 1;
        work.baseY = midY;
        break;
      case kDirUp:
        work.baseX = midX;
        work.baseY = q.sy + q.T - q.h;
        break;
      case kDirDown:
        work.baseX = midX;
        work.baseY = q.sy + q.B + 1;
        break;
      default:
        // The four diagonals borrow the corner point of a line of one object. A value that is no
        // code ends here with nothing placed.
        if (!AxisLineA(q, 1, work.code, work)) return;
        break;
    }
  }
  // Must precede the aim below, which starts from the finished position and does not add the
  // offsets itself.
  AddOffsets(work);
  double base = CodeAngle(work.code);
  if (aim) {
    double aimed = work.speed;
    base = FormationAimAngle(shot, scene, work.baseX + static_cast<double>(q.halfw),
                             work.baseY + static_cast<double>(q.halfh), aimed);
    work.speed = aimed;
  }
  const double D = shot.formationArgs[0];
  // The fan is symmetrical about its middle heading. With D = 10, three shots fly at -10, 0 and 10
  // from it, while four fly at -15, -5, 5 and 15, with none in the middle.
  const double first =
      base + work.angle -
      D * (q.n % 2 != 0 ? static_cast<double>(q.n / 2) : static_cast<double>(q.n) / 2 - 0.5);
  work.x = work.baseX;
  work.y = work.baseY;
  for (std::int64_t k = 0; k < q.n; ++k) {
    SetVelocity(work, VelocityAtAngle(work.speed, first + static_cast<double>(k) * D));
    placer.Place(work);
  }
}

// The character the "落雷" and "包囲" lines head for.
const cFormationChara& Reference(const cEdShot& shot, const cFormationScene& scene) {
  switch (shot.formationReference) {
    case 0:
      return scene.target;
    case 1:
      return scene.hero;
    default:
      return scene.self;
  }
}

// Lays parallel trails of n objects each. A trail starts at a screen edge and continues along the
// direction code, and before offsets the set is centred on a line through the reference character.
// If that character is not present, nothing is placed.
void Rain(const cEdShot& shot, const cFormationScene& scene, cFormationWork& work,
          cFormationPlacer& placer) {
  const cFormationChara& p = Reference(shot, scene);
  if (!p.present) return;
  const cGeometry q(shot, scene, work);
  const std::int64_t rows = std::max<std::int64_t>(shot.formationArgs[1], 1);
  const std::int64_t rowGap = std::int64_t{shot.formationArgs[2]} * kHalfBlock;
  // f is half the distance between the outermost trails. With a row gap of 32, three rows give 32,
  // hence trails at -32, 0 and 32; four rows give 32 + 16 = 48, hence -48, -16, 16 and 48.
  const std::int64_t e = (rows - 1) / 2 * rowGap;
  const double f = static_cast<double>(rows % 2 != 0 ? e : e + Half(rowGap));
  const double c = static_cast<double>(rowGap);
  const double G = scene.lightningWithoutGaps ? 0 : q.G;
  const double sx = q.sx, sy = q.sy, w = q.w, h = q.h, s = work.speed;
  const double hw = static_cast<double>(q.halfw), hh = static_cast<double>(q.halfh);
  // The reference's centre on the screen.
  const double pcx = static_cast<double>(p.left + Half(p.width));
  const double pcy = static_cast<double>(p.top + Half(p.height));
  // Distances from the reference's centre to the right, bottom, left and top edges of the screen.
  // The diagonal cases compare two of them to find the edge that a line drawn backwards from the
  // reference meets first.
  const double dR = kScreenW - pcx, dB = kScreenH - pcy, dL = pcx, dT = pcy;
  double shiftX = 0, shiftY = 0;
  switch (work.code) {
    case kDirLeft:
    case kDirRight:
      work.baseX = work.code == kDirLeft ? sx + kScreenW - w : sx;
      work.baseY = sy + pcy - hh;
      work.stepX = work.code == kDirLeft ? -(w + G) : w + G;
      work.stepY = 0;
      SetVelocity(work, {work.code == kDirLeft ? -s : s, 0});
      work.rowStepX = 0;
      work.rowStepY = c;
      shiftY = -f;
      break;
    case kDirUp:
    case kDirDown:
      work.baseX = sx + pcx - hw;
      work.baseY = work.code == kDirUp ? sy + kScreenH - h : sy;
      work.stepX = 0;
      work.stepY = work.code == kDirUp ? -(G + h) : G + h;
      SetVelocity(work, {0, work.code == kDirUp ? -s : s});
      work.rowStepX = c;
      work.rowStepY = 0;
      shiftX = -f;
      break;
    case kDirUpLeft:
      // Objects flying up and left come from the lower right. For a centre at 500, 200, dR = 140
      // is less than dB = 280, so the line meets the right edge at y = 340. When both distances
      // are equal, either branch gives the same corner.
      if (dR < dB) {
        work.baseX = sx + kScreenW - w;
        work.baseY = sy + pcy + dR - h;
      } else {
        work.baseX = sx + pcx + dB - w;
        work.baseY = sy + kScreenH - h;
      }
      work.stepX = -g * (w + G);
      work.stepY = -g * (h + G);
      SetVelocity(work, {-s * g, -s * g});
      // The row step is at right angles to the flight, and the shift goes f back along it to reach
      // the outermost trail.
      work.rowStepX = g * c;
      work.rowStepY = -g * c;
      shiftX = -g * f;
      shiftY = g * f;
      break;
    case kDirDownLeft:
      if (dR < dT) {
        work.baseX = sx + kScreenW - w;
        work.baseY = sy + pcy - dR;
      } else {
        work.baseX = sx + pcx + dT - w;
        work.baseY = sy;
      }
      work.stepX = -g * (w + G);
      work.stepY = g * (h + G);
      SetVelocity(work, {-s * g, s * g});
      work.rowStepX = g * c;
      work.rowStepY = g * c;
      shiftX = -g * f;
      shiftY = -g * f;
      break;
    case kDirUpRight:
      // The backward line now runs to the lower left. For a centre at 500, 400, dL = 500 exceeds
      // dB = 80, so it meets the bottom edge at x = 420.
      if (dL < dB) {
        work.baseX = sx;
        work.baseY = sy + pcy + dL - h;
      } else {
        work.baseX = sx + dL - dB;
        work.baseY = sy + kScreenH - h;
      }
      work.stepX = g * (w + G);
      work.stepY = -g * (h + G);
      SetVelocity(work, {s * g, -s * g});
      work.rowStepX = g * c;
      work.rowStepY = g * c;
      shiftX = -g * f;
      shiftY = -g * f;
      break;
    case kDirDownRight:
      if (dL < dT) {
        work.baseX = sx;
        work.baseY = sy + pcy - dL;
      } else {
        work.baseX = sx + dL - dT;
        work.baseY = sy;
      }
      work.stepX = g * (w + G);
      work.stepY = g * (h + G);
      SetVelocity(work, {s * g, s * g});
      work.rowStepX = g * c;
      work.rowStepY = -g * c;
      shiftX = -g * f;
      shiftY = g * f;
      break;
    default:
      return;
  }
  // Only the flight turns: the trails stay laid out along the direction code.
  if (work.angle != 0) SetVelocity(work, VelocityAtAngle(s, CodeAngle(work.code) + work.angle));
  if (rows >= 2) {
    work.baseX += shiftX;
    work.baseY += shiftY;
  }
  AddOffsets(work);
  double x = work.baseX, y = work.baseY;
  for (std::int64_t i = 0; i < q.n; ++i) {
    // One object of every trail is placed before any trail grows by a step, so should the placing
    // end early, the trails differ by at most one object.
    for (std::int64_t r = 0; r < rows; ++r) {
      work.x = x + static_cast<double>(r) * work.rowStepX;
      work.y = y + static_cast<double>(r) * work.rowStepY;
      placer.Place(work);
    }
    x += work.stepX;
    y += work.stepY;
  }
}

// The angle of object k of n spread evenly round a full turn.
double AroundAngle(const cFormationWork& work, std::int64_t k, std::int64_t n) {
  // Four objects lie 90 degrees apart, the first at the code's own angle plus work.angle. The
  // division needs n above zero, which RunFormation ensures by returning early on a smaller count.
  return CodeAngle(work.code) + work.angle +
         static_cast<double>(k) * 360.0 / static_cast<double>(n);
}

// Every object starts at the same spot over the character's centre; only the velocity is renewed
// between placements.
void Burst(const cEdShot& shot, const cFormationScene& scene, cFormationWork& work,
           cFormationPlacer& placer) {
  const cGeometry q(shot, scene, work);
  work.baseX = q.cx - static_cast<double>(q.halfw) + work.offsetX;
  work.baseY = q.cy - static_cast<double>(q.halfh) + work.offsetY;
  work.x = work.baseX;
  work.y = work.baseY;
  for (std::int64_t k = 0; k < q.n; ++k) {
    SetVelocity(work, VelocityAtAngle(work.speed, AroundAngle(work, k, q.n)));
    placer.Place(work);
  }
}

void Ring(const cEdShot& shot, const cFormationScene& scene, cFormationWork& work,
          cFormationPlacer& placer) {
  const cFormationChara& p = Reference(shot, scene);
  if (!p.present) return;
  const cGeometry q(shot, scene, work);
  work.baseX = static_cast<double>(p.left + Half(p.width)) + q.sx - static_cast<double>(q.halfw) +
               work.offsetX;
  work.baseY = static_cast<double>(p.top + Half(p.height)) + q.sy - static_cast<double>(q.halfh) +
               work.offsetY;
  const double rho = std::int64_t{shot.formationArgs[0]} * kHalfBlock;
  for (std::int64_t k = 0; k < q.n; ++k) {
    const double theta = AroundAngle(work, k, q.n);
    // The position adds the cosine and sine, while a velocity at the same angle points the
    // opposite way. With a radius of 64 and an angle of 0, the object stands 64 to the right of
    // the centre and flies left.
    work.x = work.baseX + RoundHalfAway(rho * CosDeg(theta));
    work.y = work.baseY + RoundHalfAway(rho * SinDeg(theta));
    // Heading for the centre.
    SetVelocity(work, VelocityAtAngle(work.speed, theta));
    placer.Place(work);
  }
}

// Computed in 64 bits and clamped, so a large step per clone ends at the limit of the result type
// instead of wrapping round.
std::int32_t Clone(std::int64_t value, std::int64_t perClone, std::int64_t clone) {
  return ClampToInt(value + perClone * clone);
}

}  // namespace

// Gives the whole-degree angle from the map point px, py to the target's centre. Without a present
// target it is straight ahead, 180 facing right or 0 facing left, and `speed` stays as it was.
std::int32_t FormationAimAngle(const cEdShot& shot, const cFormationScene& scene, double px,
                               double py, double& speed) {
  const cFormationChara& t = scene.target;
  if (!t.present) return scene.facesRight ? 180 : 0;
  const double tx = scene.scrollX + static_cast<double>(t.left + Half(t.width));
  const double ty = scene.scrollY + static_cast<double>(t.top + Half(t.height));
  const bool scrolling = scene.scrollSpeedX != 0 || scene.scrollSpeedY != 0;
  // Scrolling matters only when the target moves with it and the shot does not; otherwise the
  // plain direction at the end is enough.
  if (scrolling && shot.syncScroll == 0 && t.syncScroll) {
    // At least 1, since the speed is divided by it. A speed of 8 with 4 sub-steps goes to
    // AimAtPoint as 2, and the length of the resulting velocity is multiplied by 4 again.
    const double n = std::max<std::int32_t>(scene.subSteps, 1);
    cAim a;
    a.fromX = px;
    a.fromY = py;
    a.toX = tx;
    a.toY = ty;
    a.speed = speed / n;
    a.hasTarget = true;
    a.targetSync = true;
    a.moverSync = false;
    a.scrollX = scene.scrollSpeedX;
    a.scrollY = scene.scrollSpeedY;
    a.scrollForFlyingHero = scene.scrollForFlyingHero;
    const cVelocity v = AimAtPoint(a).v;
    speed = std::sqrt(v.x * v.x + v.y * v.y) * n;
    // The 180 converts the arctangent, which counts from the right, to angles that count from the
    // left, and the extra 0.5 makes truncation round to the nearest degree. A velocity straight up
    // gives -90, then 90.5, and so 90.
    return TruncToInt(Atan2Deg(v.y, v.x) + 180.5);
  }
  return TruncToInt(Atan2Deg(ty - py, tx - px) + 180.5);
}

void RunFormation(const cEdShot& shot, const cFormationScene& scene, cFormationWork& work,
                  cFormationPlacer& placer) {
  // Besides skipping needless work, this keeps a zero count away from the layouts, which divide by
  // it and take count - 1 as the number of gaps.
  if (shot.count <= 0) return;
  switch (shot.formation) {
    case kFormationLineA:
      LineA(shot, scene, work, placer);
      break;
    case kFormationLineB:
      LineB(shot, scene, work, placer);
      break;
    case kFormationFan:
      Fan(shot, scene, work, placer);
      break;
    case kFormationRain:
      Rain(shot, scene, work, placer);
      break;
    case kFormationBurst:
      Burst(shot, scene, work, placer);
      break;
    case kFormationRing:
      Ring(shot, scene, work, placer);
      break;
    default:
      break;
  }
}

// Speed is fixed at 1, and neither clones nor the shot's angle settings enter; fields not assigned
// here keep the defaults of cFormationWork.
cFormationWork SummonWork(const cEdShot& shot, const cFormationScene& scene, std::int32_t size) {
  cFormationWork work;
  work.width = work.height = size;
  work.speed = 1.0;
  work.code = ResolveDirection(shot.directionChoice, scene.facesRight, scene.inputDirection, true);
  // Offsets apply unchanged to a character facing left and are negated for one facing right,
  // separately for each axis and only when its mirror switch is set.
  work.offsetX = scene.facesRight && shot.mirrorOffsetX ? -shot.offsetX : shot.offsetX;
  work.offsetY = scene.facesRight && shot.mirrorOffsetY ? -shot.offsetY : shot.offsetY;
  return work;
}

void FireShots(const cEdShot& shot, const cFormationScene& scene, cExecContext& context,
               cFormationPlacer& placer) {
  const std::int32_t size = std::max<std::int32_t>(shot.sizeFactor, 1) * kHalfBlock;
  const int code =
      ResolveDirection(shot.directionChoice, scene.facesRight, scene.inputDirection, true);
  // The limit is inclusive because pass 0 is the shot itself: clonesPerShot = 2 runs the formation
  // three times, and 0 runs it once.
  for (std::int32_t i = 0; i <= shot.clonesPerShot; ++i) {
    // Made anew in every pass, since the layouts overwrite the speed, base and steps, and an aimed
    // speed must not carry over to the next clone.
    cFormationWork work;
    work.clone = i;
    work.width = work.height = size;
    work.code = code;
    std::int64_t angle =
        std::int64_t{shot.angleOffset} + std::int64_t{shot.angleOffsetPerClone} * i;
    // Mirrors the turn left to right. A left shot turned by 30 flies at 30; a right shot gets 330,
    // and 180 + 330 = 510 is the same heading as 150, equally steep on the other side.
    if (shot.mirrorAngle && scene.facesRight) angle = 360 - angle;
    // Drawn once per clone and after mirroring, so all objects of one pass share the deviation.
    // With no spread, no random number is drawn.
    if (shot.spreadAngle != 0) angle += context.RandomRange(-shot.spreadAngle, shot.spreadAngle);
    work.angle = ClampToInt(angle);
    // Speeds are stored in tenths: 50 with 10 more per clone gives the third pass 70, which
    // becomes 7.0.
    work.speed = static_cast<double>(Clone(shot.speed, shot.speedPerClone, i)) * 0.1;
    work.range = Clone(shot.range, shot.rangePerClone, i);
    work.life = Clone(shot.lifeTime, shot.lifeTimePerClone, i);
    const std::int32_t offsetX = Clone(shot.offsetX, shot.offsetXPerClone, i);
    const std::int32_t offsetY = Clone(shot.offsetY, shot.offsetYPerClone, i);
    work.offsetX = scene.facesRight && shot.mirrorOffsetX ? -offsetX : offsetX;
    work.offsetY = scene.facesRight && shot.mirrorOffsetY ? -offsetY : offsetY;
    RunFormation(shot, scene, work, placer);
  }
}

}  // namespace vex
