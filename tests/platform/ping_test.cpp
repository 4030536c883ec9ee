// The ping: a connection attempt to a loopback listener the test opens, answered, refused or left unanswered
// until its time-out, and addresses that are no address.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "platform/ping.h"

namespace {

// A listening socket on 127.0.0.1 with an ephemeral port and the given backlog; closed with the object.
struct listener {
    int fd = -1;
    int port = 0;
    explicit listener(int backlog = 8) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), size) != 0 || ::listen(fd, backlog) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            throw std::runtime_error("cannot open a loopback listener");
        port = ntohs(a.sin_port);
    }
    ~listener() { close(); }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

void await(platform::ping& p, double now) {
    for (int i = 0; i < 100 && !p.done(); ++i) {
        p.wait(50);
        p.poll(now);
    }
}

TEST(Ping, AListenerAnswersAClosedPortDoesNot) {
    listener l;
    platform::ping open("127.0.0.1", l.port, 6.0, 10.0);
    await(open, 10.25);
    EXPECT_TRUE(open.done());
    EXPECT_TRUE(open.answered());
    EXPECT_EQ(open.address(), "127.0.0.1:" + std::to_string(l.port));

    const int port = l.port;
    l.close();
    platform::ping refused("127.0.0.1", port, 6.0, 0.0);
    await(refused, 0.0);
    EXPECT_TRUE(refused.done());
    EXPECT_FALSE(refused.answered());
    EXPECT_EQ(refused.time(), 0.0);
}

TEST(Ping, WhatIsNoAddressEndsAtOnceUnanswered) {
    for (const auto& [address, port] : std::vector<std::pair<std::string, int>>{
             {"game.example.org", 14433}, {"127.0.0.256", 14433}, {"", 14433}, {"127.0.0.1", 0}, {"127.0.0.1", 65536}}) {
        SCOPED_TRACE(address + ":" + std::to_string(port));
        platform::ping p(address, port, 6.0, 0.0);
        EXPECT_TRUE(p.done());
        EXPECT_FALSE(p.answered());
    }
    EXPECT_TRUE(platform::ping::is_ipv4("127.0.0.1"));
    EXPECT_FALSE(platform::ping::is_ipv4("localhost"));
}

// A listener whose queue is full lets connection attempts wait unanswered: they end at their time-out.
TEST(Ping, AnUnansweredPingEndsAtItsTimeOut) {
    listener l(0);
    std::vector<std::unique_ptr<platform::ping>> pings;
    platform::ping* waiting = nullptr;
    for (int i = 0; i < 16 && !waiting; ++i) {
        pings.push_back(std::make_unique<platform::ping>("127.0.0.1", l.port, 6.0, 0.0));
        pings.back()->wait(20);
        pings.back()->poll(0.0);
        if (!pings.back()->done()) waiting = pings.back().get();
    }
    ASSERT_NE(waiting, nullptr) << "the listener's queue never filled";
    waiting->poll(5.9);
    EXPECT_FALSE(waiting->done());
    waiting->poll(6.0);
    EXPECT_TRUE(waiting->done());
    EXPECT_FALSE(waiting->answered());
}

}  // namespace
