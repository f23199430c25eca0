// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as start-up leaves them, and the decimal separator read again when the
// locale changes.

#include <QAccessible>
#include <QTest>
#include <clocale>
#include <functional>
#include <vector>

#include "DecimalSeparator.h"
#include "Glyphs.h"
#include "MainWindowDisplay.h"
#include "Platform.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;

// Builds the main window through MainWindowFixture, finds its controls by object name and checks
// their visibility, accessible names and glyphs, and the effect of a locale change. The slots that
// look at the window make a fixture of their own, so no widget passes from one to the next. Holds
// scans an image's pixels for the glyph and icon checks. The environment belongs to the whole
// process, so the platform test puts back the two variables it changes.
class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void bothWindowsAreCreatedAndOnlyTheMainOneShown();
    void controlsShownAtStart_data();
    void controlsShownAtStart();
    void eachControlIsShownAndHiddenByItsName();
    void controlsHaveTheirCaptionsAsAccessibleNames_data();
    void controlsHaveTheirCaptionsAsAccessibleNames();
    void decimalSeparatorIsReadAgainOnALocaleChange();
    void buttonsCarryTheirGlyphs_data();
    void buttonsCarryTheirGlyphs();
    void applicationIconHasEverySize();
    void glyphsHaveImagesForDenseScreens_data();
    void glyphsHaveImagesForDenseScreens();
    void platformIsAskedForOnlyWhereTheUserChoseNone_data();
    void platformIsAskedForOnlyWhereTheUserChoseNone();
};

void StartUpTest::bothWindowsAreCreatedAndOnlyTheMainOneShown() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    QCOMPARE(window.form1->windowTitle(), QStringLiteral("Квенто"));
    QCOMPARE(QApplication::focusWidget(), window.form1->Edit1);
    QVERIFY(!window.form2->isVisible());
    // The dialog handed to the main window is the one "О программе" shows.
    window.form1->Button1->click();
    // click() has to return with the dialog still open, so the dialog must not run an event loop
    // of its own inside the click.
    QVERIFY(window.form2->isVisible());
    // Qt's own modality would leave isEnabled() true; this asks that the main window really be
    // disabled while the dialog is up.
    QVERIFY(!window.form1->isEnabled());
}

void StartUpTest::controlsShownAtStart_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("shown");
    for (const char* name : {"Label1", "Edit1", "BitBtn1", "BitBtn4", "Button1"}) QTest::newRow(name) << name << true;
    for (const char* name : {"Label2", "Label3", "Label4", "CGauge1", "StringGrid1", "StringGrid2", "StringGrid3",
                             "BitBtn2"})
        QTest::newRow(name) << name << false;
}

void StartUpTest::controlsShownAtStart() {
    QFETCH(QString, control);
    QFETCH(bool, shown);
    MainWindowFixture window;
    // isVisible() is false for every child of a window not shown, so without Show() the rows that
    // expect false would prove nothing.
    QVERIFY(window.Show());
    auto* widget = window.form1->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->isVisible(), shown);
}

// The set-up and the solve name the controls they show by the part each plays; each
// part reaches the widget of its name and no other.
void StartUpTest::eachControlIsShownAndHiddenByItsName() {
    using kvento::Control;
    MainWindowFixture window;
    QVERIFY(window.Show());
    // These are the eight controls that the table above expects hidden at start, which the loops
    // below rely on.
    const struct {
        Control control;
        const char* name;
    } parts[] = {
        {Control::ThinkingLabel, "Label2"}, {Control::SourceCaption, "Label3"}, {Control::WorkingCaption, "Label4"},
        {Control::WorkingGrid, "StringGrid1"}, {Control::ResultsGrid, "StringGrid2"}, {Control::SourceGrid, "StringGrid3"},
        {Control::SolveButton, "BitBtn2"}, {Control::Gauge, "CGauge1"},
    };
    kvento::MainWindowDisplay& display = window.form1->Display();
    for (const auto& shown : parts) {
        QWidget* widget = window.form1->findChild<QWidget*>(QString::fromLatin1(shown.name));
        QVERIFY2(widget != nullptr, shown.name);
        QCOMPARE(display.Widget(shown.control), widget);
        display.SetControlVisible(shown.control, true);
        // All eight are checked each time, 64 checks in all: only the one just shown may be
        // visible.
        for (const auto& other : parts)
            QVERIFY2(window.form1->findChild<QWidget*>(QString::fromLatin1(other.name))->isVisible() ==
                         (other.control == shown.control),
                     other.name);
        // Hidden again before the next round, or the inner loop would find two visible.
        display.SetControlVisible(shown.control, false);
        QVERIFY2(!widget->isVisible(), shown.name);
    }
}

void StartUpTest::controlsHaveTheirCaptionsAsAccessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("BitBtn1") << "BitBtn1" << "Ввести";
    QTest::newRow("BitBtn2") << "BitBtn2" << "Найти неизвестные переменные";
    QTest::newRow("BitBtn4") << "BitBtn4" << "Выход";
    QTest::newRow("Button1") << "Button1" << "О программе";
    QTest::newRow("Edit1") << "Edit1" << "Введите количество неизвестных:";
    QTest::newRow("StringGrid3") << "StringGrid3" << "Исходная матрица";
}

void StartUpTest::controlsHaveTheirCaptionsAsAccessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    MainWindowFixture window;
    // The window is not shown: a widget answers accessibility queries while hidden too. Qt owns
    // the interface returned, so it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window.form1->findChild<QWidget*>(control));
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void StartUpTest::decimalSeparatorIsReadAgainOnALocaleChange() {
    // setlocale returns null and changes nothing when the locale is missing, so skipping here
    // leaves the process as it was.
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) QSKIP("the ru_RU.UTF-8 locale is not installed");
    MainWindowFixture window;
    // Set after the window is built, so that the comma found below can only come from the event.
    kvento::SetDecimalSeparator('.');
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers before it returns and does not take ownership, so the result can be
    // compared at once and the same event sent twice.
    QApplication::sendEvent(window.form1.get(), &change);
    QCOMPARE(kvento::DecimalSeparator(), ',');
    std::setlocale(LC_NUMERIC, "C");
    QApplication::sendEvent(window.form1.get(), &change);
    QCOMPARE(kvento::DecimalSeparator(), '.');
}

void StartUpTest::buttonsCarryTheirGlyphs_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("BitBtn1: a green double tick") << "BitBtn1" << QSize(18, 19) << QColor(0x00, 0xC0, 0x00);
    QTest::newRow("BitBtn2: a green tick") << "BitBtn2" << QSize(18, 18) << QColor(0x00, 0xC0, 0x00);
    QTest::newRow("BitBtn4: a red cross") << "BitBtn4" << QSize(18, 18) << QColor(0xFF, 0x00, 0x00);
}

namespace {

// Stops at the first pixel that passes. An image without pixels gives false, so a negated call
// needs another check that the image is not empty.
bool Holds(const QImage& image, const std::function<bool(const QColor&)>& test) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y))) return true;
    return false;
}

}  // namespace

// Each button shows its own glyph, the ground drawn transparent, and a grey one when
// disabled.
void StartUpTest::buttonsCarryTheirGlyphs() {
    QFETCH(QString, button);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    MainWindowFixture window;
    auto* widget = window.form1->findChild<QPushButton*>(button);
    QCOMPARE(widget->iconSize(), size);
    const QImage enabled = widget->icon().pixmap(size, QIcon::Normal).toImage();
    const QImage disabled = widget->icon().pixmap(size, QIcon::Disabled).toImage();
    QCOMPARE(enabled.size(), size);
    QCOMPARE(enabled.pixelColor(0, 0).alpha(), 0);
    // QColor compares alpha as well, so the colour must occur at full opacity; a blended edge
    // pixel does not count.
    QVERIFY(Holds(enabled, [&](const QColor& c) { return c == colour; }));
    QVERIFY(Holds(disabled, [](const QColor& c) { return c == QColor(0x80, 0x80, 0x80); }));
    // Saturation 0 is a grey. Pixels with alpha 0 are left out, as nothing of their colour is
    // seen.
    QVERIFY(!Holds(disabled, [](const QColor& c) { return c.alpha() > 0 && c.saturation() > 0; }));
}

// Sharp wherever a desktop shows it, from a menu's 16 pixels to a dock's 256; black
// capitals on white, in greys at their edges and no colour.
void StartUpTest::applicationIconHasEverySize() {
    const QIcon icon = kvento::MainIcon();
    QCOMPARE(icon.availableSizes(),
             QList<QSize>({{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    // A title bar at scale 2 gets twice its pixels, from a larger drawing.
    QCOMPARE(icon.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
    for (const QSize& size : icon.availableSizes()) {
        const QImage image = icon.pixmap(size).toImage();
        QCOMPARE(image.size(), size);
        QVERIFY(Holds(image, [](const QColor& c) { return c == QColor(Qt::black); }));
        QVERIFY(Holds(image, [](const QColor& c) { return c == QColor(Qt::white); }));
        QVERIFY(!Holds(image, [](const QColor& c) { return c.saturation() > 0; }));
    }
}

void StartUpTest::glyphsHaveImagesForDenseScreens_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Ввести") << QStringLiteral("BitBtn1");
    QTest::newRow("Найти неизвестные переменные") << QStringLiteral("BitBtn2");
    QTest::newRow("Выход") << QStringLiteral("BitBtn4");
}

// At scale 1 the glyph is the small image as drawn; at 2 an image of twice its size
// drawn for it, not the small one stretched into 2 × 2 blocks of one colour (at 1.5 the
// painter draws the large one smaller).
void StartUpTest::glyphsHaveImagesForDenseScreens() {
    QFETCH(QString, button);
    MainWindowFixture window;
    const QPushButton* widget = window.form1->findChild<QPushButton*>(button);
    const QIcon icon = widget->icon();
    const QSize size = widget->iconSize();
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        // Images of different formats compare unequal whatever their pixels, which would let the
        // last check pass for nothing; one format for both makes it a comparison of pixels.
        const QImage single = icon.pixmap(size, 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage dense = icon.pixmap(size, 2.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(single.size(), size);
        QCOMPARE(dense.size(), size * 2);
        // FastTransformation repeats pixels without smoothing, so an 18 × 19 glyph becomes 36 × 38
        // of even blocks, just what a stretched icon would give.
        const QImage stretched = single.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY2(dense != stretched, "the dense image is the small one stretched");
    }
}

void StartUpTest::platformIsAskedForOnlyWhereTheUserChoseNone_data() {
    // An empty value in the first two columns means that the variable is unset, and an empty last
    // column that QT_QPA_PLATFORM stays unset.
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("asked");
    // Wayland is tried only where a Wayland display is named, so that a machine without
    // any display gets one failure, the xcb platform's.
    QTest::newRow("no choice, no Wayland display")
        << QByteArray() << QByteArray() << QByteArrayList{"Kvento"} << QByteArray("xcb");
    QTest::newRow("no choice, a Wayland display")
        << QByteArray() << QByteArray("wayland-0") << QByteArrayList{"Kvento"} << QByteArray("xcb;wayland");
    QTest::newRow("the environment's choice")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArrayList{"Kvento"} << QByteArray("wayland");
    QTest::newRow("the command line's choice")
        << QByteArray() << QByteArray() << QByteArrayList{"Kvento", "-platform", "offscreen"} << QByteArray();
    QTest::newRow("the command line's choice with two dashes")
        << QByteArray() << QByteArray() << QByteArrayList{"Kvento", "--platform", "offscreen"} << QByteArray();
    // "-platform" as the last argument names no platform: Qt takes it as no choice.
    QTest::newRow("a platform option without its value")
        << QByteArray() << QByteArray() << QByteArrayList{"Kvento", "-platform"} << QByteArray("xcb");
}

void StartUpTest::platformIsAskedForOnlyWhereTheUserChoseNone() {
    QFETCH(QByteArray, environment);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, asked);
    // The application object of this test exists already, so the changes below do not alter its
    // own platform.
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
    // An empty value removes the variable rather than setting it to an empty text, so one helper
    // serves both the rows and the restoring.
    const auto put = [](const char* name, const QByteArray& value) {
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    };
    put("QT_QPA_PLATFORM", environment);
    put("WAYLAND_DISPLAY", waylandDisplay);
    std::vector<char*> argv;
    // data() gives the writable pointers that argv needs. They lead into the items of arguments,
    // which must stay unchanged until the call is over.
    for (QByteArray& argument : arguments) argv.push_back(argument.data());
    const bool chosen = kvento::PreferX11Platform(static_cast<int>(argv.size()), argv.data());
    const QByteArray result = qgetenv("QT_QPA_PLATFORM");
    // Put back before the comparisons, because a QCOMPARE that fails leaves the slot at once and
    // would skip this.
    put("QT_QPA_PLATFORM", saved);
    put("WAYLAND_DISPLAY", savedWayland);
    QCOMPARE(result, asked);
    // True only when the function made the choice itself. With nothing set, asked is "xcb" and
    // environment is empty: true. With "wayland" in the environment neither is empty: false. With
    // "-platform offscreen" asked is empty: false.
    QCOMPARE(chosen, !asked.isEmpty() && environment.isEmpty());
}

// Widgets and pixmaps need a QApplication, which the main made here creates before the first slot
// runs.
QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
