// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown: the command line, the application object, the main window
// Form1 (created first, so the main window), the About dialog Form2 (hidden), the
// message loop, exit code 0.

#include <QApplication>
#include <QStringList>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "ButtonStyle.h"
#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "FloatEnvironment.h"
#include "Glyphs.h"
#include "MessageBoxes.h"
#include "ModalFocus.h"
#include "Platform.h"
#include "QtTranslations.h"
#include "FileActions.h"
#include "StartOptions.h"
#include "StartUpMessages.h"
#include "Unit.h"
#include "Unit2.h"
#include "WaylandDialogs.h"

int main(int argc, char* argv[]) {
    // --help, --version and a bad option answer before any window system is asked for.
    kvento::StartOptions options = kvento::ReadStartOptions(argc, argv);
    if (options.action != kvento::StartOptions::Action::Start) return kvento::AnswerWithoutAWindow(options);
    // The application object sees the program's name and Qt's own options only.
    std::vector<char*> qtArgv;
    for (std::string& argument : options.qtArguments) qtArgv.push_back(argument.data());
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);

    const QString userPlatform = kvento::UserPlatformChoice(qtArgc, qtArgv.data());
    const bool platformChosen = kvento::PreferX11Platform(qtArgc, qtArgv.data());
    auto messages = std::make_unique<kvento::StartUpMessages>(userPlatform);
    QApplication application(qtArgc, qtArgv.data());
    messages.reset();
    if (platformChosen) kvento::ForgetPlatformChoice();
    // The desktop entry's name: Wayland's app id and the taskbar match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kvento"));
    kvento::KeepKeyboardWithModalBoxOnX11();
    kvento::UseProgramStyle();
    QTranslator qtTexts;
    kvento::InstallQtRussianTexts(qtTexts);
    // The application object has set the C library's locale from the user's environment.
    kvento::ReadDecimalSeparatorFromLocale();
    kvento::SetArithmeticEnvironment();
    application.setWindowIcon(kvento::MainIcon());

    // Before the boxes and the windows, so that it outlives every dialog it marks: the
    // boxes and every other modal window as they are shown, the About dialog as asked.
    const kvento::WaylandDialogs waylandDialogs;
    kvento::SystemMessageBoxes boxes;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    // This system has no show command at start: the window always starts maximised.
    const bool started = kvento::ShowErrorsOf(boxes, [&] {
        form1 = std::make_unique<TForm1>(boxes);
        boxes.SetOwner(form1.get());
        form2 = std::make_unique<TForm2>(*form1);
        waylandDialogs.MarkModal(*form2);
        form1->SetAboutDialog(*form2);
        form1->showMaximized();
    });
    QStringList files;
    for (const std::string& file : options.files) files.append(QString::fromLocal8Bit(file));
    if (started) form1->Files().OpenLater(files);
    if (started) application.exec();
    form2.reset();
    form1.reset();
    return 0;
}
