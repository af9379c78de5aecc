/*
 * Walks the system's interface list and keeps the last address that has the wanted family and
 * passes the unicast filter. An empty string stands for both a failed listing and no match, while
 * an empty optional is kept for missing IPv6, so callers have to tell the two apart.
 */
#include "base/extensions/NetWorkUtils.h"

#include "platform/log/Log.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool SystemHasIpv6() {
    // Creating a datagram socket sends nothing; it only shows whether the system accepts the IPv6
    // family.
    int probe = ::socket(AF_INET6, SOCK_DGRAM, 0);
    if (probe < 0) return false;
    ::close(probe);
    return true;
}

bool IsUnicast(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        in_addr_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return !IN_MULTICAST(ip) && ip != INADDR_BROADCAST && ip != INADDR_ANY;
    }
    // Every family but AF_INET is read as IPv6 here, so the caller must filter by family first.
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    return !IN6_IS_ADDR_MULTICAST(&ip) && !IN6_IS_ADDR_UNSPECIFIED(&ip);
}

}  // namespace

std::optional<std::string> NetWorkUtils::GetIP(ADDRESSFAM family) {
    if (family == ADDRESSFAM::IPv6 && !SystemHasIpv6()) return std::nullopt;
    const int wanted = family == ADDRESSFAM::IPv6 ? AF_INET6 : AF_INET;
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        platform::Log::Error("Cannot list the network interfaces");
        return std::string();
    }
    std::string last;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // The order matters: an entry can lack an address, and IsUnicast may only see the two IP
        // families.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != wanted || !IsUnicast(entry->ifa_addr)) continue;
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw =
            wanted == AF_INET
                ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr)
                : static_cast<const void*>(
                      &reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr)->sin6_addr);
        if (::inet_ntop(wanted, raw, text, sizeof text)) last = text;
    }
    ::freeifaddrs(interfaces);
    return last;
}
