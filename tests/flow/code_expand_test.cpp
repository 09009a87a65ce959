// Variable codes in message texts.
#include "flow/code_expand.h"

#include <gtest/gtest.h>

#include <limits>

#include "code_fake_host.h"

namespace vex {
namespace {

struct cExpandCase {
  const char* text;
  const char* expanded;
};

TEST(CodeExpand, CodesNamingVariablesAreReplacedByTheirValues) {
  test::cFakeCodeHost host;
  host.common[12] = 34;
  host.common[1] = -5;
  host.common[1000] = 7;
  host.common[2] = std::numeric_limits<std::int32_t>::min();
  host.stage[3] = 42;
  host.stage[999] = 1;
  const cExpandCase cases[] = {
      {"#C12_5.", "   34"},
      {"#C12", "34"},
      {"HP #C12 / #C1000.", "HP 34 / 7"},
      {"#c12_5Z", "00034"},
      {"#C12_P", "+34"},
      {"#C12_5p", "+   34"},
      {"#C1_4", "-   5"},
      {"#C1_4z", "-0005"},
      {"#C12_35", "   34"},  // the last width digit counts
      {"#C12_0", "34"},
      {"#C0012", "34"},
      {"#C2_Z", "-2147483648"},
      {"#s3.", "42"},
      {"#S999", "1"},
      {"#C12..", "34."},  // only the first "." belongs to the code
      {"##C12", "#34"},
      {"a#C12.b", "a34b"},
      {"#C12_5P_x", "+   34_x"},
      {"\x82\xa0#C12\x82\xa0",
       "\x82\xa0"
       "34\x82\xa0"},
      // Codes that name nothing stay as they are.
      {"#C0.", "#C0."},
      {"#C1001.", "#C1001."},
      {"#S1000", "#S1000"},  // stage variables end at 999
      {"#S0_5", "#S0_5"},
      {"#12", "#12"},
      {"#X", "#X"},
      {"#C99999999999999_5.", "#C99999999999999_5."},
      {"#", "#"},
      {"", ""},
  };
  for (const cExpandCase& c : cases)
    EXPECT_EQ(ExpandCodes(c.text, host), c.expanded) << c.text;
  EXPECT_TRUE(host.log.empty());
}

}  // namespace
}  // namespace vex
