// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a front end says of a failure that ended a handler.

#include <string>

namespace kvento {

// Sets the arithmetic environment again, as after every caught error, and gives the
// message of the exception being handled, as the program's errors give it: the message
// of one of its own errors whole, "Out of memory" for a failed allocation, and the
// description of any other standard exception. Call it only while an exception is
// handled; one that is not a standard exception goes on.
std::string ResetArithmeticAndGetMessage();

}  // namespace kvento
