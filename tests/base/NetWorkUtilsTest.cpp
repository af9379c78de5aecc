/*
 * Asks for an address in each family and parses the text with inet_pton; a missing or empty IPv6
 * answer passes, since a host may have none.
 */
#include "base/extensions/NetWorkUtils.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

TEST(NetWorkUtilsTest, AddressesAreTextOfTheirFamily) {
    std::optional<std::string> v4 = NetWorkUtils::GetIP(ADDRESSFAM::IPv4);
    ASSERT_TRUE(v4) << "IPv4 always answers";
    in_addr parsed4{};
    EXPECT_EQ(inet_pton(AF_INET, v4->c_str(), &parsed4), 1) << *v4;  // at least the loopback exists

    if (std::optional<std::string> v6 = NetWorkUtils::GetIP(ADDRESSFAM::IPv6); v6 && !v6->empty()) {
        in6_addr parsed6{};
        EXPECT_EQ(inet_pton(AF_INET6, v6->c_str(), &parsed6), 1) << *v6;
    }
}
