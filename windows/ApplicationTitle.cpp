#include "ApplicationTitle.h"

#include <QCoreApplication>

namespace kvento {

QString TitleFromExecutablePath(const QString& path) {
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

// Formed afresh each time rather than kept, so that the program holds no state for it.
QString ApplicationTitle() { return TitleFromExecutablePath(QCoreApplication::applicationFilePath()); }

}  // namespace kvento
