// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The document of a recorded solve as one self-contained HTML file: UTF-8, its style in
// the file, no scripts, no images. Each section is a heading, a table with the column
// and row headers (repeated on every printed page by the browser) and the cells the
// step changed marked, and its lines; texts wrap in their cells, anywhere when a word
// is too long. Written section by section, a row at a time.

#include <QIODevice>

namespace kvento {

class StepsDocumentContent;
struct DocumentProgress;

// False when the progress was canceled; fails with Exception when a write fails.
bool WriteStepsHtml(const StepsDocumentContent& content, QIODevice& out, DocumentProgress& progress);

}  // namespace kvento
