// SPDX-License-Identifier: GPL-3.0-or-later
// The button with the keyboard focus is drawn apart from the default button, so that a
// user sees where Enter goes.

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "ButtonStyle.h"

class ButtonLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { kvento::UseProgramStyle(); }
    void focusedButtonDiffersFromTheDefaultOne();
};

// Pixels of the button's text colour on the line 4 pixels inside its top edge, clear of
// the caption: where the focused button draws its dotted frame.
int FrameDots(const QPushButton& button, const QImage& image) {
    const QColor text = button.palette().color(QPalette::ButtonText);
    int dots = 0;
    for (int x = 10; x < image.width() - 10; ++x) dots += image.pixelColor(x, 4) == text ? 1 : 0;
    return dots;
}

// Three buttons alike but for their roles: a plain one, the default one without the
// focus, and one with the focus after a Tab, as the main window has "Найти неизвестные
// переменные" and "Выход". Only the focused one has the dotted frame.
void ButtonLookTest::focusedButtonDiffersFromTheDefaultOne() {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* plain = new QPushButton(QStringLiteral("Кнопка"), &window);
    auto* byDefault = new QPushButton(QStringLiteral("Кнопка"), &window);
    auto* focused = new QPushButton(QStringLiteral("Кнопка"), &window);
    for (QPushButton* button : {plain, byDefault, focused}) {
        button->setFixedSize(160, 31);
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    byDefault->setDefault(true);
    plain->setFocusPolicy(Qt::NoFocus);
    byDefault->setFocusPolicy(Qt::NoFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Reached by the keyboard, as the style shows focus only then.
    QTest::keyClick(&window, Qt::Key_Tab);
    QTRY_VERIFY(focused->hasFocus());

    const QImage plainImage = plain->grab().toImage();
    const QImage defaultImage = byDefault->grab().toImage();
    const QImage focusedImage = focused->grab().toImage();
    QVERIFY2(focusedImage != defaultImage, "the focused button looks like the default one");
    QVERIFY(defaultImage != plainImage);
    QVERIFY2(FrameDots(*focused, focusedImage) > 40, qPrintable(QString::number(FrameDots(*focused, focusedImage))));
    QCOMPARE(FrameDots(*byDefault, defaultImage), 0);
    QCOMPARE(FrameDots(*plain, plainImage), 0);
}

QTEST_MAIN(ButtonLookTest)
#include "ButtonLookTest.moc"
