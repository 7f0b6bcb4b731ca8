#include "platform/vcl/FormLayout.h"

void LoadFormLayout(TForm& form, const FormProperties& properties,
                    const std::vector<ComponentLayout>& components) {
    // The frame comes before the client size that depends on it, and the
    // stored Left and Top before Position, so that they do not count as the
    // program's own choice of place.
    form.SetBorderStyle(properties.BorderStyle);
    form.SetBorderIcons(properties.BorderIcons);
    form.SetCaption(properties.Caption);
    form.SetBounds(properties.Left, properties.Top, form.Width(), form.Height());
    form.SetClientWidth(properties.ClientWidth);
    form.SetClientHeight(properties.ClientHeight);
    form.SetKeyPreview(properties.KeyPreview);
    form.SetPosition(properties.Position);

    std::vector<TComponent*> loaded;
    for (const ComponentLayout& entry : components) {
        TComponent* component = entry.Create(form);
        if (entry.Apply) entry.Apply(*component);
        component->SetName(entry.Name);
        loaded.push_back(component);
    }
    form.SetPosition(properties.Position);
    form.Loaded();
    for (TComponent* component : loaded) component->Loaded();
}
