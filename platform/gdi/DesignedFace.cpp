#include "platform/gdi/DesignedFace.h"

#include <strings.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <cstdint>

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

double StrikeWidth(const QRawFont& strike, const QString& text, bool bold) {
    const QList<QPointF> advances =
        strike.advancesForGlyphIndexes(strike.glyphIndexesForString(text));
    double width = 0;
    for (const QPointF& advance : advances) width += advance.x() + (bold ? 1 : 0);
    return width;
}

struct StrikeEntry {
    QRawFont strike;
    // Per weight (regular, bold): the stand-in and its fitted pixel size.
    std::array<QFont, 2> standIn;
    std::array<double, 2> standInPixelSize{};
};

QFont StandInFace(bool bold) {
    QFont face = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    face.setStyleHint(QFont::SansSerif);
    face.setBold(bold);
    return face;
}

// The stand-in's pixel size that gives the sample the strike's width, never
// above the strike's character height.
double FittedPixelSize(const QRawFont& strike, const StrikeSize& size, QFont face, bool bold) {
    const int characterHeight = size.CharacterHeight();
    face.setPixelSize(characterHeight);
    const double standInWidth = QFontMetricsF(face).horizontalAdvance(kFitSample);
    if (standInWidth <= 0) return characterHeight;
    const double ratio = StrikeWidth(strike, kFitSample, bold) / standInWidth;
    return characterHeight * std::min(1.0, ratio);
}

// The strikes, read from the face's file on first use; null when it is
// missing or unreadable. Kept for the whole run, as fonts are made throughout.
const std::array<StrikeEntry, kStrikeCount>* Strikes() {
    using Entries = std::array<StrikeEntry, kStrikeCount>;
    static const Entries* strikes = []() -> const Entries* {
        const QString path = FaceFile();
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return nullptr;
        const QByteArray data = file.readAll();
        auto* entries = new Entries;
        for (std::size_t i = 0; i < kStrikeCount; ++i) {
            StrikeEntry& entry = (*entries)[i];
            entry.strike = QRawFont(data, kStrikes[i].cellHeight, QFont::PreferNoHinting);
            if (!entry.strike.isValid()) {
                delete entries;
                return nullptr;
            }
            for (int bold = 0; bold < 2; ++bold) {
                entry.standIn[bold] = StandInFace(bold != 0);
                entry.standInPixelSize[bold] =
                    FittedPixelSize(entry.strike, kStrikes[i], entry.standIn[bold], bold != 0);
            }
        }
        return entries;
    }();
    return strikes;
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
    const auto* strikes = Strikes();
    if (!strikes) return std::nullopt;
    const Choice choice = ChooseStrike(height);
    const StrikeEntry& entry = (*strikes)[choice.index];
    DesignedSize size;
    size.strike = entry.strike;
    size.cellHeight = kStrikes[choice.index].cellHeight;
    size.internalLeading = kStrikes[choice.index].internalLeading;
    size.scale = choice.scale;
    size.standIn = entry.standIn[bold ? 1 : 0];
    size.standInPixelSize = entry.standInPixelSize[bold ? 1 : 0];
    return size;
}

}  // namespace platform::gdi
