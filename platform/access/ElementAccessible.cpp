/*
 * Answers questions about one element by passing its key to the form's interface, which finds the
 * control, list item or caption box behind it. Text, role, state and bounds come from a fresh
 * description turned into Qt's terms, while parent and child interfaces come from the form's
 * Element, so that one key leads to one interface. Actions are checked against the names offered
 * at that moment and then handed to the form's Act.
 */
#include "platform/access/ElementAccessible.h"

#include <algorithm>

#include "platform/access/FormAccessible.h"
#include "platform/access/RoleMapping.h"

namespace platform {

ElementAccessible::ElementAccessible(FormAccessible* form, ElementKey key)
    : form_(form), key_(key) {}

TAccessibleDescription ElementAccessible::Describe() const {
    TAccessibleDescription description;
    // A failed lookup may already have written part of the description, such as a caption box's
    // empty bounds, so a fresh default one is returned instead.
    if (!form_->Describe(key_, description)) return TAccessibleDescription{};
    return description;
}

bool ElementAccessible::isValid() const {
    TAccessibleDescription description;
    return form_->Describe(key_, description);
}

QWindow* ElementAccessible::window() const { return form_->window(); }

// A caption box's part is a hit code, not an index, so its null owner is what sends it to the
// form.
QAccessibleInterface* ElementAccessible::parent() const {
    // A list's items stand in the list, everything else in the form.
    if (key_.owner && key_.part >= 0) return form_->Element(ElementKey{key_.owner, -1});
    return form_;
}

int ElementAccessible::childCount() const {
    return static_cast<int>(form_->ChildrenOf(key_).size());
}

QAccessibleInterface* ElementAccessible::child(int index) const {
    const std::vector<ElementKey> children = form_->ChildrenOf(key_);
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return form_->Element(children[static_cast<std::size_t>(index)]);
}

int ElementAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* element = dynamic_cast<const ElementAccessible*>(child);
    if (!element) return -1;
    const std::vector<ElementKey> children = form_->ChildrenOf(key_);
    const auto found = std::find(children.begin(), children.end(), element->key_);
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

QAccessibleInterface* ElementAccessible::childAt(int x, int y) const {
    for (const ElementKey& key : form_->ChildrenOf(key_)) {
        QAccessibleInterface* element = form_->Element(key);
        if (!element->state().invisible && element->rect().contains(x, y)) return element;
    }
    return nullptr;
}

QString ElementAccessible::text(QAccessible::Text t) const {
    const TAccessibleDescription description = Describe();
    switch (t) {
        case QAccessible::Name:
            return QString::fromLatin1(description.Name.c_str());
        case QAccessible::Description:
            return QString::fromLatin1(description.Description.c_str());
        default:
            return QString();
    }
}

QRect ElementAccessible::rect() const {
    // Bounds are relative to the window's outer corner. With the window at (100, 50), bounds of
    // 10, 20, 60, 45 give a 50 by 25 rectangle at (110, 70).
    const RECT b = Describe().Bounds;
    return QRect(form_->WindowOrigin() + QPoint(b.left, b.top),
                 QSize(b.right - b.left, b.bottom - b.top));
}

QAccessible::Role ElementAccessible::role() const { return QtRole(Describe().Role); }

QAccessible::State ElementAccessible::state() const { return QtState(Describe()); }

void* ElementAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast must name the action interface: it is the second base, so its address can differ
    // from this, and Qt turns the void pointer straight back into that type.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList ElementAccessible::actionNames() const {
    const TAccessibleDescription description = Describe();
    if (!description.Enabled) return {};
    switch (description.Action) {
        case TAccessibleAction::Press:
            return {pressAction()};
        case TAccessibleAction::Toggle:
            return {toggleAction()};
        case TAccessibleAction::None:
            break;
    }
    return {};
}

void ElementAccessible::doAction(const QString& actionName) {
    // A name not offered now, as on a disabled element, is ignored.
    if (actionNames().contains(actionName)) form_->Act(key_);
}

}  // namespace platform
