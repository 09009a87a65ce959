#include "flow/flow.h"

namespace vex {

namespace {

// Applied in this order to flows of files older than `below`: triggers were
// inserted into the table over time.
struct cTriggerUpgrade {
  int below;
  void (*apply)(cFlow&);
};

constexpr cTriggerUpgrade kTriggerUpgrades[] = {
    {132,
     [](cFlow& f) {
       if (f.trigger > 10) ++f.trigger;
     }},
    // Groups used to matter only for 常時 flows.
    {163,
     [](cFlow& f) {
       if (f.trigger != 0) f.flowGroup = 0;
     }},
    {164,
     [](cFlow& f) {
       if (f.trigger > 4) f.trigger += 2;
     }},
    {762,
     [](cFlow& f) {
       if (f.trigger > 17) f.trigger += 3;
     }},
};

}  // namespace

void cFlow::AfterLoad(const cReadContext& ctx) {
  for (const cTriggerUpgrade& u : kTriggerUpgrades)
    if (ctx.version < u.below) u.apply(*this);
}

}  // namespace vex
