/*
 * Presents a cue sheet's samples as disc sectors, and chooses by the source's name between the
 * sheet reader and libcdio.
 */
#include "cdplayer/SheetSectorSource.h"

#include "cdplayer/link/CueSheetName.h"
#include "cdplayer/sheet/SheetSamples.h"

namespace cdplayer {
namespace {

class SheetSectorSource : public SectorSource {
public:
    explicit SheetSectorSource(SheetDisc disc) : samples_(std::move(disc)) {}

    bool Read(int lsn, int count, std::uint8_t* out) override {
        // Widened before multiplying, so the product is not computed in int.
        return samples_.Read(static_cast<long long>(lsn) * kSamplesPerFrame,
                             static_cast<long long>(count) * kSamplesPerFrame, out);
    }

    int LeadOut() const override { return samples_.Disc().leadOut; }

private:
    SheetSamples samples_;
};

}  // namespace

std::unique_ptr<SectorSource> OpenSheetSource(const std::string& sheet) {
    try {
        return std::make_unique<SheetSectorSource>(ReadCueSheet(sheet));
    } catch (const SheetError& error) {
        throw SourceError(error.what());
    }
}

std::unique_ptr<SectorSource> OpenSectorSource(const std::string& source) {
    // For a BIN image with a sheet beside it, this is the sheet's path, not the image's.
    const std::filesystem::path sheet = SheetOfSource(source);
    return sheet.empty() ? OpenCdioSource(source) : OpenSheetSource(sheet.string());
}

}  // namespace cdplayer
