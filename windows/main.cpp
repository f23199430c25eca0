// Start-up and shutdown: the application object, the main window Form1 (created first,
// so the main window), the About dialog Form2 (hidden), the message loop, exit code 0.

#include <QApplication>
#include <QTranslator>
#include <memory>

#include "ButtonStyle.h"
#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "FloatEnvironment.h"
#include "FocusRelay.h"
#include "Glyphs.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "QtTranslations.h"
#include "FileActions.h"
#include "Unit.h"
#include "Unit2.h"

int main(int argc, char* argv[]) {
    const bool platformChosen = kvento::PreferX11Platform(argc, argv);
    QApplication application(argc, argv);
    if (platformChosen) kvento::ForgetPlatformChoice();
    // The desktop entry's name: Wayland's app id and the taskbar match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kvento"));
    kvento::RelayFocusToModalBoxOnX11();
    kvento::UseProgramStyle();
    QTranslator qtTexts;
    kvento::InstallQtRussianTexts(qtTexts);
    // The application object has set the C library's locale from the user's environment.
    kvento::ReadDecimalSeparatorFromLocale();
    kvento::SetArithmeticEnvironment();
    application.setWindowIcon(kvento::MainIcon());

    kvento::SystemMessageBoxes boxes;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    // This system has no show command at start: the window always starts maximised.
    const bool started = kvento::ShowErrorsOf(boxes, [&] {
        form1 = std::make_unique<TForm1>(boxes);
        boxes.SetOwner(form1.get());
        form2 = std::make_unique<TForm2>(*form1);
        form1->SetAboutDialog(*form2);
        form1->showMaximized();
    });
    // Qt has taken its own options out of the arguments by now.
    if (started) form1->Files().OpenLater(application.arguments().mid(1));
    if (started) application.exec();
    form2.reset();
    form1.reset();
    return 0;
}
