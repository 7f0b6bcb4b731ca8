/*
 * Turns stored layout data into a live form: first the form's own properties, then its components,
 * then scaling to the screen's density, and last the Loaded calls. Scaling needs all components in
 * place, because it walks the form's lists of components and controls.
 */
#include "platform/vcl/FormLayout.h"

#include "platform/win32/MulDiv.h"
#include "platform/window/Screen.h"

namespace {

void ApplyFont(TFont& font, const StoredFont& stored) {
    font.SetName(stored.Name);
    font.SetHeight(stored.Height);
    font.SetCharset(stored.Charset);
    font.SetColor(stored.Color);
    font.SetStyle(stored.Style);
}

// For a form designed at 96 and shown at 120, a font height of -11 becomes -14 (-13.75 rounded).
// If its text then measures 16 against a designed 13, a client width of 100 becomes 123.
void ScaleToScreen(TForm& form, const FormProperties& properties) {
    const int screenDensity = platform::Screen().PixelsPerInch();
    if (!properties.Scaled || properties.PixelsPerInch == screenDensity) return;
    form.Font()->SetHeight(MulDiv(form.Font()->Height(), screenDensity, properties.PixelsPerInch));
    for (int i = 0; i < form.ComponentCount(); ++i) {
        form.Components(i)->ChangeScale(screenDensity, properties.PixelsPerInch);
    }
    form.SetPixelsPerInch(screenDensity);
    // Measured only now, because TextHeight uses the font height set above.
    const int textHeight = form.TextHeight();
    if (textHeight != properties.TextHeight) form.ScaleBy(textHeight, properties.TextHeight);
}

}  // namespace

void LoadFormLayout(TForm& form, const FormProperties& properties,
                    const std::vector<ComponentLayout>& components) {
    // The frame comes before the client size that depends on it, and the
    // stored Left and Top before Position, so that they do not count as the
    // program's own choice of place.
    form.SetBorderStyle(properties.BorderStyle);
    form.SetBorderIcons(properties.BorderIcons);
    form.SetCaption(properties.Caption);
    // Only the place is set here; the outer size follows from the client size below.
    form.SetBounds(properties.Left, properties.Top, form.Width(), form.Height());
    form.SetClientWidth(properties.ClientWidth);
    form.SetClientHeight(properties.ClientHeight);
    form.SetKeyPreview(properties.KeyPreview);
    ApplyFont(*form.Font(), properties.Font);
    form.SetScaled(properties.Scaled);
    form.SetPixelsPerInch(properties.PixelsPerInch);
    form.SetPosition(properties.Position);

    std::vector<TComponent*> loaded;
    for (const ComponentLayout& entry : components) {
        TComponent* component = entry.Create(form);
        if (entry.Apply) entry.Apply(*component);
        component->SetName(entry.Name);
        loaded.push_back(component);
    }
    ScaleToScreen(form, properties);
    // Scaling may have set the form's bounds again, so Position is applied once more after it.
    form.SetPosition(properties.Position);
    form.Loaded();
    // A separate pass, so that every component of the layout exists and is named before the first
    // one's Loaded runs.
    for (TComponent* component : loaded) component->Loaded();
}
