// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepsHtml.h"

#include <QByteArray>

#include "DocumentProgress.h"
#include "Errors.h"
#include "StepsDocumentContent.h"

namespace kvento {
namespace {

// The ground of a changed cell is the view's light yellow.
const char* const kHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"ru\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>Шаги решения</title>\n"
    "<style>\n"
    "body { font-family: \"DejaVu Sans\", sans-serif; font-size: 10pt; }\n"
    "table { border-collapse: collapse; margin: 0.5em 0; }\n"
    "th, td { border: 1px solid #808080; padding: 1px 4px; vertical-align: top; text-align: left;\n"
    "  max-width: 12em; overflow-wrap: anywhere; white-space: pre-wrap; }\n"
    "th { background: #f0f0f0; font-weight: normal; }\n"
    "td.changed { background: #fff3a6; }\n"
    "thead { display: table-header-group; }\n"
    "tr { break-inside: avoid; }\n"
    "p { margin: 0.2em 0; overflow-wrap: anywhere; }\n"
    "section { break-before: page; }\n"
    "section:first-of-type { break-before: auto; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>Шаги решения</h1>\n";

// Collects output in memory until Flush hands it to the device. There is no destructor that
// flushes, so whatever is appended after the last Flush is lost.
class HtmlOut {
public:
    explicit HtmlOut(QIODevice& out) : out_(out) {}

    // Appended as it stands, so it is for the markup written in this code; texts from the record
    // go through Text.
    HtmlOut& operator<<(const char* text) {
        buffer_.append(text);
        return *this;
    }
    // Escaped: a text is never markup.
    HtmlOut& Text(const QString& text) {
        buffer_.append(text.toHtmlEscaped().toUtf8());
        return *this;
    }
    void Flush() {
        // A short write counts as a failure, just as -1 does: 500 bytes taken out of 800 would
        // leave a hole in the document.
        if (out_.write(buffer_) != buffer_.size())
            throw Exception("cannot write: " + out_.errorString().toStdString());
        buffer_.clear();
    }

private:
    QIODevice& out_;
    QByteArray buffer_;
};

}  // namespace

// Walks the sections in order and writes for each its caption, its table if it has a step, and its
// lines. The head waits in the buffer until the first Flush.
bool WriteStepsHtml(const StepsDocumentContent& content, QIODevice& out, DocumentProgress& progress) {
    const std::int32_t n = content.N();
    HtmlOut html(out);
    html << kHead;
    for (int index = 0; index < content.SectionCount(); ++index) {
        const DocumentSection section = content.Section(index);
        html << "<section>\n<h2>";
        html.Text(section.caption) << "</h2>\n";
        if (section.step >= 0) {
            html << "<table>\n<thead><tr><th></th>";
            for (std::int32_t c = 1; c <= n + 1; ++c) {
                html << "<th>";
                html.Text(StepsDocumentContent::ColumnHeader(c, n)) << "</th>";
            }
            html << "</tr></thead>\n<tbody>\n";
            for (std::int32_t r = 1; r <= n; ++r) {
                // Asked once a row. The rows already flushed stay in out, so after false it holds
                // a document without its closing tags.
                if (progress.Canceled()) return false;
                html << "<tr><th>";
                html.Text(QString::number(r)) << "</th>";
                for (std::int32_t c = 1; c <= n + 1; ++c) {
                    // marks is tested first, so Changed is not asked about the source matrix or
                    // the triangular one.
                    html << (section.marks && content.Changed(section.step, c, r) ? "<td class=\"changed\">" : "<td>");
                    html.Text(content.CellText(section.step, c, r)) << "</td>";
                }
                html << "</tr>\n";
                html.Flush();
                // Adds up to the content's CellCount: with n = 3, three rows of four cells make
                // the 12 counted for one matrix.
                progress.Add(n + 1);
            }
            html << "</tbody>\n</table>\n";
        }
        for (const QString& line : section.lines) {
            html << "<p>";
            html.Text(line) << "</p>\n";
        }
        html << "</section>\n";
        // Sends the section's lines, which no row's Flush covers, before the next section is
        // composed.
        html.Flush();
    }
    html << "</body>\n</html>\n";
    html.Flush();
    return true;
}

}  // namespace kvento
