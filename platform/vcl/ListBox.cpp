// TListBox: a sunken list of texts with one selection, a vertical scroll bar
// when the items do not fit, the mouse and the keys of a list box.

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cctype>

#include "platform/vcl/AccessibleAnnouncements.h"
#include "platform/vcl/ControlPainting.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win32/Keys.h"
#include "platform/window/ClientCanvas.h"

namespace {

// The sunken frame's width on each side.
constexpr int kBorder = 2;
// Space between the frame and an item's text.
constexpr int kTextIndent = 2;

int ScrollBarWidth() { return platform::ControlStyle().pixelMetric(QStyle::PM_ScrollBarExtent); }

}  // namespace

// Both handlers capture this list. A change of items may move the selection and scroll position,
// while a change of font only needs a repaint, since the row height is set separately.
TListBox::TListBox(TComponent* owner) : TFocusControl(owner) {
    StoreBounds(0, 0, 121, 97);
    items_.OnChange = [this] { ItemsChanged(); };
    font_.OnChange = [this](TObject*) { Invalidate(); };
}

// The selection is kept by index, not by text, and is dropped when that index no longer exists.
// Setting the same top index again clamps it to the new count; the repaint is asked for here
// because SetTopIndex skips it when nothing moves.
void TListBox::ItemsChanged() {
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    SetTopIndex(topIndex_);
    Invalidate();
}

// An index out of range clears the selection. This path announces the change but raises no click,
// which is left to SelectByUser.
void TListBox::SetItemIndex(int index) {
    if (index < 0 || index >= items_.Count()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    if (index >= 0) ScrollIntoView(index);
    Invalidate();
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Selection);
}

// Heights of zero or less are refused, as the row calculations divide by this value. Taller or
// shorter rows change how many fit, so the top index is clamped again.
void TListBox::SetItemHeight(int height) {
    if (height <= 0 || height == itemHeight_) return;
    itemHeight_ = height;
    SetTopIndex(topIndex_);
    Invalidate();
}

// Counts whole rows only: a height of 97 leaves 93 inside the frame, which holds 5 rows of 16. The
// minimum of 1 keeps paging and scrolling working in a list too low for one row.
int TListBox::VisibleItemCount() const {
    return std::max(1, (Height() - 2 * kBorder) / itemHeight_);
}

// The last page stays full: with 20 items and 5 visible the top index ends at 15. Callers rely on
// this clamp and may pass values beyond either end.
void TListBox::SetTopIndex(int index) {
    index = std::clamp(index, 0, std::max(0, items_.Count() - VisibleItemCount()));
    if (index == topIndex_) return;
    topIndex_ = index;
    Invalidate();
}

// Scrolls no further than needed. With 5 rows visible from 0, item 9 becomes the bottom row by
// moving the top to 5.
void TListBox::ScrollIntoView(int index) {
    if (index < topIndex_)
        SetTopIndex(index);
    else if (index >= topIndex_ + VisibleItemCount())
        SetTopIndex(index - VisibleItemCount() + 1);
}

bool TListBox::NeedsScrollBar() const { return items_.Count() > VisibleItemCount(); }

RECT TListBox::ScrollBarRect() const {
    if (!NeedsScrollBar()) return RECT{};
    return RECT{Width() - kBorder - ScrollBarWidth(), kBorder, Width() - kBorder,
                Height() - kBorder};
}

// The frame, the scroll bar and the space below the last item give -1. With top index 3 and rows
// of 16, y = 40 gives 3 + 38 / 16 = 5. A partly visible bottom row can be hit too.
int TListBox::ItemAtPos(POINT point) const {
    const RECT bar = ScrollBarRect();
    const int right = NeedsScrollBar() ? bar.left : Width() - kBorder;
    if (point.x < kBorder || point.x >= right || point.y < kBorder || point.y >= Height() - kBorder)
        return -1;
    const int index = topIndex_ + (point.y - kBorder) / itemHeight_;
    return index < items_.Count() ? index : -1;
}

// Unlike ItemAtPos, this gives an empty rectangle for the partial row below the last counted one.
RECT TListBox::ItemRect(int index) const {
    if (index < topIndex_ || index >= items_.Count() || index >= topIndex_ + VisibleItemCount())
        return RECT{};
    const int right = NeedsScrollBar() ? ScrollBarRect().left : Width() - kBorder;
    const int top = kBorder + (index - topIndex_) * itemHeight_;
    return RECT{kBorder, top, right, top + itemHeight_};
}

// There is no test for an unchanged index: after a mouse press the item is already selected, and
// the release must still raise the click.
void TListBox::SelectByUser(int index) {
    if (index < 0 || index >= items_.Count()) return;
    itemIndex_ = index;
    ScrollIntoView(index);
    Invalidate();
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Selection);
    Click();
}

namespace {

// Hit testing and painting share this description, so they agree on where the parts are. The
// rectangle starts at the origin, which makes callers shift their coordinates by the bar's
// position. The maximum is the highest top index SetTopIndex allows.
QStyleOptionSlider ScrollBarOption(const TListBox& list, const RECT& bar, const QFont& font) {
    QStyleOptionSlider option;
    platform::InitControlOption(option, list, font, false);
    option.rect = QRect(0, 0, bar.right - bar.left, bar.bottom - bar.top);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = std::max(0, list.Items()->Count() - list.VisibleItemCount());
    option.pageStep = list.VisibleItemCount();
    option.singleStep = 1;
    option.sliderPosition = option.sliderValue = list.TopIndex();
    option.subControls = QStyle::SC_All;
    return option;
}

}  // namespace

void TListBox::ScrollBarPressed(int y) {
    const RECT bar = ScrollBarRect();
    const QStyleOptionSlider option = ScrollBarOption(*this, bar, platform::QtFontOf(font_));
    // Only the height of the press matters, so the test point is put in the middle of the bar's
    // width. Parts not listed below, such as the slider, do nothing.
    const QStyle::SubControl part = platform::ControlStyle().hitTestComplexControl(
        QStyle::CC_ScrollBar, &option, QPoint((bar.right - bar.left) / 2, y - bar.top), nullptr);
    switch (part) {
        case QStyle::SC_ScrollBarSubLine:
            SetTopIndex(topIndex_ - 1);
            break;
        case QStyle::SC_ScrollBarAddLine:
            SetTopIndex(topIndex_ + 1);
            break;
        case QStyle::SC_ScrollBarSubPage:
            SetTopIndex(topIndex_ - VisibleItemCount());
            break;
        case QStyle::SC_ScrollBarAddPage:
            SetTopIndex(topIndex_ + VisibleItemCount());
            break;
        default:
            break;
    }
}

void TListBox::MouseDown(TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft) return;
    // Focus is taken before the bar is tested, so a press on the scroll bar focuses the list as
    // well.
    SetFocus();
    const RECT bar = ScrollBarRect();
    if (NeedsScrollBar() && x >= bar.left && x < bar.right) {
        ScrollBarPressed(y);
        return;
    }
    const int index = ItemAtPos(POINT{x, y});
    if (index < 0) return;
    // The selection follows the pointer from here on; the click waits for MouseUp.
    tracking_ = true;
    SetItemIndex(index);
}

void TListBox::MouseMove(TShiftState, int, int y) {
    if (!tracking_) return;
    // Dragging past the ends scrolls the list along.
    const int clampedY = std::clamp(y, kBorder, Height() - kBorder - 1);
    // The clamped y finds the edge row, and one more row is added outside. With top index 3, a
    // pointer above the frame gives 3 + 0 - 1 = 2, and selecting item 2 scrolls the list up by
    // one.
    const int index = topIndex_ + (clampedY - kBorder) / itemHeight_ + (y < kBorder ? -1 : 0) +
                      (y >= Height() - kBorder ? 1 : 0);
    SetItemIndex(std::clamp(index, 0, items_.Count() - 1));
}

void TListBox::MouseUp(TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft || !tracking_) return;
    // Tracking ends before SelectByUser, because that runs the click handler. The release position
    // is not looked at: the item selected last is the one clicked.
    tracking_ = false;
    SelectByUser(itemIndex_);
}

// Returns whether the key was used. Navigation keys count as used even at the ends of the list,
// where the clamped target equals the current item; an empty list uses none.
bool TListBox::FocusKeyDown(WORD key, TShiftState) {
    const int count = items_.Count();
    if (count == 0) return false;
    const int page = VisibleItemCount();
    const int current = itemIndex_;
    int target;
    switch (key) {
        case VK_UP:
        case VK_LEFT:
            target = current < 0 ? 0 : current - 1;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            target = current < 0 ? 0 : current + 1;
            break;
        case VK_PRIOR:
            // A page overlaps by one row: from item 7 with 5 rows visible, page up goes to 3 and
            // page down to 11. Without a selection, page up falls below zero and is clamped to the
            // first item.
            target = current - page + 1;
            break;
        case VK_NEXT:
            target = current < 0 ? page - 1 : current + page - 1;
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = count - 1;
            break;
        default:
            return false;
    }
    target = std::clamp(target, 0, count - 1);
    // A key that does not move the selection announces nothing.
    if (target != current) SelectByUser(target);
    return true;
}

bool TListBox::FocusKeyPress(char key) {
    const int count = items_.Count();
    // Control characters are left unused. The cast keeps characters above 127 from counting as
    // negative.
    if (count == 0 || static_cast<unsigned char>(key) < ' ') return false;
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    // A typed character selects the next item that starts with it, round the end.
    for (int step = 1; step <= count; ++step) {
        // With 5 items and item 3 selected the order is 4, 0, 1, 2, 3, so the current item is
        // tried last. Without a selection, -1 + 1 starts the search at item 0.
        const int index = ((itemIndex_ < 0 ? -1 : itemIndex_) + step) % count;
        const std::string& text = items_.Strings(index);
        if (!text.empty() && lower(text[0]) == lower(key)) {
            if (index != itemIndex_) SelectByUser(index);
            return true;
        }
    }
    return false;
}

void TListBox::Paint(platform::ClientCanvas& canvas) {
    QPainter& p = canvas.Painter();
    const platform::TextFace face = platform::TextFaceOf(font_);
    const QFont& font = face.QtFont();
    QStyle& style = platform::ControlStyle();
    const QPalette::ColorGroup group = Enabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette palette = QApplication::palette();

    p.fillRect(0, 0, Width(), Height(), palette.color(group, QPalette::Base));
    QStyleOptionFrame frame;
    platform::InitControlOption(frame, *this, font, false);
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = kBorder;
    style.drawPrimitive(QStyle::PE_Frame, &frame, &p, nullptr);

    const RECT bar = ScrollBarRect();
    const int right = NeedsScrollBar() ? bar.left : Width() - kBorder;
    p.save();
    // The clip keeps long texts and the partial bottom row off the frame and the scroll bar.
    p.setClipRect(kBorder, kBorder, right - kBorder, Height() - 2 * kBorder, Qt::IntersectClip);
    // One row beyond the whole ones is drawn, to fill the space of a partly visible item.
    for (int i = topIndex_; i < items_.Count() && i < topIndex_ + VisibleItemCount() + 1; ++i) {
        const QRect row(kBorder, kBorder + (i - topIndex_) * itemHeight_, right - kBorder,
                        itemHeight_);
        const bool selected = i == itemIndex_;
        if (selected) p.fillRect(row, palette.color(group, QPalette::Highlight));
        p.setPen(palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        RECT text{row.left() + kTextIndent, row.top(), row.left() + row.width(),
                  row.top() + row.height()};
        platform::DrawTextOn(&p, face, QString::fromLatin1(items_.Strings(i).c_str()), &text,
                             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // Without a selection the focus rectangle goes on item 0, when that row is in view.
        if (Focused() && i == std::max(itemIndex_, 0)) {
            QStyleOptionFocusRect focus;
            platform::InitControlOption(focus, *this, font, true);
            focus.rect = row;
            style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, nullptr);
        }
    }
    // The item clip must be lifted first, as it excludes the scroll bar's area.
    p.restore();

    if (!NeedsScrollBar()) return;
    p.save();
    // Moves the origin to the bar's corner, where the option's rectangle begins.
    p.translate(bar.left, bar.top);
    const QStyleOptionSlider option = ScrollBarOption(*this, bar, font);
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &p, nullptr);
    p.restore();
}
