// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs' icon provider tells types by the name alone: a file whose contents
// say one type and whose name says none gets no type from its contents, and a file that
// would block its reader is never opened.

#include <sys/stat.h>

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

#include "NameOnlyIconProvider.h"

namespace {

// The first bytes of a PNG image: its signature and the start of its header chunk,
// enough for a guess from contents.
const QByteArray kPngStart = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");

QString Comment(const char* mimeType) { return QMimeDatabase().mimeTypeForName(mimeType).comment(); }

}  // namespace

class NameOnlyIconProviderTest : public QObject {
    Q_OBJECT

private slots:
    void typesAreToldByTheName_data();
    void typesAreToldByTheName();
    void aPngWithoutASuffixIsNoImage();
    void aFifoIsNeverOpened();
};

void NameOnlyIconProviderTest::typesAreToldByTheName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("type");
    QTest::newRow("a tab-separated system") << "system.tsv" << QByteArray("2\t1\n") << Comment("text/tab-separated-values");
    QTest::newRow("a CSV system") << "system.csv" << QByteArray("2;1\n") << Comment("text/csv");
    // The suffix decides, whatever the contents.
    QTest::newRow("PNG bytes named as text") << "notes.txt" << kPngStart << Comment("text/plain");
    QTest::newRow("no suffix") << "notes" << QByteArray("plain words\n") << Comment("application/octet-stream");
}

void NameOnlyIconProviderTest::typesAreToldByTheName() {
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, type);
    const QTemporaryDir folder;
    QFile file(folder.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    const kvento::NameOnlyIconProvider provider;
    QCOMPARE(provider.type(QFileInfo(file.fileName())), type);
    QVERIFY(!provider.icon(QFileInfo(file.fileName())).isNull());
}

// Qt's own provider takes this file for an image from its bytes; this one does not.
void NameOnlyIconProviderTest::aPngWithoutASuffixIsNoImage() {
    const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("picture")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kPngStart);
    file.close();
    const QFileInfo info(file.fileName());
    QCOMPARE(QFileIconProvider().type(info), Comment("image/png"));  // what the fixture shows
    const kvento::NameOnlyIconProvider provider;
    QCOMPARE(provider.type(info), Comment("application/octet-stream"));
    QCOMPARE(provider.type(QFileInfo(folder.path())), Comment("inode/directory"));
}

// Opening a FIFO that has no writer blocks until one comes: the provider must never open it.
void NameOnlyIconProviderTest::aFifoIsNeverOpened() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const kvento::NameOnlyIconProvider provider;
    QCOMPARE(provider.type(QFileInfo(path)), Comment("application/octet-stream"));
    QVERIFY(!provider.icon(QFileInfo(path)).isNull());
}

QTEST_MAIN(NameOnlyIconProviderTest)
#include "NameOnlyIconProviderTest.moc"
