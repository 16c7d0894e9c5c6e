// A window size as a test parameter, printed as "540x960" in test names and failures.
#pragma once

#include <ostream>

namespace pelmora::test {

struct WindowSize {
    int width;
    int height;
};

inline void PrintTo(const WindowSize& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

}  // namespace pelmora::test
