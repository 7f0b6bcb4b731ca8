#include "cdplayer/CdioSectorSource.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cdplayer/link/SourceFile.h"

namespace cdplayer {
namespace {

// Four times the playing speed reads ahead comfortably and keeps the drive quiet.
constexpr int kQuietSpeed = 4;

void QuietLogHandler(cdio_log_level_t level, const char* message) {
    if (level >= CDIO_LOG_ERROR) std::fprintf(stderr, "spindo-cdplayer: libcdio: %s\n", message);
}

class CdioSectorSource : public SectorSource {
public:
    explicit CdioSectorSource(CdIo_t* cdio)
        : cdio_(cdio), leadOut_(cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK)) {
        cdio_set_speed(cdio_, kQuietSpeed);  // images and some drives refuse; that is fine
    }
    ~CdioSectorSource() override { cdio_destroy(cdio_); }

    bool Read(int lsn, int count, std::uint8_t* out) override {
        return cdio_read_audio_sectors(cdio_, out, lsn, static_cast<uint32_t>(count)) ==
               DRIVER_OP_SUCCESS;
    }

    int LeadOut() const override { return leadOut_; }

private:
    CdIo_t* cdio_;
    const int leadOut_;
};

}  // namespace

std::unique_ptr<SectorSource> OpenCdioSource(const std::string& source) {
    cdio_log_set_handler(QuietLogHandler);
    try {
        CheckDriveSource(source);
    } catch (const SourceFileError& error) {
        throw SourceError(error.what());
    }
    // libcdio opens the files that an image names (a .toc names them as cdrdao
    // wrote them, relative to its own folder) from the working folder.
    std::error_code error;
    if (std::filesystem::is_regular_file(source, error)) {
        const std::filesystem::path folder = std::filesystem::path(source).parent_path();
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            throw SourceError("The folder of the disc image " + platform::QuotedName(source) +
                              " cannot be used: " + std::strerror(errno));
    }
    CdIo_t* cdio = cdio_open(source.c_str(), DRIVER_UNKNOWN);
    if (!cdio)
        throw SourceError("The CD drive or disc image " + platform::QuotedName(source) +
                          " cannot be opened");
    return std::make_unique<CdioSectorSource>(cdio);
}

}  // namespace cdplayer
