// SPDX-License-Identifier: GPL-3.0-or-later
#include "NameOnlyIconProvider.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMimeType>

namespace kvento {
namespace {

// isDir asks the file system for the entry's kind, which reads no contents.
QMimeType TypeByName(const QFileInfo& info) {
    const QMimeDatabase types;
    if (info.isDir()) return types.mimeTypeForName(QStringLiteral("inode/directory"));
    return types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

}  // namespace

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    if (info.isDir()) return icon(QFileIconProvider::Folder);
    const QMimeType type = TypeByName(info);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(QFileIconProvider::File)));
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const { return TypeByName(info).comment(); }

}  // namespace kvento
