#include "platform/drives/LibcdioDrive.h"

#include <cdio/cdio.h>
// audio.h needs the types that cdio.h brings.
#include <cdio/audio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <cdio/mmc.h>
#include <cdio/mmc_hl_cmds.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>

#include "cdplayer/link/SourceFile.h"
#include "platform/drives/DeviceNodes.h"
#include "platform/drives/KnownDiscs.h"
#include "platform/drives/TrayEject.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

// libcdio's warnings about drives without a disc would flood standard error on
// every status query; only its errors are worth showing.
void QuietLogHandler(cdio_log_level_t level, const char* message) {
    if (level >= CDIO_LOG_ERROR) fprintf(stderr, "libcdio: %s\n", message);
}

void QuietenLibcdio() {
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(QuietLogHandler); });
}

void Check(driver_return_code_t result, const char* operation) {
    switch (result) {
        case DRIVER_OP_SUCCESS:
            return;
        case DRIVER_OP_UNSUPPORTED:
        case DRIVER_OP_NO_DRIVER:
            throw DriveError(DriveFault::Unsupported, std::string(operation) + " is not supported");
        default:
            throw DriveError(DriveFault::Hardware, std::string(operation) + " failed");
    }
}

bool IsImageDriver(driver_id_t driver) {
    return driver == DRIVER_BINCUE || driver == DRIVER_CDRDAO || driver == DRIVER_NRG;
}

// Whether the block device sits on USB, which carries no analog audio.
bool OnUsb(const std::string& device) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(device, error);
    if (error) return false;
    const std::filesystem::path sysfs = std::filesystem::canonical(
        std::filesystem::path("/sys/class/block") / real.filename(), error);
    return !error && sysfs.string().find("/usb") != std::string::npos;
}

std::string FieldOf(const cdtext_t* cdtext, cdtext_field_t field, int track) {
    const char* value = cdtext_get_const(cdtext, field, static_cast<track_t>(track));
    return value ? value : "";
}

// Track 0 is the album.
CdTextEntry EntryOf(const cdtext_t* cdtext, int track) {
    return {FieldOf(cdtext, CDTEXT_FIELD_TITLE, track),
            FieldOf(cdtext, CDTEXT_FIELD_PERFORMER, track)};
}

// libcdio opens the files that an image names (a .toc names them as cdrdao
// wrote them, relative to its own folder) from the working folder: an image is
// opened from its folder, and the working folder given back at once.
CdIo_t* OpenFromImageFolder(const std::string& source) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(source).parent_path();
    if (!std::filesystem::is_regular_file(source, error) || folder.empty())
        return cdio_open(source.c_str(), DRIVER_UNKNOWN);
    static std::mutex changing;
    const std::lock_guard lock(changing);
    const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (previous < 0 || chdir(folder.c_str()) != 0) {
        if (previous >= 0) close(previous);
        return cdio_open(source.c_str(), DRIVER_UNKNOWN);
    }
    CdIo_t* cdio = cdio_open(source.c_str(), DRIVER_UNKNOWN);
    if (fchdir(previous) != 0) fprintf(stderr, "Spindo: cannot return to the working folder\n");
    close(previous);
    return cdio;
}

msf_t ToMsf(int frame) {
    msf_t msf;
    cdio_lsn_to_msf(frame, &msf);
    return msf;
}

// Whether the source is a drive's block device, which libcdio's device
// driver opens, rather than an image.
bool IsBlockDevice(const std::string& source) {
    std::error_code error;
    return std::filesystem::is_block_file(source, error);
}

std::string CannotOpen(const std::string& source) {
    return "The CD drive or disc image " + QuotedName(source) + " cannot be opened";
}

class LibcdioDrive : public CdDrive {
public:
    // A drive's `cdio` may be null: the device is then opened when a request
    // first needs it, since what is known of its disc answers most looks.
    LibcdioDrive(std::string source, CdIo_t* cdio)
        : source_(std::move(source)),
          cdio_(cdio),
          image_(cdio && IsImageDriver(cdio_get_driver_id(cdio))) {}
    ~LibcdioDrive() override {
        if (cdio_) cdio_destroy(cdio_);
    }

    bool CanEject() override {
        if (image_) return false;
        const auto [read, write, misc] = Capabilities();
        return (misc & CDIO_DRIVE_CAP_ERROR) == 0 && (misc & CDIO_DRIVE_CAP_MISC_EJECT) != 0;
    }

    SoundPaths Paths() {
        if (image_) return {true, false, true};
        const auto [read, write, misc] = Capabilities();
        // A drive that does not say what it can is tried digitally.
        if (read & CDIO_DRIVE_CAP_ERROR) return {false, !OnUsb(source_), true};
        return {false, (read & CDIO_DRIVE_CAP_READ_AUDIO) != 0 && !OnUsb(source_),
                (read & CDIO_DRIVE_CAP_READ_CD_DA) != 0};
    }

    DiscToc ReadToc() override {
        return DriveDiscs().Remember<DiscToc>(source_, &KnownDisc::toc,
                                              [this] { return ReadTocFromDisc(); });
    }

    DiscToc ReadTocFromDisc() {
        const track_t first = cdio_get_first_track_num(Handle());
        const track_t count = cdio_get_num_tracks(Handle());
        if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
            throw DriveError(DriveFault::NotReady, "no readable disc");
        DiscToc toc;
        toc.firstTrack = first;
        for (int track = first; track < first + count; ++track) {
            const auto number = static_cast<track_t>(track);
            const lsn_t start = cdio_get_track_lsn(Handle(), number);
            toc.trackStarts.push_back(start);
            if (cdio_get_track_format(Handle(), number) == TRACK_FORMAT_AUDIO) continue;
            const lsn_t pregap = cdio_get_track_pregap_lsn(Handle(), number);
            toc.dataTracks[track] = pregap != CDIO_INVALID_LSN && pregap < start ? pregap : start;
        }
        toc.leadOut = cdio_get_track_lsn(Handle(), CDIO_CDROM_LEADOUT_TRACK);
        CheckTrackTable(toc);
        EndAudioSession(toc);
        return toc;
    }

    DiscText ReadCdText() override {
        return DriveDiscs().Remember<DiscText>(source_, &KnownDisc::text,
                                               [this] { return ReadCdTextFromDisc(); });
    }

    DiscText ReadCdTextFromDisc() {
        const DiscToc toc = ReadToc();
        DiscText text;
        // libcdio reads the drive's CD-Text (or an image's cue sheet) once and
        // keeps it with the handle; it gives the fields in UTF-8.
        const cdtext_t* cdtext = cdio_get_cdtext(Handle());
        if (!cdtext) return text;
        text.album = EntryOf(cdtext, 0);
        for (int track = toc.firstTrack; track <= toc.LastTrack(); ++track) {
            const CdTextEntry entry = EntryOf(cdtext, track);
            if (entry != CdTextEntry{}) text.tracks[track] = entry;
        }
        return text;
    }

    // On an enhanced CD the data track opens a session of its own: the audio
    // session's lead-out, the data session's lead-in and the track's pregap
    // lie between, unreadable, and the table counts them to the last audio
    // track. Its data begins, for a play, where the audio session ends.
    void EndAudioSession(DiscToc& toc) {
        constexpr int kSessionGap = 6750 + 4500 + 150;
        lsn_t lastSession = 0;
        if (cdio_get_last_session(Handle(), &lastSession) != DRIVER_OP_SUCCESS) return;
        for (auto& [track, dataStart] : toc.dataTracks) {
            if (track == toc.firstTrack || toc.TrackStart(track) != lastSession) continue;
            const int audioEnd = lastSession - kSessionGap;
            if (toc.IsAudio(track - 1) && audioEnd > toc.TrackStart(track - 1))
                dataStart = std::min(dataStart, audioEnd);
        }
    }

    DriveState ReadState() override {
        if (image_) throw DriveError(DriveFault::Unsupported, "a disc image has no play state");
        // The sub-channel alone answers while a disc is in: one command for a
        // look at a playing drive. Only when it fails is the door asked about.
        cdio_subchannel_t subchannel{};
        const driver_return_code_t read = cdio_audio_read_subchannel(Handle(), &subchannel);
        if (read != DRIVER_OP_SUCCESS && mmc_get_tray_status(Handle()) == 1)
            return Gone(DriveMode::Open);
        DiscToc toc;
        try {
            toc = ReadToc();
        } catch (const DriveError&) {
            return Gone(DriveMode::NotReady);
        }
        Check(read, "reading the sub-channel");
        DriveState state;
        switch (subchannel.audio_status) {
            case CDIO_MMC_READ_SUB_ST_PLAY:
                state.mode = DriveMode::Playing;
                break;
            case CDIO_MMC_READ_SUB_ST_PAUSED:
                state.mode = DriveMode::Paused;
                break;
            default:
                state.mode = DriveMode::Stopped;
        }
        // A stopped drive may report no address at all; the disc's start is then the best answer.
        const lsn_t position = cdio_msf_to_lsn(&subchannel.abs_addr);
        state.position = std::clamp<int>(position, toc.trackStarts.front(), toc.leadOut);
        return state;
    }

    void Play(int from, int to) override {
        msf_t start = ToMsf(from);
        msf_t end = ToMsf(to);
        Check(cdio_audio_play_msf(Handle(), &start, &end), "playing");
    }

    void Seek(int frame) override {
        if (image_) throw DriveError(DriveFault::Unsupported, "seeking in a disc image");
        const DriveMode mode = ReadState().mode;
        if (mode == DriveMode::Playing || mode == DriveMode::Paused)
            Check(cdio_audio_stop(Handle()), "stopping");
        // SEEK(10) leaves the head at the block, where the sub-channel reports it.
        mmc_cdb_t cdb{};
        CDIO_MMC_SET_COMMAND(cdb.field, CDIO_MMC_GPCMD_SEEK_10);
        CDIO_MMC_SET_READ_LBA(cdb.field, frame);
        Check(mmc_run_cmd(Handle(), kCommandTimeoutMs, &cdb, SCSI_MMC_DATA_NONE, 0, nullptr),
              "seeking");
    }

    void Stop() override { Check(cdio_audio_stop(Handle()), "stopping"); }

    void Pause() override {
        if (image_) throw DriveError(DriveFault::Unsupported, "pausing a disc image");
        const DriveMode mode = ReadState().mode;
        if (mode == DriveMode::Paused) return;
        if (mode != DriveMode::Playing)
            throw DriveError(DriveFault::NotApplicable, "the drive is not playing");
        Check(cdio_audio_pause(Handle()), "pausing");
    }

    void Resume() override {
        if (image_) throw DriveError(DriveFault::Unsupported, "resuming a disc image");
        const DriveMode mode = ReadState().mode;
        if (mode == DriveMode::Playing) return;
        if (mode != DriveMode::Paused)
            throw DriveError(DriveFault::NotApplicable, "the drive is not paused");
        Check(cdio_audio_resume(Handle()), "resuming");
    }

    void Eject() override {
        if (!CanEject()) throw DriveError(DriveFault::Unsupported, "the drive cannot eject");
        // Not libcdio's eject, which unlocks a door that another program locked.
        EjectTray(source_);
        DriveDiscs().Forget(source_);
        // The handle keeps the old disc's table; what follows opens afresh.
        if (cdio_) cdio_destroy(cdio_);
        cdio_ = nullptr;
    }

    void CloseDoor() override {
        if (image_) throw DriveError(DriveFault::Unsupported, "a disc image has no door");
        driver_id_t driver = DRIVER_DEVICE;
        Check(cdio_close_tray(source_.c_str(), &driver), "closing the door");
    }

private:
    static constexpr unsigned kCommandTimeoutMs = 10000;

    // libcdio's read, write and misc capability bits (MODE SENSE page 2A).
    std::array<unsigned, 3> Capabilities() {
        return DriveDiscs().Remember<std::array<unsigned, 3>>(
            source_, &KnownDisc::capabilities, [this] {
                cdio_drive_read_cap_t read;
                cdio_drive_write_cap_t write;
                cdio_drive_misc_cap_t misc;
                cdio_get_drive_cap(Handle(), &read, &write, &misc);
                return std::array<unsigned, 3>{read, write, misc};
            });
    }

    // No disc to be on: what was known of the last is forgotten.
    DriveState Gone(DriveMode mode) {
        DriveDiscs().Forget(source_);
        return {mode, 0};
    }

    // Each open of a drive waits for the kernel's lock on the device, which a
    // player's read holds, and has the kernel ask the drive about its disc.
    CdIo_t* Handle() {
        if (!cdio_) cdio_ = cdio_open(source_.c_str(), DRIVER_DEVICE);
        if (!cdio_) throw DriveError(DriveFault::Failed, CannotOpen(source_));
        return cdio_;
    }

    std::string source_;
    CdIo_t* cdio_;
    bool image_;
};

}  // namespace

std::vector<std::string> ListLibcdioDrives() {
    static DriveDiscovery discovery([] { return BlockDeviceNodes("/dev"); },
                                    [] {
                                        QuietenLibcdio();
                                        std::vector<std::string> drives;
                                        char** list = cdio_get_devices(DRIVER_DEVICE);
                                        if (!list) return drives;
                                        for (char** device = list; *device; ++device)
                                            drives.emplace_back(*device);
                                        cdio_free_device_list(list);
                                        return drives;
                                    });
    return discovery.Drives();
}

SoundPaths LibcdioSoundPaths(CdDrive& drive) {
    auto* libcdio = dynamic_cast<LibcdioDrive*>(&drive);
    return libcdio ? libcdio->Paths() : SoundPaths{};
}

std::unique_ptr<CdDrive> OpenLibcdioDrive(const std::string& source) {
    QuietenLibcdio();
    try {
        cdplayer::CheckDriveSource(source);
    } catch (const cdplayer::SourceFileError& error) {
        throw DriveError(DriveFault::Failed, error.what());
    }
    if (IsBlockDevice(source)) return std::make_unique<LibcdioDrive>(source, nullptr);
    CdIo_t* cdio = OpenFromImageFolder(source);
    if (!cdio) throw DriveError(DriveFault::Failed, CannotOpen(source));
    return std::make_unique<LibcdioDrive>(source, cdio);
}

}  // namespace platform
