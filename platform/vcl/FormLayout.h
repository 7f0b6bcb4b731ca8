#pragma once
// Form layouts as data: a form's stored properties and its components with
// theirs. Loading follows the order that components rely on: the form's own
// properties first, then each component is constructed, given its stored
// properties and named, and only then Loaded runs for every one of them.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"

struct StoredFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    BYTE Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    TFontStyles Style;
};

struct FormProperties {
    std::string Caption;
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TFormBorderStyle BorderStyle = bsSizeable;
    TBorderIcons BorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition Position = poDesigned;
    bool KeyPreview = false;
    StoredFont Font;
    // Designed at PixelsPerInch, where the font's text was TextHeight high. A
    // scaled form shown at another density gets its font scaled by the ratio
    // of the densities, then its size and controls by the ratio of the new
    // text height to the designed one.
    bool Scaled = true;
    int PixelsPerInch = 96;
    int TextHeight = 13;
};

struct ComponentLayout {
    std::string Name;
    // Constructs the component, owned by the form.
    std::function<TComponent*(TForm& owner)> Create;
    // Applies its stored properties.
    std::function<void(TComponent& component)> Apply;
};

// Loads the layout into a form whose window exists and whose events are bound.
void LoadFormLayout(TForm& form, const FormProperties& properties,
                    const std::vector<ComponentLayout>& components);
