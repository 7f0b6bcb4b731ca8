#include "platform/gdi/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/GdiInternal.h"

using namespace platform::gdi;

namespace {

// The screen's resolution that font sizes in points are reckoned at.
constexpr int kPixelsPerInch = 96;

QFont DesktopFont() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont); }

int DesktopPixelSize() {
    QFont desktop = DesktopFont();
    if (desktop.pixelSize() > 0) return desktop.pixelSize();
    return std::max(1, int(std::lround(desktop.pointSizeF() * kPixelsPerInch / 72.0)));
}

// The installed family of that name (matched without regard to case), or the
// desktop's own face, so that a missing face keeps its size and style.
QString ResolveFamily(const char* face) {
    QString wanted = QString::fromLocal8Bit(face, int(strnlen(face, LF_FACESIZE)));
    if (!wanted.isEmpty()) {
        const QStringList families = QFontDatabase::families();
        for (const QString& family : families) {
            if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
        }
    }
    return DesktopFont().family();
}

// Heights beyond any screen are capped, so a wild value cannot make the font
// engine render enormous glyphs.
int ClampedPixels(std::int64_t pixels) { return int(std::clamp<std::int64_t>(pixels, 1, 10000)); }

// A cell height counts the internal leading too, so the character height is
// scaled down by what the face adds.
int PixelSizeForCellHeight(QFont font, int cellHeight) {
    font.setPixelSize(cellHeight);
    int measured = QFontMetrics(font).height();
    if (measured <= 0) return cellHeight;
    return std::max(1, int(std::lround(double(cellHeight) * cellHeight / measured)));
}

QFont MakeQFont(const LOGFONTA& logFont) {
    QFont font(ResolveFamily(logFont.lfFaceName));
    font.setStyleHint(QFont::SansSerif);
    if ((logFont.lfPitchAndFamily & 0x3) == FIXED_PITCH) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    if (logFont.lfHeight < 0) {
        font.setPixelSize(ClampedPixels(-std::int64_t{logFont.lfHeight}));
    } else if (logFont.lfHeight > 0) {
        font.setPixelSize(PixelSizeForCellHeight(font, ClampedPixels(logFont.lfHeight)));
    } else {
        font.setPixelSize(DesktopPixelSize());
    }
    LONG weight =
        logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<LONG>(logFont.lfWeight, 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if (logFont.lfQuality == NONANTIALIASED_QUALITY) font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The Qt font behind the designed face where Qt lays text out itself: the
// desktop's face at the designed character height.
QFont DesignedFaceQFont(const DesignedSize& designed, const LOGFONTA& logFont) {
    LOGFONTA desktop = logFont;
    desktop.lfFaceName[0] = '\0';
    desktop.lfHeight =
        -std::lround((designed.cellHeight - designed.internalLeading) * designed.scale);
    return MakeQFont(desktop);
}

HFONT MakeFont(const LOGFONTA& logFont) {
    auto* font = new Font;
    font->logFont = logFont;
    if (IsDesignedFace(logFont.lfFaceName)) {
        font->designed = DesignedFaceFor(logFont.lfHeight, logFont.lfWeight >= FW_SEMIBOLD);
    }
    font->font = font->designed ? DesignedFaceQFont(*font->designed, logFont) : MakeQFont(logFont);
    return RegisterObject(font);
}

}  // namespace

namespace platform::gdi {

Font* SystemFont() {
    static Font* font = [] {
        LOGFONTA logFont;
        logFont.lfHeight = -DesktopPixelSize();
        logFont.lfWeight = FW_NORMAL;
        logFont.lfCharSet = DEFAULT_CHARSET;
        auto* made = AsFont(MakeFont(logFont));
        made->stock = true;
        return made;
    }();
    return font;
}

}  // namespace platform::gdi

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
    if (!logFont) return nullptr;
    return MakeFont(*logFont);
}
