/*
 * Checks the caption and text that ShowMessage passes on, first as a recorder collects them and
 * then as a real modal box displays them. The fixture sets a known application title for each test
 * and puts the previous one back afterwards. The real box blocks its caller, so a timer started
 * beforehand reads it and closes it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "platform/app/MessageDialog.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "support/MessageDialogRecorder.h"
#include "support/QtApplication.h"

namespace {

class MessageDialogTest : public ::testing::Test {
protected:
    MessageDialogTest() : savedTitle(Application->Title()) {
        testing_support::EnsureQtApplication();
        Application->SetTitle("Spindo 2.0");
    }
    ~MessageDialogTest() override { Application->SetTitle(savedTitle); }

    std::string savedTitle;
};

TEST_F(MessageDialogTest, ShowMessageIsCaptionedWithTheApplicationTitle) {
    testing_support::MessageDialogRecorder recorder;
    ShowMessage("E-mail adress should include '@'.");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].caption, "Spindo 2.0");
    EXPECT_EQ(recorder.messages[0].text, "E-mail adress should include '@'.");
}

struct SeenBox {
    bool modal = false;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

TEST_F(MessageDialogTest, DesktopSinkShowsAModalBoxWithTheTextAndAnOkButton) {
    SeenBox seen;
    // Looks for the box once the dialog's own loop runs, notes it and presses OK.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Noted before the click, because pressing OK ends the dialog and the box may not outlive
        // it.
        seen = {box->isModal(), box->windowTitle(), box->text(), box->standardButtons()};
        box->button(QMessageBox::Ok)->click();
    });
    // Has to start before ShowMessage, which returns only once the box is closed. The timer
    // repeats every 10 ms, so a tick that finds no box yet just leaves the work to the next one.
    closer.start(10);
    ShowMessage("Look & see");
    closer.stop();
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.title, "Spindo 2.0");
    EXPECT_EQ(seen.text, "Look & see");
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

}  // namespace
