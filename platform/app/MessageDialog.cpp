/*
 * Sends each message through one current sink, a pointer that is never null, so a message can be
 * shown before any setup.
 */
#include "platform/app/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace platform {
namespace {

// Each byte becomes the character of the same code: 0xE9 shows as é.
QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

class DesktopMessageSink : public MessageDialogSink {
public:
    void Show(const std::string& caption, const std::string& text) override {
        // The cast fails for a missing application object as well as for a QCoreApplication, and a
        // QMessageBox needs a QApplication.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
            return;
        }
        QMessageBox box(QMessageBox::NoIcon, Text(caption), Text(text), QMessageBox::Ok);
        box.exec();
    }
};

DesktopMessageSink desktopSink;
MessageDialogSink* currentSink = &desktopSink;

}  // namespace

// The sink is borrowed, so it must outlive its time as the current one.
void SetMessageDialogSink(MessageDialogSink* sink) { currentSink = sink ? sink : &desktopSink; }

void ShowMessageDialog(const std::string& caption, const std::string& text) {
    currentSink->Show(caption, text);
}

}  // namespace platform
