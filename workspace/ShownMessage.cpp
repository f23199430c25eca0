#include "ShownMessage.h"

#include "ErrorText.h"
#include "SafeText.h"
#include "VisibleText.h"

namespace kvento {

std::string MessageForBox(std::string_view message) { return VisibleText(ErrorBoxText(std::string(message))); }

std::string MessageForLine(std::string_view message) { return SafeText(ErrorBoxText(std::string(message))); }

}  // namespace kvento
