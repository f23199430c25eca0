// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application title: the caption of the error box and of the message box.

#include <QString>

namespace kvento {

// The title formed from an executable's path: what follows its last "/", cut at its
// first ".", every letter after the first character in lower case.
QString TitleFromExecutablePath(const QString& path);

// The title of this program, formed from its own executable.
QString ApplicationTitle();

}  // namespace kvento
