/*
 * Turns the dialog's design into data: each helper returns a ComponentLayout holding a name, a
 * function that creates the control and a function that sets its properties. Nothing is created
 * while the list is built; the work happens when the two functions are called, creation first,
 * since it makes the component that the second one receives. Control supplies the part common to
 * the control types, and the smaller helpers add what is particular to theirs. The stored
 * functions refer to the form, which must therefore outlive them.
 */
#include "forms/fSettingsLayout.h"

#include "forms/fSettings.h"

namespace {

// Pixels, measured from the top left corner of the form's client area, since the form is the
// parent.
struct Bounds {
    int left, top, width, height;
};

using Handler = void (TForm3::*)(TObject*);

// Every control has the form's font; the design never rescales it.
template <class T>
void ApplyCommon(T& control, TForm3& form, Bounds b) {
    control.SetBounds(b.left, b.top, b.width, b.height);
    control.Font().SetName("MS Sans Serif");
    control.Font().SetHeight(-13);
    control.Font().SetCharset(DEFAULT_CHARSET);
    control.Font().SetColor(clWindowText);
    // The parent is set after the bounds and the font, so that the control joins the form with
    // both in place.
    control.SetParent(&form);
}

// A control of class T stored in field, with its own properties set by apply.
template <class T>
ComponentLayout Control(TForm3& form, const char* name, T* TForm3::*field, Bounds bounds,
                        std::function<void(T&)> apply) {
    return ComponentLayout{name,
                           [&form, field](TForm&) -> TComponent* {
                               // The form is the owner; the field holds a second pointer to the
                               // same control and is filled before its properties are set.
                               auto* control = new T(&form);
                               form.*field = control;
                               return control;
                           },
                           [&form, bounds, apply](TComponent& component) {
                               // Valid only for the component that the function above made, which
                               // is a T.
                               auto& control = static_cast<T&>(component);
                               ApplyCommon(control, form, bounds);
                               // Comes after the common part so that it can override it, as
                               // LinkLabel does with the font colour. Panel passes nullptr, which
                               // leaves apply empty, and calling an empty std::function would
                               // throw.
                               if (apply) apply(control);
                           }};
}

// Turns a member function of the form into an event. A null handler, as CheckBox1 has, yields an
// empty event instead of a lambda that would call through a null pointer.
TNotifyEvent Bind(TForm3& form, Handler handler) {
    if (!handler) return nullptr;
    return [&form, handler](TObject* sender) { (form.*handler)(sender); };
}

ComponentLayout CheckBox(TForm3& form, const char* name, TCheckBox* TForm3::*field, Bounds bounds,
                         int tabOrder, const char* caption, Handler onClick) {
    return Control<TCheckBox>(form, name, field, bounds,
                              [&form, tabOrder, caption, onClick](TCheckBox& c) {
                                  // The parent is already set when this runs, and a tab order is a
                                  // place among the parent's controls.
                                  c.SetTabOrder(tabOrder);
                                  c.SetCaption(caption);
                                  c.SetOnClick(Bind(form, onClick));
                              });
}

ComponentLayout Button(TForm3& form, const char* name, TButton* TForm3::*field, Bounds bounds,
                       int tabOrder, const char* caption, Handler onClick) {
    return Control<TButton>(form, name, field, bounds,
                            [&form, tabOrder, caption, onClick](TButton& c) {
                                c.SetTabOrder(tabOrder);
                                c.SetCaption(caption);
                                c.SetOnClick(Bind(form, onClick));
                            });
}

ComponentLayout Label(TForm3& form, const char* name, TLabel* TForm3::*field, Bounds bounds,
                      const char* caption) {
    return Control<TLabel>(form, name, field, bounds,
                           [caption](TLabel& c) { c.SetCaption(caption); });
}

// A credit-line link: navy, underlined, the link cursor, showing description
// and opening address.
template <class T>
ComponentLayout LinkLabel(TForm3& form, const char* name, T* TForm3::*field, Bounds bounds,
                          const char* description, const char* address, const char* hint) {
    // Captures by value, but description, address and hint are pointers: the text itself is not
    // copied and must live as long as the stored function. String literals do.
    return Control<T>(form, name, field, bounds, [=](T& c) {
        c.SetCursor(crLink);
        // Replaces the clWindowText that ApplyCommon has just set.
        c.Font().SetColor(clNavy);
        c.Font().SetStyle({fsUnderline});
        c.SetInactiveColor(clNavy);
        c.SetDescription(description);
        c.SetAddress(address);
        c.SetHint(hint);
    });
}

// A separator rule; panels take no focus here.
ComponentLayout Panel(TForm3& form, const char* name, TPanel* TForm3::*field, Bounds bounds) {
    return Control<TPanel>(form, name, field, bounds, nullptr);
}

}  // namespace

const FormProperties& Form3Properties() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const FormProperties properties{
        .Caption = "Settings",
        .Left = 0,
        .Top = 0,
        .ClientWidth = 329,
        .ClientHeight = 440,
        .BorderStyle = bsSingle,
        .BorderIcons = {biSystemMenu, biMinimize},
        .Position = poScreenCenter,
        .KeyPreview = true,
        .Font = {.Name = "MS Sans Serif",
                 .Height = -13,
                 .Charset = DEFAULT_CHARSET,
                 .Color = clWindowText,
                 .Style = {}},
        // Every size is in pixels and stays as designed at any screen density.
        .Scaled = false,
        .PixelsPerInch = 120,
        .TextHeight = 16,
    };
    return properties;
}

// In the order the class declares the controls. The credit line's maker and
// addresses are placeholders on a reserved example domain.
std::vector<ComponentLayout> Form3Components(TForm3& form) {
    using F = TForm3;
    // The position in this list does not decide the path of the Tab key; the number in an entry
    // does: Button2, near the end, has 0, CheckBox3 has 1 and ListBox1, the first entry, has 2.
    // The wide controls start at 8 and are 313 wide, so they end at 321 and leave the same 8
    // pixels at the right of the client width of 329.
    return {
        Control<TListBox>(form, "ListBox1", &F::ListBox1, {8, 48, 313, 65},
                          [&form](TListBox& c) {
                              c.SetTabOrder(2);
                              c.SetItemHeight(16);
                              // Disabled from the start, so the list takes no clicks until other
                              // code enables it.
                              c.SetEnabled(false);
                              c.SetOnClick(Bind(form, &F::ListBox1Click));
                          }),
        Panel(form, "Panel1", &F::Panel1, {8, 152, 313, 3}),
        CheckBox(form, "CheckBox1", &F::CheckBox1, {8, 168, 313, 17}, 5,
                 "Save the position of the main panel in the registry", nullptr),
        CheckBox(form, "CheckBox2", &F::CheckBox2, {8, 264, 313, 17}, 8,
                 "Start automatically after user is logged in", &F::CheckBox2Click),
        CheckBox(form, "CheckBox3", &F::CheckBox3, {8, 8, 313, 17}, 1,
                 "Play from the default CD-Audio device", &F::CheckBox3Click),
        CheckBox(form, "CheckBox4", &F::CheckBox4, {8, 192, 313, 17}, 6, "Main panel always on top",
                 &F::CheckBox4Click),
        Label(form, "Label1", &F::Label1, {8, 32, 176, 16}, "Choose the CD-Audio device:"),
        Button(form, "Button1", &F::Button1, {8, 360, 313, 25}, 12,
               "Remove all information from the registry", &F::Button1Click),
        CheckBox(form, "CheckBox5", &F::CheckBox5, {8, 312, 313, 17}, 10,
                 "Immediately play after application is launched", nullptr),
        Button(form, "Button3", &F::Button3, {8, 120, 75, 25}, 3, "Close", &F::Button3Click),
        Button(form, "Button4", &F::Button4, {88, 120, 73, 25}, 4, "Exit", &F::Button4Click),
        CheckBox(form, "CheckBox6", &F::CheckBox6, {8, 336, 313, 17}, 11, "Stop CD playing on exit",
                 nullptr),
        Panel(form, "Panel2", &F::Panel2, {8, 392, 313, 3}),
        LinkLabel(form, "Link1", &F::Link1, {27, 416, 106, 16}, "Zubo",
                  "http://www.example.org/zubo/",
                  "Visit Zubo's home page at http://www.example.org/zubo/"),
        Label(form, "Label2", &F::Label2, {8, 416, 15, 16}, "\xA9"),
        Label(form, "Label3", &F::Label3, {138, 416, 31, 16}, "2024,"),
        LinkLabel(form, "Mail1", &F::Mail1, {176, 416, 142, 16}, "zubo@example.org",
                  "mailto:zubo@example.org", "Send a message to zubo@example.org"),
        CheckBox(form, "CheckBox7", &F::CheckBox7, {8, 288, 313, 17}, 9,
                 "Automatically restore last used device", nullptr),
        Button(form, "Button2", &F::Button2, {192, 120, 129, 25}, 0, "Advanced <<",
               &F::Button2Click),
        Label(form, "Label4", &F::Label4, {8, 400, 201, 16}, "Zubo Light Spindo, version 2.0.2"),
        CheckBox(form, "CheckBox9", &F::CheckBox9, {8, 216, 313, 17}, 7,
                 "Dock main panel to desktop borders", &F::CheckBox9Click),
        CheckBox(form, "CheckBox10", &F::CheckBox10, {8, 240, 313, 17}, 15,
                 "Remove application from taskbar", &F::CheckBox10Click),
    };
}
