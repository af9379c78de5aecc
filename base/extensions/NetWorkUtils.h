#pragma once
// The device's own IP address, as peers on the local network would reach it.
#include <optional>
#include <string>

enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

class NetWorkUtils {
public:
    /// The text of the last unicast address of that family over all interfaces ("" when there is none);
    /// nothing for IPv6 on a system without IPv6.
    static std::optional<std::string> GetIP(ADDRESSFAM family);
};
