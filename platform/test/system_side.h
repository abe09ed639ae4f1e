// platform/test/system_side.h: what the headless host takes from the system it runs on: the
// desktop's text (Qt's on Linux, GDI's on Windows, as the real host there draws it), and a wait
// for the real sockets, which POSIX gives by their descriptors and Windows by one event.
#pragma once

#include <chrono>
#include <vector>

#include "platform/sockets.h"
#include "platform/text_service.h"

namespace platform {

TextService& DesktopText();

// Returns when one of the watched sockets may be ready, or when the time has passed.
void WaitForSocketActivity(const std::vector<SocketWatch>& watches,
                           std::chrono::milliseconds patience);

}  // namespace platform
