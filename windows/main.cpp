// Start-up and shutdown: the application object, the main window Form1 (created first,
// so the main window), the About dialog Form2 (hidden), the message loop, exit code 0.

#include <QApplication>
#include <memory>

#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "FloatEnvironment.h"
#include "Glyphs.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "FileActions.h"
#include "Unit.h"
#include "Unit2.h"

int main(int argc, char* argv[]) {
    const bool platformChosen = kvento::PreferX11Platform(argc, argv);
    QApplication application(argc, argv);
    if (platformChosen) kvento::ForgetPlatformChoice();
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
