/*
 * Keeps at most one lookup process running, for the disc last seen. Seen compares the disc with
 * the one before; a change drops the names, stops the running process and calls Start, which reads
 * the table of contents and hands it to the program as an argument. The program's JSON output
 * comes back through Finished, which stores the names and then calls changed_. The failedAt_ clock
 * decides when a disc still without names gets another try.
 */
#include "platform/mpris/DiscNamesLookup.h"

#include <unistd.h>

#include "platform/discnames/AudioToc.h"
#include "platform/drives/DriveFactory.h"
#include "platform/drives/DriveTable.h"
#include "platform/drives/PrivateFiles.h"

namespace platform {
namespace {

constexpr const char* kProgramName = "spindo-discnames";

// The audio session of the drive's disc; nothing when it cannot be read.
std::optional<AudioToc> ReadAudioToc(char drive) {
    try {
        const std::vector<DriveEntry> table = CurrentDriveTable();
        // Drive 0 stands for the first entry of the table.
        const std::optional<DriveEntry> entry =
            drive == 0 ? (table.empty() ? std::nullopt : std::optional(table.front()))
                       : FindDrive(table, drive);
        if (!entry) return std::nullopt;
        return AudioTocOf(OpenDrive(*entry)->ReadToc());
    } catch (const std::exception&) {
        // No table, no disc, or a drive gone meanwhile: nothing to look up.
        return std::nullopt;
    }
}

}  // namespace

DiscNamesLookup::DiscNamesLookup(std::function<void()> changed, std::function<bool()> online)
    : changed_(std::move(changed)), online_(std::move(online)) {}

DiscNamesLookup::~DiscNamesLookup() { StopRunning(); }

void DiscNamesLookup::Seen(char drive, const CdStatus& status) {
    // Drive, track count and disc length together identify a disc, so a swap between two 12-track
    // discs shows by their lengths.
    const std::optional<DiscKey> disc =
        status.HasDisc() ? std::optional(DiscKey{drive, status.trackCount, status.discLengthMs})
                         : std::nullopt;
    if (disc != disc_) {
        disc_ = disc;
        names_.reset();
        failedAt_.invalidate();
        StopRunning();
        if (disc_) Start(drive);
    } else if (disc_ && !names_ && !running_ && failedAt_.isValid() &&
               failedAt_.elapsed() >= kLookupRetryMs) {
        Start(drive);
    }
}

void DiscNamesLookup::Start(char drive) {
    // The clock starts before anything can fail, so each way of ending without names, an early
    // return included, leaves it running for the retry. Only names found or another disc
    // invalidate it.
    failedAt_.start();
    const std::optional<AudioToc> toc = ReadAudioToc(drive);
    const std::string program = PrivateFile(kProgramName, X_OK);
    if (!toc || program.empty()) return;
    QStringList arguments;
    // Asked anew at each start, so a changed setting counts from the next lookup on.
    if (!online_ || !online_()) arguments << QStringLiteral("--offline");
    arguments << QString::fromStdString(FormatAudioToc(*toc));
    running_ = new QProcess(this);
    running_->setProgram(QString::fromStdString(program));
    running_->setArguments(arguments);
    running_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcess* process = running_;
    connect(process, &QProcess::finished, this,
            [this, process](int exitCode, QProcess::ExitStatus status) {
                Finished(process, exitCode, status);
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A process that never started emits no finished signal, so it is released here; otherwise
        // running_ would stay set and block retries.
        if (error == QProcess::FailedToStart && process == running_) {
            running_ = nullptr;
            process->deleteLater();
        }
    });
    running_->start();
}

void DiscNamesLookup::Finished(QProcess* process, int exitCode, QProcess::ExitStatus status) {
    process->deleteLater();
    // A late signal from a process already replaced must not touch the current lookup.
    if (process != running_) return;
    running_ = nullptr;
    if (status != QProcess::NormalExit || exitCode != 0) return;
    names_ = DiscNamesFromJson(process->readAllStandardOutput());
    if (!names_) return;
    failedAt_.invalidate();
    // Last, because the callback reads the new names through Names().
    changed_();
}

void DiscNamesLookup::StopRunning() {
    if (!running_) return;
    QProcess* process = std::exchange(running_, nullptr);
    // Disconnected before the kill, so that the wait below cannot call back into Finished. That
    // wait holds the caller for up to a second.
    process->disconnect(this);
    process->kill();
    process->waitForFinished(1000);
    process->deleteLater();
}

}  // namespace platform
