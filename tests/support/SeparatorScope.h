// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DecimalSeparator.h"

namespace kvento::test {

// Sets the decimal separator for one test and puts the previous one back.
using kvento::SeparatorScope;

}  // namespace kvento::test
