#pragma once
// The component library's error objects: an exception that carries a message.

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Raised by the registry accessor: "Invalid data type for '%s'" and its kin.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// Raised by the media player when its device does not open.
class EMCIDeviceError : public Exception {
public:
    using Exception::Exception;
};
