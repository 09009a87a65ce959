#pragma once
// Variable codes in texts: 「#C12_5.」 becomes common variable 12 written
// five wide. Messages expand their text with it.
#include <string>
#include <string_view>

#include "flow/code_host.h"

namespace vex {

// Replaces every code "#" [CcSs digits] ["_" [digits Pp Zz]] ["."] that names
// common variable 1..1000 or stage variable 1..999 by the variable's value;
// other codes stay as they are. Text is CP932: the second byte of a
// double-byte character never starts a code.
std::string ExpandCodes(std::string_view text, const cCodeHost& host);
// The same into `out`, whose room is reused: a message refreshed every frame
// allocates nothing once its text has grown to size.
void ExpandCodes(std::string_view text, const cCodeHost& host, std::string& out);

}  // namespace vex
