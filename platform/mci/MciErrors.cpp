/*
 * Gives the texts of MCI error codes from two sources: a fixed table for the standard codes and a
 * list that grows as texts are registered through ErrorCodeWithText. A registered code is
 * MCIERR_CUSTOM_DRIVER_BASE plus the text's index, so entries must never be removed or reordered,
 * or codes already handed out would change their meaning. mciGetErrorStringA looks in both sources
 * through TextOf, and a mutex guards the list.
 */
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/mci/MciErrorText.h"

namespace {

constexpr const char* kUnknownErrorCode = "Unknown error code";
// Bounds the list and the linear search through it. The codes run from 512 to 1535.
constexpr size_t kMaxDriverTexts = 1024;

const std::map<MCIERROR, const char*>& StandardTexts() {
    // Built on first use and constant afterwards, so it is read without the mutex.
    static const std::map<MCIERROR, const char*> texts{
        {MCIERR_INVALID_DEVICE_ID, "The device ID does not name an open device"},
        {MCIERR_UNRECOGNIZED_COMMAND, "The device does not know this command"},
        {MCIERR_HARDWARE, "The CD drive reported a problem"},
        {MCIERR_INVALID_DEVICE_NAME, "There is no device of the requested type"},
        {MCIERR_DEVICE_OPEN, "The CD drive is in use by another program that holds it alone"},
        {MCIERR_MISSING_PARAMETER, "The command lacks a parameter that it needs"},
        {MCIERR_UNSUPPORTED_FUNCTION, "The device cannot do this"},
        {MCIERR_DEVICE_NOT_READY,
         "The CD drive is not ready: there is no disc, or its door is open"},
        {MCIERR_OUTOFRANGE, "The position lies outside the disc"},
        {MCIERR_FLAGS_NOT_COMPATIBLE, "The command's flags cannot be used together"},
        {MCIERR_DEVICE_TYPE_REQUIRED, "The open request names no device type"},
        {MCIERR_MUST_USE_SHAREABLE, "The CD drive is already in use; it can only be opened shared"},
        {MCIERR_BAD_TIME_FORMAT, "The device does not know this time format"},
        {MCIERR_NULL_PARAMETER_BLOCK, "The command came without its parameters"},
        {MCIERR_PARAM_OVERFLOW, "The answer does not fit the space given for it"},
        {MCIERR_NONAPPLICABLE_FUNCTION, "The command does not fit what the CD drive is doing now"},
        {MCIERR_DEVICE_NOT_INSTALLED, "There is no CD drive"},
    };
    return texts;
}

std::mutex driverTextsMutex;
std::vector<std::string> driverTexts;

// The text of a code, or empty when the code has none.
std::string TextOf(MCIERROR code) {
    const auto& standard = StandardTexts();
    if (const auto found = standard.find(code); found != standard.end()) return found->second;
    // The lock lasts until the text is copied out, since a push_back on another thread may move
    // the strings.
    std::lock_guard lock(driverTextsMutex);
    if (code >= MCIERR_CUSTOM_DRIVER_BASE && code - MCIERR_CUSTOM_DRIVER_BASE < driverTexts.size())
        return driverTexts[code - MCIERR_CUSTOM_DRIVER_BASE];
    return {};
}

}  // namespace

namespace platform {

MCIERROR ErrorCodeWithText(const std::string& text, MCIERROR fallback) {
    std::lock_guard lock(driverTextsMutex);
    // The search comes before the limit check, so a text already known keeps its code even when
    // the list is full.
    const auto found = std::find(driverTexts.begin(), driverTexts.end(), text);
    if (found != driverTexts.end())
        return MCIERR_CUSTOM_DRIVER_BASE + static_cast<MCIERROR>(found - driverTexts.begin());
    if (driverTexts.size() >= kMaxDriverTexts) return fallback;
    driverTexts.push_back(text);
    return MCIERR_CUSTOM_DRIVER_BASE + static_cast<MCIERROR>(driverTexts.size() - 1);
}

}  // namespace platform

BOOL mciGetErrorStringA(MCIERROR mcierr, LPSTR pszText, UINT cchText) {
    if (!pszText || cchText == 0) return 0;
    std::string text = TextOf(mcierr);
    // An empty text counts as unknown, even if it was registered.
    const bool known = !text.empty();
    if (!known) text = kUnknownErrorCode;
    // One byte is kept for the zero: a buffer of 5 receives "Unkn". The check for a zero size
    // above keeps the subtraction from wrapping.
    const size_t length = std::min<size_t>(text.size(), cchText - 1);
    std::memcpy(pszText, text.data(), length);
    pszText[length] = '\0';
    return known ? 1 : 0;
}
