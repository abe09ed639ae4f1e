// tests/network/address_test.cpp: what a player or a script may type to join a friend.
#include "network/address.h"

#include <gtest/gtest.h>

namespace {

using network::Address;
using network::ReadAddress;

TEST(Address, HostsAndPortsAsTyped) {
    struct Case {
        const char* typed;
        std::optional<Address> read;
    };
    const Case cases[] = {
        {"192.0.2.7", Address{"192.0.2.7", 58432}},
        {" 192.0.2.7:6000 ", Address{"192.0.2.7", 6000}},
        {"::1", Address{"::1", 58432}},
        {"[::1]:6000", Address{"::1", 6000}},
        {"[2001:db8::7]", Address{"2001:db8::7", 58432}},
        {"harbour.local:65535", Address{"harbour.local", 65535}},
        {"", std::nullopt},
        {":6000", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:12ab", std::nullopt},
        {"[::1", std::nullopt},
        {"[::1]6000", std::nullopt},
        {"--seed", std::nullopt},
        {"host/../etc", std::nullopt},
    };
    for (const Case& c : cases) {
        // 58432 is used when no port is typed. Surrounding spaces are trimmed. A port of 0, above
        // 65535 or holding non-digits is refused, and so is a missing host. An IPv6 host followed
        // by a port needs brackets closed directly before the colon. Text that starts with dashes
        // or contains a slash is refused.
        EXPECT_EQ(ReadAddress(c.typed, 58432), c.read) << c.typed;
    }
}

// A friend cannot type an address that names one of this machine's links.
TEST(Address, AddressesToTypeLeaveOutLinkLocalOnes) {
    const std::vector<std::string> local = {
        "192.0.2.7",   "2001:db8::7", "fe80::1%eth0", "FE80::2", "febf::3",
        "169.254.1.1", "fec0::4",     "127.0.0.1",    "::1",
    };
    // fe80 to febf and 169.254 addresses are dropped, including a zone suffix and upper case,
    // while fec0 and loopback are kept. Each kept address gets the port, with IPv6 put in
    // brackets.
    EXPECT_EQ(network::AddressesToType(local, 58432),
              (std::vector<std::string>{"192.0.2.7:58432", "[2001:db8::7]:58432", "[fec0::4]:58432",
                                        "127.0.0.1:58432", "[::1]:58432"}));
}

}  // namespace
