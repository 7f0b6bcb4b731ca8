// A test-only program for the look test: both forms as the program makes them,
// shown at the screen's density, the panel on drive E and the dialog unfolded.
// For every text it compares what the text needs, measured in the control's
// font, with the room the control gives it, and the ink actually drawn with
// both; it prints one line per text and ends with status 1 when a text is cut.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <cstdio>
#include <string>

#include "forms/fSettings.h"
#include "forms/fSpindo2.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/ControlPainting.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/window/WindowSurface.h"

namespace {

int failures = 0;

struct Extent {
    int width = 0;
    int height = 0;
};

// What text needs in font, as the layer measures it.
Extent Measure(const TFont& font, const std::string& text) {
    const platform::TextFace face = platform::TextFaceOf(font);
    return Extent{face.Width(QString::fromLatin1(text.c_str())), face.Height()};
}

// The dark pixels (text, not faces and bevels) inside a rectangle of a
// window, in window coordinates; right and bottom exclusive, empty if none.
RECT InkIn(HWND window, RECT area) {
    const QImage& image = platform::WindowImage(window);
    const double ratio = image.devicePixelRatio();
    RECT ink{area.right, area.bottom, area.left, area.top};
    for (int y = int(area.top * ratio); y < int(area.bottom * ratio); ++y) {
        for (int x = int(area.left * ratio); x < int(area.right * ratio); ++x) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
            if (qGray(image.pixel(x, y)) >= 110) continue;
            ink.left = std::min<LONG>(ink.left, LONG(x / ratio));
            ink.top = std::min<LONG>(ink.top, LONG(y / ratio));
            ink.right = std::max<LONG>(ink.right, LONG(x / ratio) + 1);
            ink.bottom = std::max<LONG>(ink.bottom, LONG(y / ratio) + 1);
        }
    }
    return ink;
}

POINT ClientOrigin(HWND window) {
    RECT outer;
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return POINT{origin.x - outer.left, origin.y - outer.top};
}

// A text of need, drawn at textLeft inside room (both in window coordinates):
// whole when the room holds it and its ink spans it, within the room.
void Check(const std::string& name, const std::string& text, Extent need, int textLeft, RECT room,
           HWND window) {
    const RECT ink = InkIn(window, room);
    const int roomWidth = room.right - textLeft;
    const int roomHeight = room.bottom - room.top;
    const bool fits = need.width <= roomWidth && need.height <= roomHeight;
    // Ink that stops short of the measured end was cut or drawn in another face.
    const bool inked = ink.right > ink.left && ink.right >= textLeft + need.width - 3 &&
                       ink.right <= textLeft + need.width + 1 && ink.left >= textLeft - 1;
    // The forms' texts are Latin-1; the report is read as UTF-8.
    const QByteArray shown = QString::fromLatin1(("\"" + text + "\"").c_str()).toUtf8();
    std::printf("%-12s %-52s needs %3dx%-2d room %3dx%-2d ink %3ld..%-3ld %s\n", name.c_str(),
                shown.constData(), need.width, need.height, roomWidth, roomHeight,
                long(ink.left - textLeft), long(ink.right - textLeft),
                fits && inked ? "whole" : "CUT");
    if (!(fits && inked)) ++failures;
}

void CheckControls(TForm& form) {
    const HWND window = form.Handle();
    const POINT client = ClientOrigin(window);
    for (int i = 0; i < form.ControlCount(); ++i) {
        TControl* control = form.Controls(i);
        if (!control->Visible()) continue;
        const RECT box{client.x + control->Left(), client.y + control->Top(),
                       client.x + control->Left() + control->Width(),
                       client.y + control->Top() + control->Height()};
        if (auto* label = dynamic_cast<TCustomLabel*>(control)) {
            Check(label->Name(), label->Caption(), Measure(label->Font(), label->Caption()),
                  box.left, box, window);
        } else if (auto* check = dynamic_cast<TCheckBox*>(control)) {
            // The caption starts right of the 13-pixel square and its gap.
            const RECT room{box.left + 17, box.top, box.right, box.bottom};
            Check(check->Name(), check->Caption(), Measure(check->Font(), check->Caption()),
                  room.left, room, window);
        } else if (auto* button = dynamic_cast<TButton*>(control)) {
            const Extent need = Measure(button->Font(), button->Caption());
            const RECT room{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
            const int left = box.left + (control->Width() - need.width) / 2;
            Check(button->Name(), button->Caption(), need, left, room, window);
        }
    }
}

// The panel's caption bar: the bold name, then the caption text, in the text
// area between the bar's ends.
void CheckCaption(TForm1& panel) {
    RUduzUvorazu& bar = *panel.ViviRurezor1;
    const Extent name = Measure(bar.ApplicationNameFont(), bar.ApplicationName());
    const Extent caption = Measure(bar.CaptionFont(), panel.Caption());
    const Extent need{name.width + caption.width, std::max(name.height, caption.height)};
    RECT outer;
    GetWindowRect(panel.Handle(), &outer);
    const POINT client = ClientOrigin(panel.Handle());
    // The bar spans the window less its side frames; its text keeps 2 pixels
    // from each end and from its top and bottom.
    const int side = client.x;
    const RECT text{side + 2, side + 2, (outer.right - outer.left) - side - 2, client.y - 3};
    Check("caption", bar.ApplicationName() + panel.Caption(), need, text.left, text,
          panel.Handle());
}

void Pump(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main() {
    Application->Initialize();
    Application->SetTitle("Spindo 2.0");
    Application->CreateForm(Form1);
    Application->CreateForm(Form3);
    Form1->SetDrive('e');
    Form1->Show();
    Form3->Show();
    Pump(800);
    std::printf("panel client %dx%d window %dx%d\n", Form1->ClientWidth(), Form1->ClientHeight(),
                Form1->Width(), Form1->Height());
    std::printf("dialog client %dx%d\n", Form3->ClientWidth(), Form3->ClientHeight());
    CheckCaption(*Form1);
    CheckControls(*Form3);
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
