// platform/qt/qt_xcb_atom.h: the X display's number for a property or protocol name, for the few
// requests the host makes to the display itself.
#pragma once

#include <xcb/xcb.h>

namespace platform {

// XCB_ATOM_NONE when the display did not answer.
xcb_atom_t XcbAtom(xcb_connection_t* connection, const char* name);

}  // namespace platform
