/*
 * Tests TCheckBox and TButton on a form, both through their setters and through simulated Qt mouse
 * and key events. Each fixture places one control and gives it an OnClick that leaves a record,
 * and the tests act and then compare that record with what they expect. Tests that simulate input
 * or take images show the form first. The drawing tests compare images of the control with each
 * other or look for dark pixels in given columns.
 */
#include "platform/vcl/StdCtrls.h"
#include "support/ControlTestSupport.h"

namespace window_tests {
namespace {

class CheckBoxTest : public ControlTest {
protected:
    CheckBoxTest() {
        box = Place<TCheckBox>(8, 8, 200, 17);
        box->SetCaption("Main panel always on top");
        box->SetOnClick([this](TObject* sender) {
            EXPECT_EQ(sender, box);
            statesSeen.push_back(box->Checked());
        });
    }

    TCheckBox* box;
    std::vector<bool> statesSeen;  // Checked as each OnClick saw it
};

TEST_F(CheckBoxTest, SetCheckedRunsOnClickBeforeReturningExactlyWhenTheStateChanges) {
    struct Case {
        bool initial;
        bool assigned;
        std::vector<bool> seen;
    };
    const Case cases[] = {
        {false, true, {true}},
        {true, false, {false}},
        {false, false, {}},
        {true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.initial << " := " << c.assigned);
        // The handler is off while the starting state is set. The last row has to go from the
        // false left by the row before it to true, and that change must not be recorded as part of
        // the case.
        box->SetOnClick(nullptr);
        box->SetChecked(c.initial);
        box->SetOnClick([this](TObject*) { statesSeen.push_back(box->Checked()); });
        statesSeen.clear();
        box->SetChecked(c.assigned);
        EXPECT_EQ(statesSeen, c.seen);
        EXPECT_EQ(box->Checked(), c.assigned);
    }
}

TEST_F(CheckBoxTest, ClickTogglesOnlyWhenReleasedOverTheBox) {
    form->Show();
    Click(*box);
    Click(*box);
    EXPECT_EQ(statesSeen, (std::vector<bool>{true, false}));

    // Pressed inside the box but released at y 60, well below its 17 pixels of height. The record
    // keeps its 2 entries and the box stays unchecked, as the second click left it.
    QTest::mousePress(Native(), Qt::LeftButton, Qt::NoModifier, At(*box, 4, 4));
    QTest::mouseMove(Native(), At(*box, 4, 60));
    QTest::mouseRelease(Native(), Qt::LeftButton, Qt::NoModifier, At(*box, 4, 60));
    EXPECT_EQ(statesSeen.size(), 2u);
    EXPECT_FALSE(box->Checked());
}

TEST_F(CheckBoxTest, SpaceTogglesTheFocusedBox) {
    form->Show();
    box->SetFocus();
    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    EXPECT_EQ(statesSeen, (std::vector<bool>{true, false}));
}

TEST_F(CheckBoxTest, DisabledOrHiddenBoxIgnoresTheMouseButNotTheProgram) {
    form->Show();
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        // Each pass gives the box just one reason to ignore the mouse: first it is disabled but
        // visible, then enabled but hidden.
        box->SetEnabled(hide);
        box->SetVisible(!hide);
        Click(*box);
        EXPECT_TRUE(statesSeen.empty());
    }
    // The loop leaves the box enabled and hidden, so this shows that SetChecked still raises
    // OnClick on a box that can't be seen.
    box->SetChecked(true);
    EXPECT_EQ(statesSeen, std::vector<bool>{true});
}

TEST_F(CheckBoxTest, CheckedBoxLooksDifferentFromAnUncheckedOne) {
    form->Show();
    const QImage off = ImageOf(*box);
    box->SetChecked(true);
    const QImage on = ImageOf(*box);
    EXPECT_NE(off, on);
    // Going back must give the first image again pixel for pixel, so the drawing depends on the
    // state and not on how it was reached.
    box->SetChecked(false);
    EXPECT_EQ(ImageOf(*box), off);
}

// Columns of the image holding text-dark pixels.
std::vector<bool> InkColumns(const QImage& image) {
    // A single pixel with a grey value under 100 marks its whole column, and the row it was found
    // in is lost. An image without such pixels gives all false.
    std::vector<bool> columns(std::size_t(image.width()), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) columns[std::size_t(x)] = true;
    return columns;
}

// As the platform draws a check box: the caption in the control's font from
// 4 pixels right of the 13-pixel square, cut at the control's right edge
// rather than running over its neighbour.
TEST_F(CheckBoxTest, CaptionStartsRightOfTheSquareInItsFontAndStopsAtTheEdge) {
    box->Font().SetName("MS Sans Serif");
    box->Font().SetHeight(-13);
    box->SetBounds(8, 8, 80, 17);
    form->Show();
    // The copy starts at the box's left edge, so its columns count from the box. It is 120 wide
    // against the box's 80, which leaves 40 columns where a caption running over would show.
    const QImage wide = ClientImage().copy(8, 8, 120, 17);
    const std::vector<bool> ink = InkColumns(wide);
    // The square takes columns 0 to 12, and 4 more pixels put the caption at 17. Column 18 is
    // accepted as well, since a glyph may leave its first column blank.
    EXPECT_FALSE(ink[14] || ink[15] || ink[16]) << "the gap after the square holds ink";
    EXPECT_TRUE(ink[17] || ink[18]) << "the caption does not start at 17";
    for (int x = 80; x < 120; ++x) EXPECT_FALSE(ink[std::size_t(x)]) << "ink at " << x;
    // Any of the last three columns will do, because the cut may fall in the gap between two
    // letters.
    EXPECT_TRUE(ink[77] || ink[78] || ink[79]) << "the caption stops short of the edge";
}

class ButtonTest : public ControlTest {
protected:
    ButtonTest() {
        button = Place<TButton>(8, 120, 75, 25);
        button->SetCaption("Close");
        button->SetOnClick([this](TObject*) { ++clicks; });
    }

    TButton* button;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickEnterAndSpaceOnTheFocusedButtonRunOnClick) {
    form->Show();
    Click(*button);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->Focused());
    // Both keys rely on the focus that the mouse click gave the button. Each adds one click, which
    // takes the count from 1 to 3.
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, PressReleasedOutsideTheButtonDoesNothing) {
    form->Show();
    QTest::mousePress(Native(), Qt::LeftButton, Qt::NoModifier, At(*button, 4, 4));
    const QImage held = ImageOf(*button);
    // Y 80 is below the 25-pixel-high button. The button is still held here, yet it has to look
    // different from when the pointer was over it.
    QTest::mouseMove(Native(), At(*button, 4, 80));
    const QImage left = ImageOf(*button);
    QTest::mouseRelease(Native(), Qt::LeftButton, Qt::NoModifier, At(*button, 4, 80));
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(held, left);
}

}  // namespace
}  // namespace window_tests
