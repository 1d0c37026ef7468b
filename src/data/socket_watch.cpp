/*
 * Finds the TCP socket a driver opened during its login and cuts it when the server stays silent
 * too long. The constructor records the sockets already connected to the port, the login follows,
 * and settle looks for the one that is new and keeps a duplicate of its descriptor. A Watch then
 * runs a thread over that duplicate for the length of a statement, so the DriverSocket must
 * outlive it. With no socket found, a Watch starts no thread and stop returns false.
 */
#include "socket_watch.h"

#include <algorithm>
#include <cstdlib>

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The inode identifies the socket; a descriptor number alone may be reused after a close.
struct OpenSocket
{
    int fd;
    ino_t inode;
};

// The process's TCP connections to port.
std::vector<OpenSocket> tcpConnections(int port)
{
    std::vector<OpenSocket> out;
    DIR *dir = opendir("/proc/self/fd");
    if (!dir)
        return out;
    while (const dirent *entry = readdir(dir)) {
        char *end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are no numbers, and the descriptor opendir itself holds for
        // this listing.
        if (end == entry->d_name || *end != '\0' || fd == dirfd(dir))
            continue;
        struct stat st = {};
        int type = 0, domain = 0;
        socklen_t size = sizeof type;
        if (fstat(int(fd), &st) != 0 || !S_ISSOCK(st.st_mode) ||
            getsockopt(int(fd), SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM)
            continue;
        size = sizeof domain;
        if (getsockopt(int(fd), SOL_SOCKET, SO_DOMAIN, &domain, &size) != 0 ||
            (domain != AF_INET && domain != AF_INET6))
            continue;
        sockaddr_storage peer{};
        socklen_t peerSize = sizeof peer;
        // Fails for a socket without a peer, such as a listening one.
        if (getpeername(int(fd), reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0)
            continue;
        const in_port_t peerPort = peer.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6 &>(peer).sin6_port
                                                              : reinterpret_cast<sockaddr_in &>(peer).sin_port;
        if (ntohs(peerPort) == port)
            out.push_back({int(fd), st.st_ino});
    }
    closedir(dir);
    return out;
}

// How long the server has sent nothing; unknown is never.
std::chrono::milliseconds sinceLastReceived(int fd)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return std::chrono::milliseconds::max();
    return std::chrono::milliseconds(info.tcpi_last_data_recv);
}

} // namespace

DriverSocket::DriverSocket(int port) : port_(port)
{
    if (port_ > 0)
        for (const OpenSocket &s : tcpConnections(port_))
            before_.push_back(s.inode);
}

DriverSocket::~DriverSocket()
{
    // Closes our duplicate; the driver's own descriptor is left to the driver.
    if (fd_ >= 0)
        ::close(fd_);
}

void DriverSocket::settle()
{
    if (port_ <= 0)
        return;
    std::vector<OpenSocket> made;
    for (const OpenSocket &s : tcpConnections(port_))
        if (std::find(before_.begin(), before_.end(), s.inode) == before_.end())
            made.push_back(s);
    // None or several new sockets leave fd_ at -1, and found() stays false.
    if (made.size() != 1)
        return;
    const int fd = ::dup(made.front().fd);
    struct stat st = {};
    // Closed and reopened as another socket between the look and the copy: no telling.
    if (fd >= 0 && (fstat(fd, &st) != 0 || st.st_ino != made.front().inode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DriverSocket::Watch::Watch(const DriverSocket &socket, std::chrono::milliseconds silence)
{
    if (socket.found())
        thread_ = std::thread(&Watch::watch, this, socket.fd_, silence);
}

DriverSocket::Watch::~Watch()
{
    stop();
}

bool DriverSocket::Watch::stop()
{
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    // done_ was set under the mutex, so the watcher cannot miss it between its test and its wait.
    // The join comes before cut_ is read, which makes that read need no lock. A second call, as
    // from the destructor, finds nothing to join.
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
    return cut_;
}

void DriverSocket::Watch::watch(int fd, std::chrono::milliseconds silence)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::unique_lock lock(mutex_);
    while (!done_) {
        // Silence counts from the statement on: a connection may have rested before it.
        const auto quiet = std::min(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start),
                                    sinceLastReceived(fd));
        if (quiet >= silence) {
            ::shutdown(fd, SHUT_RDWR);
            cut_ = true;
            return;
        }
        wake_.wait_for(lock, silence - quiet);
    }
}
