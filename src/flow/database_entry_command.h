#pragma once
#include <cstdint>
#include <string_view>

#include "flow/command_kind.h"
#include "flow/flow.h"
#include "flow/flow_references.h"

namespace vex {

// A command whose params[0] is an entry of one database; outside it becomes `fallback`.
class cDatabaseEntryCommand : public cCommandKind {
 public:
  cDatabaseEntryCommand(std::string_view name, int paramCount, int cFlowReferences::*list,
                        std::int32_t fallback, unsigned records = kRecordsNone)
      : cCommandKind(name, paramCount, records), list(list), fallback(fallback) {}
  void RepairReferences(cFlowCommand& c, const cFlowReferences& refs) const override {
    if (OutsideList(c.params[0], refs.*list)) c.params[0] = fallback;
  }

 private:
  int cFlowReferences::*list;
  std::int32_t fallback;
};

}  // namespace vex
