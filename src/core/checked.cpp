/*
 * Builds the text for a bad index: kind V, index 7, count 3 and size 4 give "err V[7] ( 3 , 4 )".
 */
#include "core/checked.h"

namespace vex::detail {

std::string FormatAccessFault(char kind, std::int64_t index, std::size_t count, std::size_t size) {
  char text[96];
  std::snprintf(text, sizeof text, "err %c[%lld] ( %zu , %zu )", kind,
                static_cast<long long>(index), count, size);
  return text;
}

}  // namespace vex::detail
