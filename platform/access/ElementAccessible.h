#pragma once
// One element of a form (a control, an item of a list box, a caption box) as
// assistive technologies see it. It keeps no state of its own: every answer is
// read from the element's description at the time of asking, and an element
// that no longer exists answers as invalid. Its form's interface owns it.

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>

#include "platform/access/ElementKey.h"
#include "platform/vcl/AccessibleDescription.h"

namespace platform {

class FormAccessible;

class ElementAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ElementAccessible(FormAccessible* form, ElementKey key);

    ElementKey Key() const { return key_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The element's description; a default one when it no longer exists.
    TAccessibleDescription Describe() const;

    FormAccessible* form_;
    ElementKey key_;
};

}  // namespace platform
