#include "platform/app/ErrorReportText.h"

#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

constexpr qsizetype kLongest = 1200;

}  // namespace

QString ErrorReportText(const std::string& text) {
    const std::string printable = PrintableText(text, std::string::npos);
    QString shown = QString::fromUtf8(printable.data(), qsizetype(printable.size()));
    if (shown.size() > kLongest) {
        shown = shown.left(kLongest / 2) + QStringLiteral(" \u2026 ") + shown.right(kLongest / 2);
    }
    return shown;
}

}  // namespace platform
