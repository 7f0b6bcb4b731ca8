/*
 * Turns MCI requests into lines of text and collects them while a recorder lives. The recorder's
 * observer passes each request to DescribeMciRequest, which joins the message name, the flag
 * names, the parameters and any error code. The tables supply the names, and a number that they
 * lack is printed in hexadecimal, so it still shows up in a comparison.
 */
#include "support/MciExchangeRecorder.h"

#include <cstdio>
#include <map>
#include <utility>

namespace testing_support {
namespace {

using Names = std::vector<std::pair<DWORD, const char*>>;

const std::map<UINT, const char*> kMessages{
    {MCI_OPEN, "OPEN"},     {MCI_CLOSE, "CLOSE"},
    {MCI_PLAY, "PLAY"},     {MCI_SEEK, "SEEK"},
    {MCI_STOP, "STOP"},     {MCI_PAUSE, "PAUSE"},
    {MCI_SET, "SET"},       {MCI_GETDEVCAPS, "GETDEVCAPS"},
    {MCI_STATUS, "STATUS"}, {MCI_WHERE, "WHERE"},
    {MCI_RESUME, "RESUME"},
};

const Names kCommonFlags{{MCI_NOTIFY, "NOTIFY"},
                         {MCI_WAIT, "WAIT"},
                         {MCI_FROM, "FROM"},
                         {MCI_TO, "TO"},
                         {MCI_TRACK, "TRACK"}};

// Kept per message because MCI reuses the same bits: MCI_OPEN_SHAREABLE, MCI_SEEK_TO_START,
// MCI_STATUS_ITEM and MCI_SET_DOOR_OPEN are all 0x100, so a bit has a name only together with its
// message.
const std::map<UINT, Names> kMessageFlags{
    {MCI_OPEN,
     {{MCI_OPEN_SHAREABLE, "SHAREABLE"}, {MCI_OPEN_ELEMENT, "ELEMENT"}, {MCI_OPEN_TYPE, "TYPE"}}},
    {MCI_SEEK, {{MCI_SEEK_TO_START, "TO_START"}, {MCI_SEEK_TO_END, "TO_END"}}},
    {MCI_STATUS, {{MCI_STATUS_ITEM, "ITEM"}, {MCI_STATUS_START, "START"}}},
    {MCI_SET,
     {{MCI_SET_DOOR_OPEN, "DOOR_OPEN"},
      {MCI_SET_DOOR_CLOSED, "DOOR_CLOSED"},
      {MCI_SET_TIME_FORMAT, "TIME_FORMAT"}}},
    {MCI_GETDEVCAPS, {{MCI_GETDEVCAPS_ITEM, "ITEM"}}},
    {MCI_WHERE, {{MCI_DGV_WHERE_SOURCE, "SOURCE"}}},
};

const Names kStatusItems{{MCI_STATUS_LENGTH, "LENGTH"},
                         {MCI_STATUS_POSITION, "POSITION"},
                         {MCI_STATUS_NUMBER_OF_TRACKS, "NUMBER_OF_TRACKS"},
                         {MCI_STATUS_MODE, "MODE"},
                         {MCI_STATUS_MEDIA_PRESENT, "MEDIA_PRESENT"},
                         {MCI_STATUS_TIME_FORMAT, "TIME_FORMAT"},
                         {MCI_STATUS_READY, "READY"},
                         {MCI_STATUS_CURRENT_TRACK, "CURRENT_TRACK"}};

const Names kCapsItems{
    {MCI_GETDEVCAPS_CAN_RECORD, "CAN_RECORD"}, {MCI_GETDEVCAPS_HAS_AUDIO, "HAS_AUDIO"},
    {MCI_GETDEVCAPS_HAS_VIDEO, "HAS_VIDEO"},   {MCI_GETDEVCAPS_DEVICE_TYPE, "DEVICE_TYPE"},
    {MCI_GETDEVCAPS_CAN_EJECT, "CAN_EJECT"},   {MCI_GETDEVCAPS_CAN_PLAY, "CAN_PLAY"}};

const Names kTimeFormats{
    {MCI_FORMAT_MILLISECONDS, "MILLISECONDS"}, {MCI_FORMAT_MSF, "MSF"}, {MCI_FORMAT_TMSF, "TMSF"}};

std::string Hex(DWORD_PTR value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
    return text;
}

std::string NameIn(const Names& names, DWORD value) {
    for (const auto& [known, name] : names)
        if (known == value) return name;
    return Hex(value);
}

// Reads the value as packed TMSF, with the track in the lowest byte, whatever time format the
// device uses: 0x04030201 prints as 1:02:03:04.
std::string Tmsf(DWORD value) {
    char text[32];
    std::snprintf(text, sizeof text, "%u:%02u:%02u:%02u", MCI_TMSF_TRACK(value),
                  MCI_TMSF_MINUTE(value), MCI_TMSF_SECOND(value), MCI_TMSF_FRAME(value));
    return text;
}

// Names come out in table order, common flags first, not in the order of the bits. A STATUS
// request with MCI_WAIT, MCI_TRACK and MCI_STATUS_ITEM gives WAIT|TRACK|ITEM.
std::string FlagNames(UINT message, DWORD_PTR flags) {
    Names names = kCommonFlags;
    if (const auto found = kMessageFlags.find(message); found != kMessageFlags.end())
        names.insert(names.end(), found->second.begin(), found->second.end());
    std::string text;
    for (const auto& [bit, name] : names) {
        if (!(flags & bit)) continue;
        text += (text.empty() ? "" : "|") + std::string(name);
        // Clearing each named bit leaves only the unknown ones, which the hexadecimal rest after
        // the loop reports together.
        flags &= ~static_cast<DWORD_PTR>(bit);
    }
    if (flags) text += (text.empty() ? "" : "|") + Hex(flags);
    return text;
}

// Nothing checks the cast: Parms must be the structure that belongs to the request's message, and
// param must not be null.
template <typename Parms>
const Parms& ParmsOf(const platform::MciRequest& request) {
    return *reinterpret_cast<const Parms*>(request.param);
}

// Each piece starts with a space, so the result can be appended to the line as it is. A message
// without a case adds nothing.
std::string Parameters(const platform::MciRequest& request) {
    const DWORD_PTR flags = request.flags;
    std::string text;
    switch (request.message) {
        case MCI_OPEN: {
            const auto& open = ParmsOf<MCI_OPEN_PARMSA>(request);
            // These two are chosen by pointer rather than by flag, since a std::string must not be
            // built from a null pointer.
            if (open.lpstrDeviceType) text += " type=" + std::string(open.lpstrDeviceType);
            if (open.lpstrElementName) text += " element=" + std::string(open.lpstrElementName);
            break;
        }
        case MCI_STATUS: {
            const auto& status = ParmsOf<MCI_STATUS_PARMS>(request);
            text += " " + NameIn(kStatusItems, status.dwItem);
            // The track is printed only when its flag is set, because MCI ignores the field
            // otherwise; the times of PLAY and SEEK follow the same rule.
            if (flags & MCI_TRACK) text += " track=" + std::to_string(status.dwTrack);
            break;
        }
        case MCI_GETDEVCAPS:
            text += " " + NameIn(kCapsItems, ParmsOf<MCI_GETDEVCAPS_PARMS>(request).dwItem);
            break;
        case MCI_SET:
            if (flags & MCI_SET_TIME_FORMAT)
                text +=
                    " format=" + NameIn(kTimeFormats, ParmsOf<MCI_SET_PARMS>(request).dwTimeFormat);
            break;
        case MCI_PLAY:
            if (flags & MCI_FROM) text += " from=" + Tmsf(ParmsOf<MCI_PLAY_PARMS>(request).dwFrom);
            if (flags & MCI_TO) text += " to=" + Tmsf(ParmsOf<MCI_PLAY_PARMS>(request).dwTo);
            break;
        case MCI_SEEK:
            if (flags & MCI_TO) text += " to=" + Tmsf(ParmsOf<MCI_SEEK_PARMS>(request).dwTo);
            break;
        default:
            break;
    }
    return text;
}

}  // namespace

// A successful position query for track 3 becomes "STATUS WAIT|TRACK|ITEM POSITION track=3"; a
// failed one gets " -> error " and the decimal code at its end.
std::string DescribeMciRequest(const platform::MciRequest& request) {
    const auto message = kMessages.find(request.message);
    std::string line = message != kMessages.end() ? message->second : Hex(request.message);
    const std::string flags = FlagNames(request.message, request.flags);
    if (!flags.empty()) line += " " + flags;
    // Parameters reads through the pointer, so a request sent without a block must skip it.
    if (request.param) line += Parameters(request);
    if (request.result != 0) line += " -> error " + std::to_string(request.result);
    return line;
}

MciExchangeRecorder::MciExchangeRecorder() {
    // The observer holds this object's address, so the recorder must stay in place until its
    // destructor clears the observer. The three vectors grow together: the same index in each
    // belongs to the same request.
    platform::SetMciRequestObserver([this](const platform::MciRequest& request) {
        lines.push_back(DescribeMciRequest(request));
        devices.push_back(request.device);
        results.push_back(request.result);
    });
}

MciExchangeRecorder::~MciExchangeRecorder() { platform::SetMciRequestObserver({}); }

}  // namespace testing_support
