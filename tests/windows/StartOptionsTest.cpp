// SPDX-License-Identifier: GPL-3.0-or-later
// Kvento's command line as it is read before the application object exists: what
// answers without a window, what is refused, what goes on to Qt and what is a file.

#include <QTest>
#include <string>
#include <vector>

#include "StartOptions.h"
#include "StartUpMessages.h"

using kvento::StartOptions;
using Action = StartOptions::Action;
using Strings = std::vector<std::string>;

// Feeds command lines to ReadStartOptions and compares the action, the refusal text, the arguments
// kept for Qt and the files with what the tables expect. Qt Test runs a slot ending in _data first
// and then its partner once for each row, handing the columns over through QFETCH. Both tables of
// arguments go through Read, which puts the program's name in front. The help, the version and the
// line for a window that cannot open are checked as plain text.
Q_DECLARE_METATYPE(Strings)
Q_DECLARE_METATYPE(Action)

namespace {

// The vector is taken by value, so the name goes into a copy: {"-h"} becomes a count of 2. The
// insertion has to come before the pointers are collected, because it moves the strings and would
// leave earlier pointers dangling.
StartOptions Read(Strings arguments) {
    arguments.insert(arguments.begin(), "/usr/bin/Kvento");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    return kvento::ReadStartOptions(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

class StartOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void argumentsAreSorted_data();
    void argumentsAreSorted();
    void refusalsName_data();
    void refusalsName();
    void helpAndVersionAreInTheGnuForm();
    void noWindowLineSaysWhatWasTried_data();
    void noWindowLineSaysWhatWasTried();
};

void StartOptionsTest::argumentsAreSorted_data() {
    // Strings and Action can be columns because of the Q_DECLARE_METATYPE lines above. The type
    // has to match the one in QFETCH exactly.
    QTest::addColumn<Strings>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<Strings>("qt");
    QTest::addColumn<Strings>("files");
    const Strings none;
    QTest::newRow("nothing") << none << Action::Start << none << none;
    QTest::newRow("a file") << Strings{"system.tsv"} << Action::Start << none << Strings{"system.tsv"};
    // The window refuses several files itself, in its error box.
    QTest::newRow("two files") << Strings{"a.tsv", "b.tsv"} << Action::Start << none << Strings{"a.tsv", "b.tsv"};
    QTest::newRow("a lone dash is a file") << Strings{"-"} << Action::Start << none << Strings{"-"};
    // For help and version the last two columns are only placeholders: the test stops before
    // comparing them.
    QTest::newRow("help") << Strings{"--help"} << Action::Help << none << none;
    QTest::newRow("short help") << Strings{"-h"} << Action::Help << none << none;
    QTest::newRow("version") << Strings{"--version"} << Action::Version << none << none;
    QTest::newRow("short version") << Strings{"-V"} << Action::Version << none << none;
    // Before "--", help wins over every other argument, valid or not; then the version.
    QTest::newRow("help after a bad option") << Strings{"--frobnicate", "--help"} << Action::Help << none << none;
    QTest::newRow("help after the version") << Strings{"-V", "-h"} << Action::Help << none << none;
    QTest::newRow("help after a file") << Strings{"a.tsv", "-h"} << Action::Help << none << none;
    QTest::newRow("the version after a bad option") << Strings{"-x", "-V"} << Action::Version << none << none;
    // -style would take the next word as its value, yet help still wins; "-x" after "-title"
    // further down does stay a value.
    QTest::newRow("help taken as the value of a Qt option")
        << Strings{"-style", "--help"} << Action::Help << none << none;
    // After "--" every argument is a file.
    QTest::newRow("after the end of the options")
        << Strings{"--", "--help", "-platform", "-V"} << Action::Start << none
        << Strings{"--help", "-platform", "-V"};
    QTest::newRow("a second end of the options is a file")
        << Strings{"--", "--"} << Action::Start << none << Strings{"--"};
    // Qt's own options go on to the application object with their values, and only
    // those before "--".
    QTest::newRow("a platform") << Strings{"-platform", "offscreen", "a.tsv"} << Action::Start
                                << Strings{"-platform", "offscreen"} << Strings{"a.tsv"};
    QTest::newRow("Qt's two-dash form") << Strings{"--platform", "offscreen"} << Action::Start
                                        << Strings{"--platform", "offscreen"} << none;
    // Files and Qt options may be mixed: -display takes ":1" along, -reverse takes nothing, and
    // "a.tsv" is the one file left.
    QTest::newRow("a display and a flag") << Strings{"a.tsv", "-display", ":1", "-reverse"} << Action::Start
                                          << Strings{"-display", ":1", "-reverse"} << Strings{"a.tsv"};
    // A value is taken whatever it looks like: "-x" alone would be refused, and "--" as the value
    // of -name neither ends the options nor becomes a file.
    QTest::newRow("a value that looks like an option")
        << Strings{"-title", "-x", "-name", "--"} << Action::Start << Strings{"-title", "-x", "-name", "--"} << none;
    QTest::newRow("joined values") << Strings{"-style=Fusion", "-qmljsdebugger=port:1"} << Action::Start
                                   << Strings{"-style=Fusion", "-qmljsdebugger=port:1"} << none;
    QTest::newRow("a Qt option after the end of the options")
        << Strings{"-reverse", "--", "-reverse"} << Action::Start << Strings{"-reverse"} << Strings{"-reverse"};
}

void StartOptionsTest::argumentsAreSorted() {
    QFETCH(Strings, arguments);
    QFETCH(Action, action);
    QFETCH(Strings, qt);
    QFETCH(Strings, files);
    const StartOptions options = Read(arguments);
    QCOMPARE(options.action, action);
    QCOMPARE(options.refusal, std::string());
    if (action != Action::Start) return;
    // The application object takes its first argument for the program's name, so the list for Qt
    // begins with it. This has to be the path that Read inserts.
    qt.insert(qt.begin(), "/usr/bin/Kvento");
    QCOMPARE(options.qtArguments, qt);
    QCOMPARE(options.files, files);
}

// Each row holds the complete line expected. A plain literal fills a QString column because Qt
// Test stores it as a QString.
void StartOptionsTest::refusalsName_data() {
    QTest::addColumn<Strings>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("an unknown option") << Strings{"--frobnicate"}
                                       << "Kvento: unknown option '--frobnicate' (see --help)";
    QTest::newRow("an unknown short option") << Strings{"a.tsv", "-x"} << "Kvento: unknown option '-x' (see --help)";
    // Short options are not bundled.
    QTest::newRow("short options run together") << Strings{"-hV"} << "Kvento: unknown option '-hV' (see --help)";
    // The joined form is taken for -style in the table above but not for -platform, and the line
    // quotes the whole word with its value.
    QTest::newRow("a joined value Qt does not take")
        << Strings{"-platform=offscreen"} << "Kvento: unknown option '-platform=offscreen' (see --help)";
    QTest::newRow("a Qt option without its value")
        << Strings{"-platform"} << "Kvento: option '-platform' needs a value (see --help)";
    QTest::newRow("the first bad option of two")
        << Strings{"-reverse", "--bad", "--worse"} << "Kvento: unknown option '--bad' (see --help)";
}

void StartOptionsTest::refusalsName() {
    QFETCH(Strings, arguments);
    QFETCH(QString, line);
    const StartOptions options = Read(arguments);
    QCOMPARE(options.action, Action::Refuse);
    QCOMPARE(QString::fromStdString(options.refusal), line);
}

void StartOptionsTest::helpAndVersionAreInTheGnuForm() {
    const QStringList help = QString::fromStdString(kvento::KventoHelp()).split(QLatin1Char('\n'));
    QCOMPARE(help.front(), QStringLiteral("Usage: ") + QString::fromUtf8(kvento::kKventoSynopsis));
    // filter() looks for a substring. The spaces around each pattern tie it to the option's own
    // entry: "  --  " does not match one that starts "  -h, --help ".
    for (const char* option : {"  -h, --help ", "  -V, --version ", "  --  ", "  -platform NAME "})
        QVERIFY2(help.filter(QString::fromUtf8(option)).size() == 1, option);
    // It ends in a line break, after the bug tracker and the home page.
    QCOMPARE(help.back(), QString());
    // Splitting "a\nb\n" gives "a", "b" and an empty string, so the last line with text is at size
    // - 2 and the one before it at size - 3.
    QVERIFY(help[help.size() - 3].startsWith(QStringLiteral("Report bugs to: <https://")));
    QVERIFY(help[help.size() - 2].startsWith(QStringLiteral("Kvento home page: <https://")));

    const QStringList version = QString::fromStdString(kvento::KventoVersion()).split(QLatin1Char('\n'));
    // The text is compared whole. KVENTO_VERSION has to be a string literal, since the compiler
    // joins it to "Kvento ".
    QCOMPARE(version, QStringList({QStringLiteral("Kvento " KVENTO_VERSION),
                                   QStringLiteral("Copyright (C) 2026 The Kvento developers"),
                                   QStringLiteral("License GPLv3+: GNU GPL version 3 or later "
                                                  "<https://gnu.org/licenses/gpl.html>."),
                                   QStringLiteral("This is free software: you are free to change and redistribute it."),
                                   QStringLiteral("There is NO WARRANTY, to the extent permitted by law."),
                                   QString()}));
}

void StartOptionsTest::noWindowLineSaysWhatWasTried_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QString>("line");
    // A null array stands for a variable that is not set; an empty but non-null one would be
    // passed on as "".
    const QByteArray unset;
    QTest::newRow("nothing set") << QString() << unset << unset
                                 << "Kvento: cannot open a window: no display (DISPLAY is not set)";
    QTest::newRow("an X display") << QString() << QByteArray(":5") << unset
                                  << "Kvento: cannot open a window: the display \":5\" cannot be reached";
    QTest::newRow("a Wayland display alone")
        << QString() << unset << QByteArray("wayland-0")
        << "Kvento: cannot open a window: the Wayland display \"wayland-0\" cannot be reached (DISPLAY is not set)";
    QTest::newRow("both") << QString() << QByteArray(":5") << QByteArray("wayland-0")
                          << "Kvento: cannot open a window: neither the display \":5\" nor the Wayland display "
                             "\"wayland-0\" can be reached";
    // With a platform named, the line speaks of that platform alone and leaves out the display
    // ":5".
    QTest::newRow("the user's platform") << QStringLiteral("eglfs") << QByteArray(":5") << unset
                                         << "Kvento: cannot open a window: the window system \"eglfs\" could not be "
                                            "started";
}

void StartOptionsTest::noWindowLineSaysWhatWasTried() {
    QFETCH(QString, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QString, line);
    // constData() of a null QByteArray points to an empty string, so null has to be turned into
    // nullptr by hand. The other pointers lead into display and wayland, which outlive the call.
    const auto value = [](const QByteArray& text) { return text.isNull() ? nullptr : text.constData(); };
    QCOMPARE(QString::fromStdString(kvento::NoWindowLine(platform, value(display), value(wayland))), line);
}

// The main made here has a QCoreApplication only, so this test runs on a machine without a
// display.
QTEST_GUILESS_MAIN(StartOptionsTest)
#include "StartOptionsTest.moc"
