/*
 * Drives the window layer's default handling of frame messages through real forms: hit tests,
 * caption drags, system commands, frame painting, window DCs and activation. The tests send Win32
 * messages to a form's handle or Qt mouse events to the native widget behind it, then read the
 * form, a message log or the pixels of the window's image. Points are mostly window coordinates
 * with the frame and caption included, so the same numbers serve for hit tests, clicks and pixels.
 * The last two tests read the system metrics, the second through a screen backend of its own that
 * has to be taken out again.
 */
#include <QTest>
#include <cstring>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/TextFace.h"
#include "platform/window/FrameGeometry.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowSurface.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

using DefaultProcedureTest = WindowTest;

// Shows the form, which from then on counts the requests to close it and refuses them.
void ShowCountingAndRefusingCloses(TForm& form, int& closes) {
    form.Show();
    // The handler holds a reference to the caller's counter, so no request to close may arrive
    // once that variable is gone.
    form.SetOnClose([&closes](TObject*, TCloseAction& action) {
        ++closes;
        // Refusing keeps the window alive, so a test can send it further commands or clicks after
        // the first close.
        action = caNone;
    });
}

// WM_NCHITTEST takes screen coordinates, so the window's corner is added first: for a window at
// (100, 80) the point (50, 10) is asked about as (150, 90).
LRESULT HitAt(HWND window, int x, int y) {
    RECT r;
    GetWindowRect(window, &r);
    return SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y));
}

// The point (1, 50) tells the frames apart: a fixed frame answers HTBORDER, a sizable one HTLEFT
// because that edge can be dragged. With bsNone there is no frame, so even (1, 1) is client area,
// and x 250 lies outside the 200 pixels of width.
TEST_F(DefaultProcedureTest, HitTestFindsFrameCaptionBoxesAndClient) {
    struct Case {
        TFormBorderStyle style;
        POINT point;  // window coordinates of a 200 by 100 window
        LRESULT expected;
    };
    // bsSingle: frame 3, caption bar 3..21; boxes 16 wide from the right,
    // close at 179..195, maximize 161..177, minimize 145..161.
    const Case cases[] = {
        {bsSingle, {50, 10}, HTCAPTION},        {bsSingle, {190, 10}, HTCLOSE},
        {bsSingle, {170, 10}, HTMAXBUTTON},     {bsSingle, {150, 10}, HTMINBUTTON},
        {bsSingle, {50, 50}, HTCLIENT},         {bsSingle, {1, 50}, HTBORDER},
        {bsSingle, {250, 50}, HTNOWHERE},       {bsSizeable, {1, 50}, HTLEFT},
        {bsSizeable, {198, 98}, HTBOTTOMRIGHT}, {bsNone, {1, 1}, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "style " << int(c.style) << " at " << c.point.x << "," << c.point.y);
        auto form = MakeForm();
        // The bounds come after the style, so that the 200 by 100 size the cases count on is the
        // last thing asked for.
        form->SetBorderStyle(c.style);
        form->SetBounds(100, 80, 200, 100);
        EXPECT_EQ(HitAt(form->Handle(), c.point.x, c.point.y), c.expected);
    }
}

// One press, one movement and one release make a whole drag. The movement of (30, 20) takes the
// form from (100, 80) to (130, 100).
TEST_F(DefaultProcedureTest, CaptionDragRunsTheMoveLoopAndWindowFollows) {
    auto form = MakeForm(100, 80);
    form->Show();
    HWND window = form->Handle();
    MessageLog log(window);
    QWidget* native = platform::NativeWindowOf(window);
    const QPoint grip(50, 10);  // on the caption bar

    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, grip);
    // The window holds the capture for as long as the drag lasts; it is checked again after the
    // release, when it must be gone.
    EXPECT_EQ(GetCapture(), window);
    QTest::mouseMove(native, grip + QPoint(30, 20));
    EXPECT_EQ(form->Left(), 130);
    EXPECT_EQ(form->Top(), 100);
    // The window has moved by now, so this point lies another 30 by 20 pixels further on the
    // screen. The release must not move the window there, which the single WM_MOVE and the final
    // position confirm.
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 20));

    // Both release messages are in the filter but not in the expected list: the move loop takes
    // the release for itself and the window hears neither.
    EXPECT_EQ(log.Only({WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVE, WM_EXITSIZEMOVE,
                        WM_LBUTTONUP, WM_NCLBUTTONUP}),
              (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVE,
                                 WM_EXITSIZEMOVE}));
    EXPECT_EQ(GetCapture(), nullptr);
    // The native widget must stand where the form says it does, not only the form's own record
    // change.
    EXPECT_EQ(native->pos(), QPoint(130, 100));
}

TEST_F(DefaultProcedureTest, PressInTheClientAreaIsAClientMessageAndMovesNothing) {
    auto form = MakeForm(100, 80);
    form->Show();
    MessageLog log(form->Handle());
    QWidget* native = platform::NativeWindowOf(form->Handle());
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
    // An ASSERT, because the search below dereferences what it finds and needs a WM_LBUTTONDOWN in
    // the log.
    ASSERT_EQ(log.Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_ENTERSIZEMOVE}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    const auto down = std::find_if(log.messages.begin(), log.messages.end(),
                                   [](const TMessage& m) { return m.Msg == WM_LBUTTONDOWN; });
    // Client coordinates: the client area starts 3 + 19 pixels down and 3 across.
    EXPECT_EQ(GET_X_LPARAM(down->LParam), 37);
    // 50 - (3 + 19) = 28 down, and above 40 - 3 = 37 across.
    EXPECT_EQ(GET_Y_LPARAM(down->LParam), 28);
    EXPECT_EQ(form->Left(), 100);
}

TEST_F(DefaultProcedureTest, SystemCommandsCloseMinimizeAndRestore) {
    auto form = MakeForm();
    int closes = 0;
    ShowCountingAndRefusingCloses(*form, closes);
    HWND window = form->Handle();
    // The close is refused by the handler, which leaves the window there to be minimized and
    // restored next.
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(closes, 1);
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(window));
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(window));
}

TEST_F(DefaultProcedureTest, ClickOnTheCloseBoxClosesTheForm) {
    auto form = MakeForm();
    int closes = 0;
    ShowCountingAndRefusingCloses(*form, closes);
    QWidget* native = platform::NativeWindowOf(form->Handle());
    // x 190 falls within the close box's columns 179 to 195.
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, QPoint(190, 10));
    EXPECT_EQ(closes, 1);
    // Pressing the box and letting go elsewhere does nothing.
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, QPoint(190, 10));
    // The point (100, 60) is in the client area. The box acts on the release, so a press alone
    // must not add to the count.
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    EXPECT_EQ(closes, 1);
}

TEST_F(DefaultProcedureTest, NonClientPaintPaintsTheFrameAndLeavesTheClientArea) {
    auto form = MakeForm();
    form->Show();
    // A reference to the window's own image, not a copy: what the message paints later shows in it
    // without fetching it again.
    QImage& image = platform::WindowImage(form->Handle());
    const QColor marker(1, 2, 3);
    // Any pixel that still has this colour afterwards was not painted, which is how the tests tell
    // touched from untouched areas.
    image.fill(marker);
    // A wParam of 1 stands for the whole window instead of a region handle.
    SendMessageA(form->Handle(), WM_NCPAINT, 1, 0);
    EXPECT_EQ(image.pixelColor(50, 50), marker);   // client
    EXPECT_NE(image.pixelColor(0, 50), marker);    // left border
    EXPECT_NE(image.pixelColor(100, 10), marker);  // caption bar
    EXPECT_EQ(image.pixelColor(100, 10), QGuiApplication::palette().color(QPalette::Button));
}

TEST_F(DefaultProcedureTest, NonClientPaintStaysInsideTheRegionItNames) {
    auto form = MakeForm(100, 80);
    form->Show();
    QImage& image = platform::WindowImage(form->Handle());
    const QColor marker(1, 2, 3);
    image.fill(marker);
    // The left half of the window, in screen coordinates.
    HRGN region = CreateRectRgn(100, 80, 200, 180);
    // The region covers window columns 0 to 99. The caption is therefore painted at x 50 but not
    // at x 150, and the right border at x 199 keeps the marker.
    SendMessageA(form->Handle(), WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    // The message only borrows the region; it stays the sender's to delete.
    DeleteObject(region);
    EXPECT_NE(image.pixelColor(50, 10), marker);
    EXPECT_EQ(image.pixelColor(150, 10), marker);
    EXPECT_EQ(image.pixelColor(199, 50), marker);
}

// The columns of the caption bar (rows 3..20) that hold text ink: anything
// but the bar's face colour left of the boxes. {-1, -1} for none.
std::pair<int, int> CaptionInkColumns(const QImage& image, int boxesLeft) {
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    std::pair<int, int> columns{-1, -1};
    // The scan starts inside the 3 pixel frame and goes column by column from the left, so the
    // first hit fixes the left end and each later one pushes the right end on.
    for (int x = 3; x < boxesLeft; ++x)
        for (int y = 3; y < 21; ++y)
            if (image.pixelColor(x, y) != face) {
                if (columns.first < 0) columns.first = x;
                // The right end is the last inked column itself, which is why callers add 1 to get
                // a width or an end.
                columns.second = x;
            }
    return columns;
}

// How many rows of the caption bar hold ink in columns [left, right).
int CaptionInkRows(const QImage& image, int left, int right) {
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    int rows = 0;
    for (int y = 3; y < 21; ++y) {
        bool inked = false;
        for (int x = left; x < right; ++x) inked = inked || image.pixelColor(x, y) != face;
        // Adds 1 for a row with ink anywhere in the range and 0 otherwise.
        rows += inked;
    }
    return rows;
}

// The caption is drawn in the platform's caption face, the designed face in
// bold at 8 points, from 2 pixels into the bar; a caption too long for the bar
// ends in an ellipsis before the boxes.
TEST_F(DefaultProcedureTest, CaptionTextIsTheBoldDesignedFaceCutWithAnEllipsis) {
    LOGFONTA logFont;
    // 8 points at 96 pixels per inch are 8 * 96 / 72 = 10.67, rounded to 11. The minus sign asks
    // for character height, not cell height.
    logFont.lfHeight = -11;
    logFont.lfWeight = FW_BOLD;
    std::strcpy(logFont.lfFaceName, "MS Sans Serif");
    const HFONT font = CreateFontIndirectA(&logFont);
    const platform::TextFace face(*platform::gdi::AsFont(font));
    const int settingsWidth = face.Width("Settings");
    const int ellipsisWidth = face.Width("...");
    // Both widths are measured before the font goes, as the face was made from it.
    DeleteObject(font);

    auto form = MakeForm();
    form->SetCaption("Settings");
    form->Show();
    const QImage& image = platform::WindowImage(form->Handle());
    // Ink is looked for only left of the minimize box, since the boxes' own drawing would count as
    // text.
    const int boxesLeft = LayoutFor(form->Handle(), 200, 100).minimizeBox.left;
    const auto [left, right] = CaptionInkColumns(image, boxesLeft);
    // The text starts at 3 pixels of frame plus 2 of margin; a first letter with an empty first
    // column puts its ink at 6.
    EXPECT_GE(left, 5);
    EXPECT_LE(left, 6);
    // The bold strike's last column of ink ends within its last character's cell.
    EXPECT_GE(right + 1, 5 + settingsWidth - 3);
    EXPECT_LE(right + 1, 5 + settingsWidth);

    // Sixty of the widest letters cannot fit a 200 pixel window, so the text has to be cut.
    form->SetCaption(std::string(60, 'W'));
    SendMessageA(form->Handle(), WM_NCPAINT, 1, 0);
    const auto [longLeft, longRight] = CaptionInkColumns(image, boxesLeft);
    EXPECT_LT(longRight, boxesLeft - 2);
    // It ends in the ellipsis's dots, on the baseline, not in a cut letter.
    EXPECT_LE(CaptionInkRows(image, longRight + 1 - ellipsisWidth + 1, longRight + 1), 2);
    // Over the whole text the letters give at least 8 rows, so the low count above comes from dots
    // and not from a bar without text.
    EXPECT_GE(CaptionInkRows(image, longLeft, longRight + 1), 8);
}

TEST_F(DefaultProcedureTest, WindowDCDrawsIntoTheSurfaceAtWindowCoordinates) {
    auto form = MakeForm();
    form->Show();
    HDC dc = GetWindowDC(form->Handle());
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 128));
    HGDIOBJ previous = SelectObject(dc, brush);
    // Fills columns 3 to 12 and rows 3 to 7, so (12, 7) is the last pixel painted and (13, 7) the
    // first one beside it.
    PatBlt(dc, 3, 3, 10, 5, PATCOPY);
    // A brush must not be deleted while a DC has it selected, so the previous one goes back first.
    SelectObject(dc, previous);
    DeleteObject(brush);
    EXPECT_EQ(ReleaseDC(form->Handle(), dc), 1);
    QImage& image = platform::WindowImage(form->Handle());
    EXPECT_EQ(image.pixelColor(3, 3), QColor(0, 0, 128));
    EXPECT_EQ(image.pixelColor(12, 7), QColor(0, 0, 128));
    EXPECT_NE(image.pixelColor(13, 7), QColor(0, 0, 128));
}

TEST_F(DefaultProcedureTest, ActivationMessagesGoToTheWindowLosingAndTheOneGaining) {
    auto first = MakeForm();
    auto second = MakeForm(300, 80);
    first->Show();
    EXPECT_EQ(GetActiveWindow(), first->Handle());
    // The logs start after the first window's own activation and before the second is shown, so
    // they hold only the handover.
    MessageLog firstLog(first->Handle());
    MessageLog secondLog(second->Handle());
    int activations = 0;
    second->SetOnActivate([&](TObject*) { ++activations; });
    second->Show();
    EXPECT_EQ(GetActiveWindow(), second->Handle());
    EXPECT_EQ(firstLog.Only({WM_NCACTIVATE, WM_ACTIVATE}),
              (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}));
    // Reads the very last message logged, so nothing may reach the losing window after its
    // WM_ACTIVATE.
    EXPECT_EQ(firstLog.messages.back().WParam, WA_INACTIVE);
    EXPECT_EQ(secondLog.Only({WM_NCACTIVATE, WM_ACTIVATE}),
              (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}));
    EXPECT_EQ(activations, 1);
}

TEST_F(DefaultProcedureTest, SystemMetricsHaveTheClassicValues) {
    const std::pair<int, int> metrics[] = {
        {SM_CYCAPTION, 19}, {SM_CXDLGFRAME, 3},   {SM_CYDLGFRAME, 3},
        {SM_CXFRAME, 4},    {SM_CYFRAME, 4},      {SM_CXSIZE, 18},
        {SM_CYSIZE, 18},    {SM_CYSMCAPTION, 15}, {SM_CXSMSIZE, 12},
    };
    for (auto [index, value] : metrics) EXPECT_EQ(GetSystemMetrics(index), value) << index;
}

// At another density the caption and its buttons grow with it, as the
// platform's do, so that the designed face's larger text fits the bar; the
// frame's borders keep their pixels.
TEST_F(DefaultProcedureTest, CaptionMetricsFollowTheScreenDensity) {
    class Screen120 : public platform::ScreenBackend {
    public:
        SIZE PrimarySize() const override { return SIZE{1024, 768}; }
        // 120 / 96 = 1.25, and the sizes round to the nearest pixel: a caption of 19 gives 23.75,
        // so 24, and a small button of 12 gives 15.
        int PixelsPerInch() const override { return 120; }
    } screen;
    platform::SetScreenBackend(&screen);
    const std::pair<int, int> metrics[] = {
        {SM_CYCAPTION, 24}, {SM_CXSIZE, 23},   {SM_CYSIZE, 23},    {SM_CYSMCAPTION, 19},
        {SM_CXSMSIZE, 15},  {SM_CYSMSIZE, 18}, {SM_CXDLGFRAME, 3}, {SM_CXFRAME, 4},
    };
    // EXPECT and not ASSERT: a wrong metric must not leave the test before the backend is taken
    // out.
    for (auto [index, value] : metrics) EXPECT_EQ(GetSystemMetrics(index), value) << index;
    // The backend is a local object, so the layer must let go of it before this function returns.
    platform::SetScreenBackend(nullptr);
}

}  // namespace
}  // namespace window_tests
