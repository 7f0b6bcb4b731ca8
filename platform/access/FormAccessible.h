#pragma once
// A form as assistive technologies see it: its Qt window, described as a frame
// or a dialog named by the caption, whose children are the form's windowless
// controls and the boxes of its caption bar. Qt owns it and deletes it with the
// window; the elements it hands out go with it.

#include <QAccessibleWidget>
#include <map>
#include <vector>

#include "platform/access/ElementKey.h"
#include "platform/vcl/AccessibleDescription.h"
#include "platform/win32/WinUser.h"

class TForm;

namespace platform {

class FormAccessible : public QAccessibleWidget {
public:
    FormAccessible(QWidget* native, HWND window);
    ~FormAccessible() override;

    bool isValid() const override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The form, or nullptr once its window is gone.
    TForm* Form() const;
    // Describes an element; false for one that no longer exists.
    bool Describe(ElementKey key, TAccessibleDescription& description) const;
    // Asks the element to do its action, after the current event, as a click
    // would; errors go to the application's error report.
    void Act(ElementKey key) const;
    // The elements under parent (the form itself for a null owner and part -1).
    std::vector<ElementKey> ChildrenOf(ElementKey parent) const;
    // The interface of an element, made on first use.
    QAccessibleInterface* Element(ElementKey key) const;
    // The screen point of the window's outer corner.
    QPoint WindowOrigin() const;

private:
    HWND window_;
    mutable std::map<ElementKey, QAccessible::Id> elements_;
};

// The interface of the form a control stands on, when its Qt window exists.
FormAccessible* FormAccessibleOf(HWND window);

}  // namespace platform
