#pragma once
// Records the MCI requests that pass mciSendCommandA, as readable lines such as
// "STATUS WAIT|ITEM POSITION track=3" or "RESUME -> error 302", so that tests
// can compare whole exchanges with a table.

#include <string>
#include <vector>

#include "platform/mci/MciObserver.h"

namespace testing_support {

// One request as a line: message, flags, the parameters that matter, and the
// error code when it failed. Positions print as track:mm:ss:ff (TMSF).
std::string DescribeMciRequest(const platform::MciRequest& request);

class MciExchangeRecorder {
public:
    MciExchangeRecorder();
    ~MciExchangeRecorder();
    MciExchangeRecorder(const MciExchangeRecorder&) = delete;
    MciExchangeRecorder& operator=(const MciExchangeRecorder&) = delete;

    std::vector<std::string> lines;
    std::vector<MCIDEVICEID> devices;  // the device each request went to
    std::vector<MCIERROR> results;
};

}  // namespace testing_support
