#pragma once
// A cue sheet that names its own files (one per track, one for the album,
// WAVE, FLAC or raw BINARY sectors) read as a disc: its files' samples follow
// one another without a gap, with the silence of PREGAP and POSTGAP put in
// where the sheet asks, and its tracks start where a CD's table would put
// them (INDEX 01; a pregap from INDEX 00 on belongs to the track before).
// The sheet is parsed by libcue; the sound files are opened by libsndfile.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace cdplayer {

constexpr int kSamplesPerFrame = 588;  // stereo samples in one CD frame

// A sheet that cannot be played as it is: unparsable, or a file that is
// missing or of a kind that cannot be read. The text names the file and why.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SheetTrack {
    int number = 0;
    int start = 0;      // the frame of its INDEX 01
    bool audio = true;  // false for a data track
    int dataStart = 0;  // a data track: where its data begins (its pregap included)
    // Its CD-Text, as the sheet's TITLE and PERFORMER lines write it.
    std::string title;
    std::string performer;
};

// A stretch of the disc's sample stream and where its samples come from.
struct SheetPiece {
    enum class Kind { Sound, Raw, Silence };
    Kind kind = Kind::Silence;
    long long discSample = 0;  // where it begins on the disc
    long long samples = 0;
    std::filesystem::path file;  // Sound and Raw
    long long fileSample = 0;    // Sound: the first sample in the file
    long long fileByte = 0;      // Raw: the byte of the first sample in the file
    bool bigEndian = false;      // Raw: MOTOROLA files
};

struct SheetDisc {
    std::vector<SheetTrack> tracks;  // in the sheet's order
    int leadOut = 0;                 // the frame just after the last sample
    std::vector<SheetPiece> pieces;  // in disc order, covering every sample
    // Why the sheet's table cannot be a disc's (an index missing or past its
    // file's end); empty when it can.
    std::string tableProblem;
    // The album's CD-Text, as the sheet writes it.
    std::string title;
    std::string performer;
};

// Reads the sheet and measures its files; throws SheetError.
SheetDisc ReadCueSheet(const std::filesystem::path& sheet);

}  // namespace cdplayer
