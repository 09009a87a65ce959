#include "flow/flow_timeline.h"

#include <algorithm>

#include "core/numeric.h"
#include "flow/flow.h"

namespace vex {

namespace {

// Commands with a move show their own animation only when it says so.
bool ShowsOwnAnimation(const cFlowCommand& c) {
  return c.animation > 0 && (!c.move || c.move->animationChoice == 2);
}

}  // namespace

std::vector<cTimelineEntry> BuildTimeline(const cFlow& flow,
                                          std::span<const cCommandState> commands,
                                          const cRunScale& scale) {
  std::vector<cTimelineEntry> timeline;
  const std::size_t count = std::min(flow.commands.size(), commands.size());
  // The step at which each command begins when nothing stops the flow: a
  // sequential command holds the next for its time (at least one step), a
  // concurrent one lets it begin in the same step.
  std::int64_t step = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const cFlowCommand& c = flow.commands[i];
    const std::int64_t begins = step;
    if (c.concurrent != 1) step += std::max(commands[i].time, 1);
    if (!ShowsOwnAnimation(c)) continue;
    const auto anim = static_cast<std::size_t>(c.animation);
    if (anim >= scale.animationFrames.size()) continue;
    const std::int64_t lead =
        std::int64_t{scale.animationFrames[anim]} * std::max(scale.subSteps, 1);
    cTimelineEntry e;
    e.animation = c.animation;
    e.leadIn = ClampToInt(lead);
    // Back from the command's first step by the lead-in; what would lie
    // before the flow's start is cut off.
    const std::int64_t start = begins - lead;
    e.start = ClampToInt(std::max<std::int64_t>(start, 0));
    e.offset = ClampToInt(start < 0 ? -start : 0);
    e.length = ClampToInt(lead - e.offset + std::max(commands[i].time, 1));
    e.kind = c.command == kCmdSword || c.command == kCmdJump ? 0 : 1;
    timeline.push_back(e);
  }
  return timeline;
}

}  // namespace vex
