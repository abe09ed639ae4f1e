// platform/test/system_side_win32.cpp: the headless host's text and socket wait on Windows, where
// every socket sets one event (asking SocketsToWatch sets it at once for one ready already).
#include "platform/test/system_side.h"
#include "platform/win32/win32_text.h"

// clang-format off
// The system's header comes after ours: it would turn the names ours share with it into macros.
#include <windows.h>
// clang-format on

namespace platform {

TextService& DesktopText() {
    static GdiText text;
    return text;
}

void WaitForSocketActivity(const std::vector<SocketWatch>&, std::chrono::milliseconds patience) {
    WaitForSingleObject(static_cast<HANDLE>(SocketsEvent()), static_cast<DWORD>(patience.count()));
}

}  // namespace platform
