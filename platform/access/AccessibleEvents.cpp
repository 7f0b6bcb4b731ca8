/*
 * Turns a control's announcement into the matching Qt event and sends it either to a set handler
 * or to Qt. TellAccessibleChange finds the element that describes the control by way of its form,
 * and returns silently where a link of that chain is missing. Both kinds of event pass through
 * Deliver, the one place that chooses the receiver.
 */
#include "platform/access/AccessibleEvents.h"

#include <QAccessible>
#include <utility>

#include "platform/access/FormAccessible.h"
#include "platform/vcl/Forms.h"
#include "platform/window/NativeWindow.h"

namespace platform {
namespace {

AccessibleEventHandler& Handler() {
    static AccessibleEventHandler handler;
    return handler;
}

void Deliver(QAccessibleEvent& event) {
    if (Handler())
        Handler()(event);
    else
        QAccessible::updateAccessibility(&event);
}

void Send(QAccessibleInterface* element, QAccessible::Event type) {
    // The event lives on the stack, so a handler must not keep a reference to it after returning.
    QAccessibleEvent event(element, type);
    Deliver(event);
}

// The flags set in changed tell which states changed, not their new values; a listener asks the
// element for those.
void SendStateChange(QAccessibleInterface* element, QAccessible::State changed) {
    QAccessibleStateChangeEvent event(element, changed);
    Deliver(event);
}

}  // namespace

AccessibleEventHandler SetAccessibleEventHandler(AccessibleEventHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void TellAccessibleChange(const TControl& control, AccessibleChange change) {
    if (!QAccessible::isActive() && !Handler()) return;
    TForm* form = GetParentForm(const_cast<TControl*>(&control));
    if (!form || form == &control || !form->HandleAllocated()) return;
    FormAccessible* formInterface = FormAccessibleOf(form->Handle());
    if (!formInterface) return;
    // The index -1 stands for the control itself; its items count from 0.
    const ElementKey key{static_cast<const TControl*>(&control), -1};
    QAccessibleInterface* element = formInterface->Element(key);
    if (!element->isValid()) return;
    QAccessible::State changed;
    switch (change) {
        case AccessibleChange::Name:
            Send(element, QAccessible::NameChanged);
            break;
        case AccessibleChange::Checked:
            changed.checked = true;
            SendStateChange(element, changed);
            break;
        case AccessibleChange::Enabled:
            // Qt's state has a disabled flag and no enabled one, so enabling is reported through
            // it as well.
            changed.disabled = true;
            SendStateChange(element, changed);
            break;
        case AccessibleChange::Shown:
            Send(element, QAccessible::ObjectShow);
            break;
        case AccessibleChange::Hidden:
            Send(element, QAccessible::ObjectHide);
            break;
        case AccessibleChange::Focus:
            // As for widgets, only the focus in the active window is news.
            if (NativeWindowOf(form->Handle())->isActiveWindow()) Send(element, QAccessible::Focus);
            break;
        case AccessibleChange::Selection: {
            Send(element, QAccessible::SelectionWithin);
            TAccessibleDescription list;
            formInterface->Describe(key, list);
            // With no item selected, the SelectionWithin sent above is the whole report.
            if (list.SelectedItem < 0) break;
            changed.selected = true;
            SendStateChange(formInterface->Element(ElementKey{key.owner, list.SelectedItem}),
                            changed);
            break;
        }
    }
}

}  // namespace platform
