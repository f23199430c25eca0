// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The icons and type names of the file dialogs' entries, told by the name alone. Qt's
// own provider guesses a file's type from its contents where the name does not tell
// it, and reads the file on the window's thread to do so: a file that blocks its
// reader (/proc/kmsg, a FIFO, a file on a hung mount) then hangs the window.

#include <QFileIconProvider>

namespace kvento {

class NameOnlyIconProvider : public QFileIconProvider {
public:
    // A folder's icon for a folder, else the icon of the type its name's suffix gives;
    // the file is never opened.
    QIcon icon(const QFileInfo& info) const override;
    // The description of that type, as the dialog's "Type" column shows it.
    QString type(const QFileInfo& info) const override;
    using QFileIconProvider::icon;
};

}  // namespace kvento
