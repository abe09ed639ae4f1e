// platform/qt/qt_xcb_atom.cpp: interning an atom, waiting for the display's answer.
#include "platform/qt/qt_xcb_atom.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

xcb_atom_t XcbAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace platform
