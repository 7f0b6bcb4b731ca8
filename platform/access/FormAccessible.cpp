/*
 * Finds the form from its window handle for each question and turns element keys into
 * descriptions, child lists and actions. Describe is the centre: a caption box is worked out from
 * the frame's layout, a control describes itself, and a list item is cut out of its list's
 * description. Element hands out one registered interface per key, and that interface comes back
 * here with its key for its answers. Act alone works later, from the message loop, and so looks
 * everything up again when it runs.
 */
#include "platform/access/FormAccessible.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/access/ElementAccessible.h"
#include "platform/access/RoleMapping.h"
#include "platform/vcl/FocusControl.h"
#include "platform/vcl/Forms.h"
#include "platform/window/CaptionBoxes.h"
#include "platform/window/FrameGeometry.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowLayer.h"

namespace platform {
namespace {

struct CaptionBox {
    WPARAM hit;
    const char* name;
};
// This order is also the order in which the boxes follow the controls among the form's children.
constexpr CaptionBox kCaptionBoxes[] = {
    {HTCLOSE, "Close"}, {HTMINBUTTON, "Minimize"}, {HTMAXBUTTON, "Maximize"}};

// A box of the default caption bar, while the frame shows it.
bool DescribeCaptionBox(HWND window, WPARAM hit, TAccessibleDescription& d) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Only the window's size goes in, so the boxes come out relative to its outer corner, the
    // origin that an element's rect() adds back.
    const FrameLayout layout = LayoutFrame(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)),
                                           static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)),
                                           rect.right - rect.left, rect.bottom - rect.top);
    const auto box = std::find_if(std::begin(kCaptionBoxes), std::end(kCaptionBoxes),
                                  [hit](const CaptionBox& b) { return b.hit == hit; });
    if (box == std::end(kCaptionBoxes)) return false;
    d.Bounds = hit == HTCLOSE       ? layout.closeBox
               : hit == HTMINBUTTON ? layout.minimizeBox
                                    : layout.maximizeBox;
    // Returning false here keeps a box that the frame does not show out of ChildrenOf.
    if (IsEmptyRect(d.Bounds)) return false;
    d.Role = TAccessibleRole::PushButton;
    d.Name = box->name;
    d.Visible = IsWindowVisible(window) != FALSE;
    d.Enabled = hit == HTCLOSE       ? true
                : hit == HTMINBUTTON ? layout.minimizeEnabled
                                     : layout.maximizeEnabled;
    d.Action = TAccessibleAction::Press;
    return true;
}

// The owner is only compared, never dereferenced, so a key can be looked up after its control has
// gone; a pointer that is not on the form gives nullptr.
TControl* ControlOn(const TForm& form, const void* owner) {
    for (int i = 0; i < form.ControlCount(); ++i)
        if (form.Controls(i) == owner) return form.Controls(i);
    return nullptr;
}

// The caller must have ruled out a negative index, and ItemBounds must have an entry for each
// item, as one index reads both.
bool DescribeListItem(const TAccessibleDescription& list, int index, TAccessibleDescription& d) {
    if (index >= static_cast<int>(list.Items.size())) return false;
    const RECT& bounds = list.ItemBounds[static_cast<std::size_t>(index)];
    d.Role = TAccessibleRole::ListItem;
    d.Name = list.Items[static_cast<std::size_t>(index)];
    d.Bounds = bounds;
    // An item with empty bounds remains a child but counts as invisible, so childAt passes over it
    // and the indexes of later items do not shift.
    d.Visible = list.Visible && !IsEmptyRect(bounds);
    d.Enabled = list.Enabled;
    d.Selectable = true;
    d.Selected = index == list.SelectedItem;
    return true;
}

}  // namespace

FormAccessible::FormAccessible(QWidget* native, HWND window)
    : QAccessibleWidget(native), window_(window) {}

FormAccessible::~FormAccessible() {
    // Qt's registry holds the elements by id, and each has a plain pointer to this form, so they
    // must be deleted before it goes.
    for (const auto& [key, id] : elements_) QAccessible::deleteAccessibleInterface(id);
}

// A window whose control is not a TForm gives nullptr too.
TForm* FormAccessible::Form() const { return dynamic_cast<TForm*>(WindowControl(window_)); }

bool FormAccessible::isValid() const { return QAccessibleWidget::isValid() && Form(); }

QAccessible::Role FormAccessible::role() const {
    TForm* form = Form();
    if (!form) return QAccessible::Window;
    TAccessibleDescription d;
    form->DescribeAccessible(d);
    return QtRole(d.Role);
}

// Only the name is taken from the caption; other kinds of text, and all kinds once the form is
// gone, get Qt's own answer for the widget.
QString FormAccessible::text(QAccessible::Text t) const {
    TForm* form = Form();
    if (!form || t != QAccessible::Name) return QAccessibleWidget::text(t);
    return QString::fromLatin1(form->Caption().c_str());
}

bool FormAccessible::Describe(ElementKey key, TAccessibleDescription& description) const {
    TForm* form = Form();
    if (!form) return false;
    // This test comes first because the part of such a key is a hit code. The form's own key, with
    // part -1, matches no box and gives false.
    if (!key.owner) return DescribeCaptionBox(window_, static_cast<WPARAM>(key.part), description);
    TControl* control = ControlOn(*form, key.owner);
    if (!control) return false;
    if (key.part < 0) {
        control->DescribeAccessible(description);
        return true;
    }
    // The list gets a description of its own, so that none of its fields leak into the item's.
    TAccessibleDescription list;
    control->DescribeAccessible(list);
    return DescribeListItem(list, key.part, description);
}

void FormAccessible::Act(ElementKey key) const {
    // Like a native button pressed by an assistive technology, the click comes
    // after the request has been answered, so a handler that opens a modal
    // window does not hold the request up.
    const HWND window = window_;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [window, key] {
            // Only the handle and the key were captured, since the interface, the form or the
            // control may go before this runs. Each is found again, and if one is missing nothing
            // happens.
            FormAccessible* form = FormAccessibleOf(window);
            TForm* owner = form ? form->Form() : nullptr;
            if (!owner) return;
            // Handlers run inside this call so that their errors are reported rather than thrown
            // through Qt's event loop, which does not support exceptions.
            DeliverReportingErrors([&] {
                if (!key.owner) {
                    const WPARAM command = CaptionBoxCommand(static_cast<WPARAM>(key.part), window);
                    if (command) SendMessageA(window, WM_SYSCOMMAND, command, 0);
                } else if (TControl* control = ControlOn(*owner, key.owner);
                           control && key.part < 0) {
                    control->DoAccessibleAction();
                }
            });
        },
        Qt::QueuedConnection);
}

// Child indexes are positions in this list, so child and indexOfChild must both use it. A form
// with two controls and only a close box gives {first, -1}, {second, -1}, {nullptr, HTCLOSE}.
std::vector<ElementKey> FormAccessible::ChildrenOf(ElementKey parent) const {
    std::vector<ElementKey> children;
    TForm* form = Form();
    if (!form) return children;
    if (!parent.owner) {
        for (int i = 0; i < form->ControlCount(); ++i)
            children.push_back(ElementKey{form->Controls(i), -1});
        TAccessibleDescription box;
        for (const CaptionBox& b : kCaptionBoxes)
            if (Describe(ElementKey{nullptr, static_cast<int>(b.hit)}, box))
                children.push_back(ElementKey{nullptr, static_cast<int>(b.hit)});
        return children;
    }
    TAccessibleDescription d;
    // List items have no children, and a control described without items gets none either.
    if (parent.part >= 0 || !Describe(parent, d)) return children;
    for (int i = 0; i < static_cast<int>(d.Items.size()); ++i)
        children.push_back(ElementKey{parent.owner, i});
    return children;
}

QAccessibleInterface* FormAccessible::Element(ElementKey key) const {
    if (const auto found = elements_.find(key); found != elements_.end())
        return QAccessible::accessibleInterface(found->second);
    auto* element = new ElementAccessible(const_cast<FormAccessible*>(this), key);
    // Registering hands the element to Qt, and the id kept here leads later calls with the same
    // key to the same object.
    elements_[key] = QAccessible::registerAccessibleInterface(element);
    return element;
}

QPoint FormAccessible::WindowOrigin() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return QPoint(r.left, r.top);
}

int FormAccessible::childCount() const { return static_cast<int>(ChildrenOf(ElementKey{}).size()); }

QAccessibleInterface* FormAccessible::child(int index) const {
    const std::vector<ElementKey> children = ChildrenOf(ElementKey{});
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return Element(children[static_cast<std::size_t>(index)]);
}

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* element = dynamic_cast<const ElementAccessible*>(child);
    if (!element) return -1;
    const std::vector<ElementKey> children = ChildrenOf(ElementKey{});
    const auto found = std::find(children.begin(), children.end(), element->Key());
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

QAccessibleInterface* FormAccessible::childAt(int x, int y) const {
    // Later controls are drawn over earlier ones.
    const std::vector<ElementKey> children = ChildrenOf(ElementKey{});
    // Going backwards also tries the caption boxes before the controls, as ChildrenOf puts them
    // last.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QAccessibleInterface* element = Element(*it);
        if (!element->state().invisible && element->rect().contains(x, y)) return element;
    }
    return nullptr;
}

QAccessibleInterface* FormAccessible::focusChild() const {
    TForm* form = Form();
    if (!form || !form->ActiveControl()) return nullptr;
    // The cast to TControl comes before the pointer loses its type: ControlOn compares owners with
    // TControl pointers, and another base of the same object could have a different address.
    return Element(ElementKey{static_cast<TControl*>(form->ActiveControl()), -1});
}

FormAccessible* FormAccessibleOf(HWND window) {
    NativeWindow* native = NativeWindowOf(window);
    // The query creates the interface if the window has none yet; one of another kind becomes
    // nullptr through the cast.
    return native ? dynamic_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(native))
                  : nullptr;
}

}  // namespace platform
