/*
 * Converts between rows of cell texts and tab-separated text, without quoting: a tab inside a cell
 * reads back as a cell boundary.
 */
#include "CellBlock.h"

namespace kvento {

QString JoinCellBlock(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QList<QStringList> SplitCellBlock(QString text) {
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    QList<QStringList> rows;
    rows.reserve(lines.size());
    // An empty line between others becomes a row of one empty cell.
    for (const QString& line : lines) rows.append(line.split(QLatin1Char('\t')));
    return rows;
}

}  // namespace kvento
