// platform/test/system_side_posix.cpp: the headless host's text and socket wait on Linux.
#include <poll.h>

#include "platform/qt/qt_text.h"
#include "platform/test/system_side.h"

namespace platform {

TextService& DesktopText() {
    // Made on the first call and kept for the run, so every caller draws with the one Qt text
    // service.
    static QtText text;
    return text;
}

void WaitForSocketActivity(const std::vector<SocketWatch>& watches,
                           std::chrono::milliseconds patience) {
    std::vector<pollfd> polled;
    for (const SocketWatch& w : watches) {
        polled.push_back(
            pollfd{.fd = w.descriptor,
                   .events = static_cast<short>((w.read ? POLLIN : 0) | (w.write ? POLLOUT : 0)),
                   .revents = 0});
    }
    // The result goes unread: whether poll saw readiness, timed out or failed, the caller learns
    // what happened by calling ServiceSockets next.
    poll(polled.data(), polled.size(), static_cast<int>(patience.count()));
}

}  // namespace platform
