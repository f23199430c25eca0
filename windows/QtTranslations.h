// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts in Russian, as the program's own are.

class QTranslator;

namespace kvento {

// Loads Qt's Russian texts (qtbase_ru.qm under Qt's translations path, from Debian's
// qt6-translations-l10n) into the translator and installs it, whatever the user's
// locale: the file dialogs, the overwrite question, the cell editor's menu and the names
// of keys in menus then read Russian. Without the file Qt's texts stay English; returns
// whether they were installed. The translator must outlive the windows.
bool InstallQtRussianTexts(QTranslator& translator);

}  // namespace kvento
