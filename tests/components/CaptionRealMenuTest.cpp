// The caption's menus with Qt's own popup menu and real input: the quick second
// click on the icon, which the open menu takes, still closes the window, and a
// command carries the cursor's place where its item was chosen.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "CaptionTestSupport.h"
#include "platform/window/NativeWindow.h"

namespace caption_tests {
namespace {

// Qt's input takes points of its own type.
QPoint QtMiddle(const RECT& r) {
    const POINT middle = Middle(r);
    return QPoint(middle.x, middle.y);
}

// Acts on each menu that opens, as the user would; a menu that the test did
// not expect is closed, so that the test ends, and counted.
class MenuUser {
public:
    explicit MenuUser(std::function<void(QMenu&)> act) : act_(std::move(act)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || menu == current_) return;
            current_ = menu;
            if (++opened == 1)
                act_(*menu);
            else
                menu->close();
        });
        timer_.start();
    }
    int opened = 0;

private:
    std::function<void(QMenu&)> act_;
    QTimer timer_;
    QMenu* current_ = nullptr;
};

class CaptionRealMenuTest : public ShownCaptionTest {
protected:
    void SetUp() override {
        Open(kAllIcons);
        caption->CalcLayout();
    }
    std::vector<TMessage> SystemCommands() const { return behind->Of(WM_SYSCOMMAND); }
};

TEST_F(CaptionRealMenuTest, QuickSecondClickOnTheIconClosesTheWindow) {
    const QPoint icon = QtMiddle(caption->IconRect);
    const QPoint iconOnScreen = native->mapToGlobal(icon);
    // The second press lands on the icon while the menu is open: the menu takes it.
    MenuUser user([&](QMenu& menu) {
        QTest::mousePress(&menu, Qt::LeftButton, Qt::NoModifier, menu.mapFromGlobal(iconOnScreen));
    });
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, icon);
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, icon);
    DeliverPostedMessages();

    EXPECT_EQ(user.opened, 1) << "the press that closed the menu opened it again";
    const std::vector<TMessage> commands = SystemCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].WParam, SC_CLOSE);
}

TEST_F(CaptionRealMenuTest, PressThatClosedTheMenuElsewhereOnTheBarReachesTheWindow) {
    const QPoint text = native->mapToGlobal(QtMiddle(caption->TextRect));
    MenuUser user([&](QMenu& menu) {
        QTest::mousePress(&menu, Qt::LeftButton, Qt::NoModifier, menu.mapFromGlobal(text));
    });
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, QtMiddle(caption->IconRect));
    DeliverPostedMessages();
    EXPECT_EQ(user.opened, 1);
    EXPECT_EQ(behind->Count(WM_NCLBUTTONDOWN), 1) << "the text's press is passed on";
    EXPECT_EQ(behind->messages.back().Msg, WM_SYSCOMMAND);
    EXPECT_EQ(behind->messages.back().WParam, static_cast<WPARAM>(SC_MOVE | HTCAPTION))
        << "a press on the bar's text starts a move";
}

TEST_F(CaptionRealMenuTest, CommandCarriesWhereItsItemWasChosen) {
    QPoint chosenAt;
    MenuUser user([&](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->data().toUInt() == SC_CLOSE) {
                const QPoint item = menu.actionGeometry(action).center();
                chosenAt = menu.mapToGlobal(item);
                QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, item);
            }
    });
    const QPoint bar = QtMiddle(caption->TextRect);
    QTest::mousePress(native, Qt::RightButton, Qt::NoModifier, bar);
    QTest::mouseRelease(native, Qt::RightButton, Qt::NoModifier, bar);
    DeliverPostedMessages();

    ASSERT_EQ(user.opened, 1);
    ASSERT_NE(chosenAt, native->mapToGlobal(bar));
    const std::vector<TMessage> commands = SystemCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].WParam, SC_CLOSE);
    EXPECT_EQ(commands[0].LParam, MAKELPARAM(chosenAt.x(), chosenAt.y()));
}

}  // namespace
}  // namespace caption_tests
