/*
 * Decodes an error message for display and shortens it when it is too long.
 */
#include "platform/app/ErrorReportText.h"

namespace platform {
namespace {

constexpr qsizetype kLongest = 1200;
constexpr char kReplacement[] = "\xEF\xBF\xBD";

}  // namespace

QString ErrorReportText(const std::string& text) {
    QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Qt puts the replacement character where decoding fails, but a text that already held it is
    // no sign of failure and stays UTF-8.
    if (shown.contains(QChar::ReplacementCharacter) && text.find(kReplacement) == text.npos) {
        shown = QString::fromLatin1(text.data(), qsizetype(text.size()));
    }
    if (shown.size() > kLongest) {
        // A text of 2000 characters keeps its first 600 and its last 600.
        shown = shown.left(kLongest / 2) + QStringLiteral(" \u2026 ") + shown.right(kLongest / 2);
    }
    return shown;
}

}  // namespace platform
