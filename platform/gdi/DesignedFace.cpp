#include "platform/gdi/DesignedFace.h"

#include <strings.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "platform/gdi/StrikeCache.h"

namespace platform::gdi {
namespace {

struct StrikeSize {
    int cellHeight;
    // The room above the characters inside the cell: the character height is
    // the cell height less this.
    int internalLeading;
    int CharacterHeight() const { return cellHeight - internalLeading; }
};

// The face's strikes, smallest first, with the internal leading the face's
// own metrics give them (8, 10 and 12 points at 96 pixels per inch).
constexpr std::array<StrikeSize, 3> kStrikes{{{13, 2}, {16, 3}, {20, 4}}};
constexpr std::size_t kStrikeCount = kStrikes.size();

// The text whose width the stand-in face is fitted to: the letters and digits
// of everyday text in their usual mix.
const QString kFitSample =
    QStringLiteral("The quick brown fox jumps over the lazy dog. THE QUICK BROWN FOX 0123456789");

QString FaceFile() {
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString& folder : folders) {
        const QString path = folder + QStringLiteral("/wine/fonts/ms_sans_serif.ttf");
        if (QFile::exists(path)) return path;
    }
    return {};
}

double StrikeWidth(const BitmapStrike& strike, const QString& text, bool bold) {
    double width = 0;
    for (const int advance : strike.Advances(text)) width += advance + (bold ? 1 : 0);
    return width;
}

QFont DesktopFace(bool bold) {
    QFont face = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    face.setStyleHint(QFont::SansSerif);
    face.setBold(bold);
    return face;
}

// The stand-in's pixel size that gives the sample the strike's width, never
// above the strike's character height.
double FittedPixelSize(const BitmapStrike& strike, const StrikeSize& size, bool bold) {
    const int characterHeight = size.CharacterHeight();
    QFont face = DesktopFace(bold);
    face.setPixelSize(characterHeight);
    const double standInWidth = QFontMetricsF(face).horizontalAdvance(kFitSample);
    if (standInWidth <= 0) return characterHeight;
    const double ratio = StrikeWidth(strike, kFitSample, bold) / standInWidth;
    return characterHeight * std::min(1.0, ratio);
}

// A strike of the face, opened when first asked for; null without the file.
const BitmapStrike* Strike(std::size_t index) {
    static const QString faceFile = FaceFile();
    static std::array<std::optional<std::unique_ptr<BitmapStrike>>, kStrikeCount> strikes;
    std::optional<std::unique_ptr<BitmapStrike>>& strike = strikes[index];
    if (!strike) {
        std::optional<StrikeGlyphs> glyphs = LoadStrike(faceFile, kStrikes[index].cellHeight);
        strike = glyphs ? std::make_unique<BitmapStrike>(std::move(*glyphs)) : nullptr;
    }
    return strike->get();
}

struct Choice {
    std::size_t index = 0;
    double scale = 1.0;
};

// As the platform matches a bitmap face: the largest strike not above the
// size asked, the smallest below all of them. Above the largest strike its
// metrics grow with the size.
Choice ChooseStrike(LONG height) {
    if (height == 0) return {};
    const bool cell = height > 0;
    const std::int64_t wanted =
        std::clamp<std::int64_t>(cell ? std::int64_t{height} : -std::int64_t{height}, 1, 10000);
    const auto measure = [cell](const StrikeSize& size) {
        return cell ? size.cellHeight : size.CharacterHeight();
    };
    Choice choice;
    for (std::size_t i = 0; i < kStrikeCount; ++i) {
        if (measure(kStrikes[i]) <= wanted) choice.index = i;
    }
    const int largest = measure(kStrikes[kStrikeCount - 1]);
    if (wanted > largest) choice.scale = double(wanted) / largest;
    return choice;
}

}  // namespace

bool IsDesignedFace(const char* face) {
    return face && strncasecmp(face, "MS Sans Serif", 32) == 0;
}

std::optional<DesignedSize> DesignedFaceFor(LONG height, bool bold) {
    const Choice choice = ChooseStrike(height);
    const BitmapStrike* strike = Strike(choice.index);
    if (!strike) return std::nullopt;
    DesignedSize size;
    size.strike = strike;
    size.cellHeight = kStrikes[choice.index].cellHeight;
    size.internalLeading = kStrikes[choice.index].internalLeading;
    size.scale = choice.scale;
    size.bold = bold;
    return size;
}

QFont StandInFor(const DesignedSize& size) {
    // Per strike and weight: the fitted pixel size, 0 until first needed.
    static std::array<std::array<double, 2>, kStrikeCount> fitted{};
    std::size_t index = 0;
    while (index + 1 < kStrikeCount && kStrikes[index].cellHeight != size.cellHeight) ++index;
    double& pixelSize = fitted[index][size.bold ? 1 : 0];
    if (pixelSize == 0) pixelSize = FittedPixelSize(*size.strike, kStrikes[index], size.bold);
    QFont face = DesktopFace(size.bold);
    face.setPixelSize(std::max(1, int(std::lround(pixelSize * size.scale))));
    return face;
}

}  // namespace platform::gdi
