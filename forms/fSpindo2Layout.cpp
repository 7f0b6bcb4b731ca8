/*
 * Describes the main panel as a list of components, each with a function that creates it and one
 * that sets it up. The seven buttons come from one table, and ButtonEntry turns a row of it into
 * such a pair; the caption bar and the magnet have entries of their own. The creating functions
 * also fill the form's fields. TForm1 uses the magnet in ApplySettings and the caption bar in
 * SetDrive without a null test, so the creating functions must have run before either is called.
 */
#include "forms/fSpindo2Layout.h"

#include "forms/fSpindo2.h"

namespace {

// The glyphs: dark red on black, black being the transparent colour.
const std::vector<std::pair<char, COLORREF>> kGlyphPalette{{'#', RGB(128, 0, 0)},
                                                           {'.', RGB(0, 0, 0)}};

// Sixteen strings of sixteen characters, one per pixel, from the top row down; the other glyphs
// have the same size. Only the two characters of kGlyphPalette occur, so a new one would need a
// colour there. Counted from 0, the triangle grows from one pixel in column 5 to six, in columns 5
// to 10, and shrinks again.
const std::vector<std::string> kPlayGlyph{
    "................", "................", ".....#..........", ".....##.........",
    ".....###........", ".....####.......", ".....#####......", ".....######.....",
    ".....######.....", ".....#####......", ".....####.......", ".....###........",
    ".....##.........", ".....#..........", "................", "................"};

// The triangle spans columns 3 to 8 and the bar columns 10 and 11, with column 9 left empty
// between them.
const std::vector<std::string> kNextGlyph{
    "................", "................", "...#......##....", "...##.....##....",
    "...###....##....", "...####...##....", "...#####..##....", "...######.##....",
    "...######.##....", "...#####..##....", "...####...##....", "...###....##....",
    "...##.....##....", "...#......##....", "................", "................"};

const std::vector<std::string> kPauseGlyph{
    "................", "................", "....###..###....", "....###..###....",
    "....###..###....", "....###..###....", "....###..###....", "....###..###....",
    "....###..###....", "....###..###....", "....###..###....", "....###..###....",
    "....###..###....", "....###..###....", "................", "................"};

const std::vector<std::string> kStopGlyph{
    "................", "................", "................", "................",
    "....########....", "....########....", "....########....", "....########....",
    "....########....", "....########....", "....########....", "....########....",
    "................", "................", "................", "................"};

const std::vector<std::string> kEjectGlyph{
    "................", "................", "................", "................",
    ".......##.......", "......####......", ".....######.....", "....########....",
    "...##########...", "..############..", ".##############.", "................",
    "................", "................", "................", "................"};

// The hole in the middle is four by four pixels, rows and columns 6 to 9.
const std::vector<std::string> kOptionsGlyph{
    "................", ".......##.......", "...#...##...#...", "..############..",
    "...##########...", "...##########...", "...###....###...", ".#####....#####.",
    ".#####....#####.", "...###....###...", "...##########...", "...##########...",
    "..############..", "...#...##...#...", ".......##.......", "................"};

const std::vector<std::string> kCloseGlyph{
    "................", "................", "..############..", "..############..",
    "..############..", "..############..", "..############..", "..############..",
    "..############..", "..############..", "..############..", "..############..",
    "..############..", "..############..", "................", "................"};

// One row of the button table: what can differ between the buttons. What they share, such as the
// size and the palette, is in ButtonEntry.
struct ButtonLayout {
    const char* name;
    // A pointer to member, so that the constant table can name the field before a form exists.
    TSpeedButton* TForm1::*field;
    int left;
    const char* hint;
    const std::vector<std::string>* glyph;
    // May be null: ButtonEntry then sets no click event.
    void (TForm1::*onClick)(TObject*);
    // With 0 a button springs back after a click. SpeedButton7 alone has a group, 1, so that it
    // can stay down while the settings dialog is visible, as SpeedButton7Click sets it.
    int groupIndex;
    // Lets the pressed button of a group be released by another click; without it one that is down
    // would stay down.
    bool allowAllUp;
};

// Left to right, each 25 by 25 at Top 0, so that neighbours overlap by one
// pixel.
const ButtonLayout kButtons[] = {
    {"SpeedButton1", &TForm1::SpeedButton1, 0, "Play", &kPlayGlyph, &TForm1::SpeedButton1Click, 0,
     false},
    {"SpeedButton2", &TForm1::SpeedButton2, 24, "Next", &kNextGlyph, &TForm1::SpeedButton2Click, 0,
     false},
    {"SpeedButton3", &TForm1::SpeedButton3, 48, "Pause", &kPauseGlyph, &TForm1::SpeedButton3Click,
     0, false},
    {"SpeedButton4", &TForm1::SpeedButton4, 72, "Stop", &kStopGlyph, &TForm1::SpeedButton4Click, 0,
     false},
    {"SpeedButton5", &TForm1::SpeedButton5, 96, "Eject", &kEjectGlyph, &TForm1::SpeedButton5Click,
     0, false},
    {"SpeedButton7", &TForm1::SpeedButton7, 120, "Options", &kOptionsGlyph,
     &TForm1::SpeedButton7Click, 1, true},
    {"SpeedButton6", &TForm1::SpeedButton6, 144, "Close", &kCloseGlyph, &TForm1::SpeedButton6Click,
     0, false},
};

// The functions keep a reference to layout and run after this call has returned, so layout must be
// an element of kButtons or something else that lives as long; a temporary would dangle.
ComponentLayout ButtonEntry(TForm1& form, const ButtonLayout& layout) {
    return ComponentLayout{layout.name,
                           [&form, &layout](TForm&) -> TComponent* {
                               auto* button = new TSpeedButton(&form);
                               form.*layout.field = button;
                               return button;
                           },
                           [&form, &layout](TComponent& component) {
                               auto& button = static_cast<TSpeedButton&>(component);
                               // With 24 pixels from one left edge to the next, the last button
                               // starts at 144 and ends at 144 + 25 = 169, which is the form's
                               // ClientWidth. A new button or another width needs that number
                               // changed too.
                               button.SetBounds(layout.left, 0, 25, 25);
                               button.SetHint(layout.hint);
                               button.SetShowHint(true);
                               // Makes the button follow its own ShowHint and not the form's.
                               button.SetParentShowHint(false);
                               button.SetGlyph(BitmapFromArt(*layout.glyph, kGlyphPalette));
                               button.SetGroupIndex(layout.groupIndex);
                               button.SetAllowAllUp(layout.allowAllUp);
                               if (layout.onClick)
                                   button.SetOnClick([&form, &layout](TObject* sender) {
                                       (form.*layout.onClick)(sender);
                                   });
                               // Last, so that the button joins the form fully set up.
                               button.SetParent(&form);
                           }};
}

// The caption bar: a flat face-coloured strip reading "Zubo" in bold, then
// the caption text.
ComponentLayout CaptionBarEntry(TForm1& form) {
    return ComponentLayout{"ViviRurezor1",
                           [&form](TForm&) -> TComponent* {
                               form.ViviRurezor1 = new RUduzUvorazu(&form);
                               return form.ViviRurezor1;
                           },
                           [](TComponent& component) {
                               auto& bar = static_cast<RUduzUvorazu&>(component);
                               // Equal begin and end colours make the strip flat, and the inactive
                               // colours repeat the active ones, so it looks the same when the
                               // panel loses the focus.
                               bar.SetActiveBeginColor(clBtnFace);
                               bar.SetActiveEndColor(clBtnFace);
                               bar.SetActiveFontColor(clWindowText);
                               bar.SetInactiveBeginColor(clBtnFace);
                               bar.SetInactiveEndColor(clBtnFace);
                               bar.SetInactiveFontColor(clWindowText);
                               bar.SetApplicationName("Zubo");
                               // One font object describes both texts: bold for the application
                               // name, then with the style cleared for the caption.
                               TFont font;
                               font.SetName("MS Sans Serif");
                               font.SetHeight(-13);
                               font.SetCharset(DEFAULT_CHARSET);
                               font.SetColor(clWindowText);
                               font.SetStyle({fsBold});
                               bar.SetApplicationNameFont(font);
                               font.SetStyle({});
                               bar.SetCaptionFont(font);
                               bar.SetNumColors(64);
                               bar.SetAutoSize(false);
                           }};
}

// Docking as stored: on (the setting replaces it at creation), no glue, the
// desktop's four edges within 30 pixels less the taskbar, no dragging by the
// client area.
ComponentLayout MagnetEntry(TForm1& form) {
    return ComponentLayout{"Magnet1",
                           [&form](TForm&) -> TComponent* {
                               form.Magnet1 = new TMagnet(&form);
                               return form.Magnet1;
                           },
                           [](TComponent& component) {
                               auto& magnet = static_cast<TMagnet&>(component);
                               magnet.SetActive(true);
                               magnet.SetGlue(false);
                               // A reference to the magnet's own object; a copy would take the
                               // settings below and lose them.
                               TMagnetDesktop& desktop = *magnet.MagnetDesktop();
                               desktop.SetSeeTrayWindow(true);
                               desktop.SetDesktopPower(30);
                               desktop.SetTop(true);
                               desktop.SetBottom(true);
                               desktop.SetLeft(true);
                               desktop.SetRight(true);
                               magnet.SetMoveable(false);
                               magnet.SetPower(20);
                               magnet.SetPriority(pVertical);
                           }};
}

}  // namespace

const FormProperties& Form1Properties() {
    static const FormProperties properties{
        .Caption = " Light Spindo",
        .Left = 269,
        .Top = 245,
        .ClientWidth = 169,
        .ClientHeight = 25,
        .BorderStyle = bsSingle,
        .BorderIcons = {},
        .Position = poDefaultPosOnly,
        .KeyPreview = true,
        .Font = {.Name = "MS Sans Serif",
                 .Height = -13,
                 .Charset = DEFAULT_CHARSET,
                 .Color = clWindowText,
                 .Style = {}},
        .Scaled = true,
        .PixelsPerInch = 120,
        .TextHeight = 16,
    };
    return properties;
}

std::vector<ComponentLayout> Form1Components(TForm1& form) {
    std::vector<ComponentLayout> components;
    // By reference, because ButtonEntry keeps a reference to the row: a copy made by the loop
    // would be gone when the functions run.
    for (const ButtonLayout& layout : kButtons) components.push_back(ButtonEntry(form, layout));
    components.push_back(CaptionBarEntry(form));
    components.push_back(MagnetEntry(form));
    return components;
}
