#pragma once

// A system of n equations as the text of a file: n lines of n + 1 fields, the
// coefficients and the right-hand side, in any of the forms of DelimitedText.h.

#include <string>
#include <string_view>

#include "DelimitedText.h"

namespace kvento {

// The rows of a system's text, checked for their shape: at least one line, and n + 1
// fields on each of the n lines. A UTF-8 byte-order mark at the start is dropped, as
// spreadsheets write one. Cell texts are taken as they stand; no number is read here.
// Throws EMalformedText with the reason.
TextRows ReadSystemText(std::string_view text);

// The rows as tab-separated lines, or as ";"-separated values, each line ended. A cell
// holding a line break cannot be kept by either form, nor one holding a tab by the
// tab-separated one: EMalformedText names the first such cell by its column and row,
// counted from 1.
std::string WriteSystemText(const TextRows& rows, TextForm form);

}  // namespace kvento
