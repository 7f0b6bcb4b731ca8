// The designed face's strikes kept between runs: what the cache gives is what
// FreeType draws, and a cache that is stale, damaged or unwritable never
// changes the text.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/gdi/StrikeCache.h"
#include "platform/gdi/StrikeFile.h"
#include "platform/gdi/StrikeRenderer.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempHome.h"

namespace {

using platform::gdi::LoadStrike;
using platform::gdi::StrikeCacheFile;
using platform::gdi::StrikeGlyph;
using platform::gdi::StrikeGlyphs;

const char* const kInstalledFace = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr int kStrikeHeights[] = {13, 16, 20};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct timespec ModifiedAt(const QString& path) {
    struct stat status {};
    stat(QFile::encodeName(path).constData(), &status);
    return status.st_mtim;
}

void SetModified(const QString& path, struct timespec when) {
    const struct timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

class StrikeCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        installed_ = ReadAll(kInstalledFace);
        ASSERT_FALSE(installed_.isEmpty()) << kInstalledFace << " is missing: install fonts-wine";
        font_ = QString::fromStdString((testing_support::TestHome() / "face.ttf").string());
        WriteAll(font_, installed_);
    }

    // The font file's contents become no font at all, while its size and
    // modification time stay as they were: only a cache can still give its
    // strikes.
    void MakeFontUnreadableButUnchanged() {
        const struct timespec modified = ModifiedAt(font_);
        WriteAll(font_, QByteArray(installed_.size(), '\0'));
        SetModified(font_, modified);
    }

    QByteArray installed_;
    QString font_;
};

// The glyph FreeType itself draws for a character at that strike, looked up
// one character at a time as text asks for it.
class FreeTypeStrike {
public:
    FreeTypeStrike(const QByteArray& data, int pixelHeight) {
        FT_Init_FreeType(&library_);
        FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(data.constData()),
                           FT_Long(data.size()), 0, &face_);
        for (int i = 0; face_ && i < face_->num_fixed_sizes; ++i)
            if (face_->available_sizes[i].height == pixelHeight) FT_Select_Size(face_, i);
    }
    ~FreeTypeStrike() { FT_Done_FreeType(library_); }

    // Advance, offset, measures and 8-bit coverage as one comparable text;
    // each glyph is rendered once, however many characters it draws.
    const std::string& GlyphOf(char32_t character) {
        const FT_UInt index = FT_Get_Char_Index(face_, character);
        const auto known = described_.find(index);
        if (known != described_.end()) return known->second;
        return described_.emplace(index, Render(index)).first->second;
    }

    static std::string Describe(int advance, int x, int y, int width, int height,
                                const std::string& coverage) {
        return "advance " + std::to_string(advance) + " at " + std::to_string(x) + "," +
               std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height) +
               " " + coverage;
    }

private:
    std::string Render(FT_UInt index) const {
        // A glyph the strike cannot render is drawn as nothing, with no advance.
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return Describe(0, 0, 0, 0, 0, "");
        const FT_Bitmap& bitmap = face_->glyph->bitmap;
        std::string coverage;
        for (unsigned y = 0; y < bitmap.rows; ++y)
            for (unsigned x = 0; x < bitmap.width; ++x)
                coverage +=
                    (bitmap.buffer[y * bitmap.pitch + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
        return Describe(int((face_->glyph->advance.x + 32) >> 6), face_->glyph->bitmap_left,
                        -face_->glyph->bitmap_top, int(bitmap.width), int(bitmap.rows), coverage);
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::map<FT_UInt, std::string> described_;
};

std::string Describe(const StrikeGlyphs& strike, char32_t character) {
    const StrikeGlyph& glyph = strike.Of(character);
    std::string coverage;
    for (int i = 0; i < glyph.width * glyph.height; ++i)
        coverage += strike.CoverageOf(glyph)[i] ? '#' : '.';
    return FreeTypeStrike::Describe(glyph.advance, glyph.offsetX, glyph.offsetY, glyph.width,
                                    glyph.height, coverage);
}

void ExpectSameStrike(const StrikeGlyphs& actual, const StrikeGlyphs& expected) {
    EXPECT_EQ(actual.ascent, expected.ascent);
    EXPECT_EQ(actual.descent, expected.descent);
    EXPECT_EQ(actual.xHeight, expected.xHeight);
    EXPECT_EQ(actual.missing, expected.missing);
    EXPECT_EQ(actual.glyphs, expected.glyphs);
    EXPECT_EQ(actual.coverage, expected.coverage);
}

TEST_F(StrikeCacheTest, FromTheCacheEveryCharacterIsDrawnAsFreeTypeDrawsIt) {
    for (const int height : kStrikeHeights) ASSERT_TRUE(LoadStrike(font_, height)) << height;
    MakeFontUnreadableButUnchanged();
    for (const int height : kStrikeHeights) {
        SCOPED_TRACE(height);
        const std::optional<StrikeGlyphs> cached = LoadStrike(font_, height);
        ASSERT_TRUE(cached) << "the cache was not used";
        FreeTypeStrike freeType(installed_, height);
        std::map<const StrikeGlyph*, std::string> described;
        int differences = 0;
        for (char32_t character = 0; character <= 0xFFFF && differences < 5; ++character) {
            const std::string& expected = freeType.GlyphOf(character);
            const StrikeGlyph* glyph = &cached->Of(character);
            if (!described.count(glyph)) described[glyph] = Describe(*cached, character);
            const std::string& actual = described[glyph];
            differences += actual != expected;
            EXPECT_EQ(actual, expected) << "character U+" << std::hex << unsigned(character);
        }
    }
    const std::optional<StrikeGlyphs> medium = LoadStrike(font_, 16);
    ASSERT_TRUE(medium);
    EXPECT_EQ(medium->ascent, 13);
    EXPECT_EQ(medium->descent, 3);
    EXPECT_EQ(medium->xHeight, 7);
}

// A strike read from its cache uses the file's bytes in place: another start
// replacing the file, as the cache is always written, leaves it as it was.
TEST_F(StrikeCacheTest, AStrikeInUseKeepsItsGlyphsWhenItsCacheFileIsReplaced) {
    ASSERT_TRUE(LoadStrike(font_, 13));
    MakeFontUnreadableButUnchanged();
    const std::optional<StrikeGlyphs> inUse = LoadStrike(font_, 13);
    ASSERT_TRUE(inUse) << "the cache was not used";
    const std::string before = Describe(*inUse, U'A');

    QSaveFile replacement(StrikeCacheFile(font_, 13));
    ASSERT_TRUE(replacement.open(QIODevice::WriteOnly));
    replacement.write(QByteArray(64 * 1024, '\xFF'));
    ASSERT_TRUE(replacement.commit());

    EXPECT_EQ(Describe(*inUse, U'A'), before);
    EXPECT_EQ(Describe(*inUse, U'A'), FreeTypeStrike(installed_, 13).GlyphOf(U'A'));
}

TEST_F(StrikeCacheTest, AChangedFontFileMakesANewCache) {
    ASSERT_TRUE(LoadStrike(font_, 13));
    const QString cacheFile = StrikeCacheFile(font_, 13);
    const QByteArray before = ReadAll(cacheFile);
    ASSERT_FALSE(before.isEmpty()) << "no cache at " << cacheFile.toStdString();

    struct timespec modified = ModifiedAt(font_);
    modified.tv_sec += 60;
    SetModified(font_, modified);
    ASSERT_TRUE(LoadStrike(font_, 13));
    EXPECT_NE(ReadAll(cacheFile), before) << "the cache of the old file was kept";

    // The new cache serves the file as it is now...
    MakeFontUnreadableButUnchanged();
    EXPECT_TRUE(LoadStrike(font_, 13));
    // ...and no longer once it changes again: its strike is not trusted then.
    modified.tv_sec += 60;
    SetModified(font_, modified);
    EXPECT_FALSE(LoadStrike(font_, 13));
}

// Each damage leaves a file that must not be trusted.
struct Damage {
    const char* what;
    void (*apply)(QByteArray& cache);
};

const Damage kDamages[] = {
    {"emptied", [](QByteArray& cache) { cache.clear(); }},
    {"cut to its first bytes", [](QByteArray& cache) { cache.truncate(10); }},
    {"cut in half", [](QByteArray& cache) { cache.truncate(cache.size() / 2); }},
    {"its last byte lost", [](QByteArray& cache) { cache.chop(1); }},
    {"a byte too many", [](QByteArray& cache) { cache.append('\0'); }},
    {"its first byte changed", [](QByteArray& cache) { cache[0] = char(cache[0] ^ 1); }},
    {"a byte of its middle changed",
     [](QByteArray& cache) { cache[cache.size() / 2] = char(cache[cache.size() / 2] ^ 0x40); }},
    {"its last byte changed", [](QByteArray& cache) { cache.back() = char(cache.back() ^ 0x80); }},
    {"text in its place", [](QByteArray& cache) { cache = "not a strike at all"; }},
};

TEST_F(StrikeCacheTest, ADamagedCacheIsReplacedAndTheTextStaysRight) {
    const std::optional<StrikeGlyphs> expected = platform::gdi::RenderStrike(installed_, 13);
    ASSERT_TRUE(expected);
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        WriteAll(font_, installed_);
        ASSERT_TRUE(LoadStrike(font_, 13));
        const QString cacheFile = StrikeCacheFile(font_, 13);
        QByteArray cache = ReadAll(cacheFile);
        damage.apply(cache);
        WriteAll(cacheFile, cache);

        const std::optional<StrikeGlyphs> loaded = LoadStrike(font_, 13);
        ASSERT_TRUE(loaded);
        ExpectSameStrike(*loaded, *expected);
        MakeFontUnreadableButUnchanged();
        EXPECT_TRUE(LoadStrike(font_, 13)) << "the damaged cache was not replaced";
    }
}

// Made-up files whose checksum is right: each number is checked before it is
// used, so none of them is trusted, and none crashes the reader.
struct Forgery {
    const char* what;
    // Where the numbers changed start, counted from the first glyph's.
    int at;
    std::vector<quint32> numbers;
};

TEST_F(StrikeCacheTest, AMadeUpCacheWithARightChecksumIsNotTrusted) {
    const std::optional<StrikeGlyphs> strike = platform::gdi::RenderStrike(installed_, 13);
    ASSERT_TRUE(strike);
    const platform::gdi::StrikeSource source{font_, 1, 2, 13};
    const QByteArray valid = platform::gdi::StrikeFileBytes(source, *strike);
    ASSERT_TRUE(platform::gdi::ReadStrikeFile(valid, source));
    // Before the glyphs: format, source (a string of UTF-16 with its length),
    // metrics, the missing glyph and the count, which the offsets below count from.
    const int firstGlyph = 4 + 4 + 4 + 2 * int(font_.size()) + 8 + 8 + 4 + 3 * 4 + 6 * 4 + 4;
    const Forgery forgeries[] = {
        {"a count of glyphs beyond the file", -4, {0xFFFFFFFF}},
        {"a glyph of negative width", 12, {0xFFFFFFFF}},
        {"a glyph of a huge size", 12, {4096, 4096}},
        {"a glyph far off its origin", 4, {0x7FFFFFFF}},
        {"a character beyond Unicode", 0, {0x110000}},
        {"characters out of order", 0, {0xFFFF}},
    };
    for (const Forgery& forgery : forgeries) {
        SCOPED_TRACE(forgery.what);
        QByteArray payload = valid.chopped(4);
        for (std::size_t i = 0; i < forgery.numbers.size(); ++i)
            qToBigEndian(forgery.numbers[i], payload.data() + firstGlyph + forgery.at + 4 * int(i));
        QByteArray forged = payload + QByteArray(4, '\0');
        qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(payload.constData()),
                                   uInt(payload.size()))),
                     forged.data() + payload.size());
        EXPECT_FALSE(platform::gdi::ReadStrikeFile(forged, source));
    }
    // Another source's file, whole and right, is not this one's.
    EXPECT_FALSE(platform::gdi::ReadStrikeFile(valid, {font_, 1, 3, 13}));
    EXPECT_FALSE(platform::gdi::ReadStrikeFile(valid, {font_, 1, 2, 16}));
}

TEST_F(StrikeCacheTest, ACacheThatCannotBeWrittenCostsOnlyTheSaving) {
    const std::filesystem::path cacheHome = testing_support::TestHome() / ".cache";
    std::optional<StrikeGlyphs> loaded;
    {
        const testing_support::ReadOnlyFolder readOnly(cacheHome);
        loaded = LoadStrike(font_, 13);
    }
    ASSERT_TRUE(loaded);
    ExpectSameStrike(*loaded, *platform::gdi::RenderStrike(installed_, 13));
    EXPECT_FALSE(QFile::exists(StrikeCacheFile(font_, 13)));
}

TEST_F(StrikeCacheTest, AMissingFontFileHasNoStrikes) {
    EXPECT_FALSE(LoadStrike(font_ + QStringLiteral(".gone"), 13));
    EXPECT_FALSE(LoadStrike(QString(), 13));
    EXPECT_FALSE(LoadStrike(font_, 14)) << "the face has no strike of 14 pixels";
}

}  // namespace
