/*
 * Scales an integer through a 64-bit product so that a * b cannot overflow.
 */
#include "platform/win32/MulDiv.h"

#include <cstdint>
#include <limits>

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    std::int64_t product = std::int64_t{a} * b;
    std::int64_t divisor = c;
    bool negative = (product < 0) != (divisor < 0);
    // Magnitudes fit: |a * b| <= 2^62 and |c| <= 2^31.
    std::uint64_t magnitude = product < 0 ? std::uint64_t(-product) : std::uint64_t(product);
    std::uint64_t divisorMagnitude = divisor < 0 ? std::uint64_t(-divisor) : std::uint64_t(divisor);
    // Adding half the divisor to the magnitude rounds both signs alike: for -7 * 1 / 2, (7 + 1) /
    // 2 is 4, then negated to -4.
    std::uint64_t rounded = (magnitude + divisorMagnitude / 2) / divisorMagnitude;
    std::int64_t result = negative ? -std::int64_t(rounded) : std::int64_t(rounded);
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) {
        return -1;
    }
    return int(result);
}
