// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kvento {

QString TitleFromExecutablePath(const QString& path) {
    // The file name up to its first ".": empty for a name that begins with "." and for
    // a path that ends in "/". Only "/" separates folders here.
    const QString name = QFileInfo(path).baseName();
    return name.left(1) + name.mid(1).toLower();
}

// Formed afresh each time rather than kept, so that the program holds no state for it.
QString ApplicationTitle() { return TitleFromExecutablePath(QCoreApplication::applicationFilePath()); }

}  // namespace kvento
