#pragma once
// The TCP connection an ODBC driver makes, told apart from the process's other sockets, so that
// a server gone silent can be cut off. A driver whose statement timed out asks the server to
// cancel it and then waits for the server to agree, as long again; a hung server never does.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class DriverSocket
{
public:
    // Notes the process's TCP connections to port before a login; none is ever found for port 0
    // (a driver that reaches no server over TCP).
    explicit DriverSocket(int port);
    ~DriverSocket();
    DriverSocket(const DriverSocket &) = delete;
    DriverSocket &operator=(const DriverSocket &) = delete;

    // After the login: the one TCP connection to port made since is the driver's. None when there
    // is no telling (another thread connected there meanwhile): the driver's own deadlines hold.
    void settle();
    bool found() const { return fd_ >= 0; }

    // While one lives, the connection is shut down once the server has sent nothing for
    // silence: the driver's wait ends at once, as on a broken connection.
    class Watch
    {
    public:
        Watch(const DriverSocket &socket, std::chrono::milliseconds silence);
        ~Watch();
        Watch(const Watch &) = delete;
        Watch &operator=(const Watch &) = delete;
        // Ends the watch: true when the connection was shut down, whatever the driver said.
        bool stop();

    private:
        void watch(int fd, std::chrono::milliseconds silence);

        std::mutex mutex_;
        std::condition_variable wake_;
        bool done_ = false;
        bool cut_ = false;
        std::thread thread_;
    };

private:
    int port_;
    std::vector<ino_t> before_;
    int fd_ = -1; // our own duplicate: the socket cannot close and come back as another one under it
};
