// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's text for a message, now that its visible form is the core's rule
// (workspace/VisibleText.h): the same text as the box showed when Qt decoded the UTF-8 and
// the box then replaced the control characters, for every byte string. Qt's decoder is
// the reference for where one character ends and the next begins in invalid UTF-8.

#include <QStringDecoder>
#include <QTest>
#include <random>
#include <string>

#include "ErrorBox.h"
#include "ErrorText.h"

namespace {

// The box's text as Qt's decoder and Qt's character categories make it: a byte-order
// mark at the start kept as the character it is, then the controls replaced by their
// pictures, the C1 controls and the format characters (Cf) by U+FFFD.
QString ShownByQt(const std::string& message) {
    const std::string text = kvento::ErrorBoxText(message);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    QList<uint> shown = decoded.toUcs4();
    for (uint& code : shown) {
        if (code < 0x20)
            code = 0x2400 + code;
        else if (code == 0x7F)
            code = 0x2421;
        else if ((code >= 0x80 && code <= 0x9F) || QChar::category(char32_t{code}) == QChar::Other_Format)
            code = QChar::ReplacementCharacter;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(shown.constData()), shown.size());
}

}  // namespace

class ShownErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void agreesWithQtsDecodingForEveryByteString();
};

// Random strings of the bytes where UTF-8 has its edges: every lead byte range, the
// continuation bytes that bound the overlong forms, the surrogates and U+10FFFF, the
// controls, a byte-order mark, which Qt's plain decoding drops at the very start of a
// text, and other format characters, a zero width space and a right-to-left override.
void ShownErrorTextTest::agreesWithQtsDecodingForEveryByteString() {
    const std::string edges("\x00\x01\x1b\x1f\x20\x2e\x2f\x41\x7e\x7f\x80\x8f\x90\x9f\xa0\xbf\xc0\xc1\xc2\xdf"
                            "\xe0\xe1\xec\xed\xee\xef\xf0\xf1\xf3\xf4\xf5\xf7\xf8\xfe\xff",
                            35);
    const std::string pieces[] = {"\xef\xbb\xbf", "\xe2\x80\x8b", "\xe2\x80\xae", "\xc2\x85", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf",
                                  "\xed\x9f\xbf"};
    std::mt19937 generator(11);
    for (int i = 0; i < 200000; ++i) {
        std::string message;
        const int length = static_cast<int>(generator() % 9);
        for (int k = 0; k < length; ++k) {
            if (generator() % 4 == 0)
                message += pieces[generator() % std::size(pieces)];
            else
                message += edges[generator() % edges.size()];
        }
        const QString shown = kvento::ShownErrorText(message);
        const QString expected = ShownByQt(message);
        if (shown != expected)
            QFAIL(qPrintable(QStringLiteral("%1 is shown as %2, not %3")
                                 .arg(QString::fromLatin1(QByteArray::fromStdString(message).toHex(' ')),
                                      QString::fromLatin1(shown.toUtf8().toHex(' ')),
                                      QString::fromLatin1(expected.toUtf8().toHex(' ')))));
    }
}

QTEST_MAIN(ShownErrorTextTest)
#include "ShownErrorTextTest.moc"
