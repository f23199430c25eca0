#include "ErrorBox.h"

#include <exception>
#include <new>

#include "Errors.h"
#include "FloatEnvironment.h"
#include "MessageBoxes.h"

namespace kvento {

QString ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool ShowErrorsOf(MessageBoxes& boxes, const std::function<void()>& handler) {
    QString shown;
    try {
        handler();
        return true;
    } catch (const Exception& error) {
        shown = ErrorBoxText(error.Message());
    } catch (const std::bad_alloc&) {
        shown = ErrorBoxText("Out of memory");
    } catch (const std::exception& error) {
        shown = ErrorBoxText(error.what());
    }
    // The box is shown outside the handler, so that an error inside it cannot recurse.
    SetArithmeticEnvironment();
    boxes.ShowError(shown);
    return false;
}

}  // namespace kvento
