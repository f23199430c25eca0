#pragma once

// A block of cell texts as tab-separated lines, the form in which spreadsheets put a
// block on the clipboard.

#include <QList>
#include <QString>
#include <QStringList>

namespace kvento {

// One line per row, the cells separated by tabs, every line ended by a line break.
QString JoinCellBlock(const QList<QStringList>& rows);

// Lines are split at line breaks; carriage returns are dropped, the final line break
// is optional and empty lines at the end are ignored. Each line is split at its tabs.
QList<QStringList> SplitCellBlock(QString text);

}  // namespace kvento
