#include "cdplayer/CdioSectorSource.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <cstdio>

namespace cdplayer {
namespace {

// Four times the playing speed reads ahead comfortably and keeps the drive quiet.
constexpr int kQuietSpeed = 4;

void QuietLogHandler(cdio_log_level_t level, const char* message) {
    if (level >= CDIO_LOG_ERROR) std::fprintf(stderr, "spindo-cdplayer: libcdio: %s\n", message);
}

class CdioSectorSource : public SectorSource {
public:
    explicit CdioSectorSource(CdIo_t* cdio) : cdio_(cdio) {
        cdio_set_speed(cdio_, kQuietSpeed);  // images and some drives refuse; that is fine
        leadOut_ = cdio_get_track_lsn(cdio_, CDIO_CDROM_LEADOUT_TRACK);
        const track_t first = cdio_get_first_track_num(cdio_);
        const track_t count = cdio_get_num_tracks(cdio_);
        if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK) return;
        for (int track = first; track < first + count; ++track) {
            if (cdio_get_track_lsn(cdio_, static_cast<track_t>(track)) < leadOut_) continue;
            // An image cut short: libcdio ends the disc where the file ends.
            firstMissingTrack_ = track;
            break;
        }
    }
    ~CdioSectorSource() override { cdio_destroy(cdio_); }

    bool Read(int lsn, int count, std::uint8_t* out) override {
        return cdio_read_audio_sectors(cdio_, out, lsn, static_cast<uint32_t>(count)) ==
               DRIVER_OP_SUCCESS;
    }

    int LeadOut() const override { return leadOut_; }

    std::string MissingAfter(int frame) const override {
        if (firstMissingTrack_ == 0 || frame < leadOut_) return {};
        return "The disc image ends at " + DiscTime(leadOut_) + ", before track " +
               std::to_string(firstMissingTrack_) + ": the rest of the disc cannot be read";
    }

private:
    CdIo_t* cdio_;
    int leadOut_ = 0;
    int firstMissingTrack_ = 0;
};

}  // namespace

std::string DiscTime(int frame) {
    // As the disc's own time codes count: the program area starts at 00:02:00.
    frame += 2 * kFramesPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", frame / (60 * kFramesPerSecond),
                  frame / kFramesPerSecond % 60, frame % kFramesPerSecond);
    return text;
}

std::unique_ptr<SectorSource> OpenCdioSource(const std::string& source) {
    cdio_log_set_handler(QuietLogHandler);
    CdIo_t* cdio = cdio_open(source.c_str(), DRIVER_UNKNOWN);
    if (!cdio) throw SourceError("The CD drive or disc image \"" + source + "\" cannot be opened");
    return std::make_unique<CdioSectorSource>(cdio);
}

}  // namespace cdplayer
