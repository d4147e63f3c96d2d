/*
 * Accepts TCP clients on one thread and serves each on a thread of its own, passing received bytes
 * through a request framer to the shared device and sending back the reply pieces. Start opens the
 * listener and launches the accept loop, which adds a Connection per client to a list guarded by
 * the mutex. The accept and serving loops check the stop flag between short waits, so Stop can
 * join them. A serving thread marks its Connection done as its last step, and the accept loop
 * joins such threads when another client arrives.
 */
#include "tcp_listener.h"

#include "socket_util.h"

#include <ws2tcpip.h>

namespace procsim {

namespace {

// How soon a listener notices Stop.
constexpr int kSocketPollMs = 10;
constexpr int kReadChunk = 4096;

// A single send may take just part of the bytes, so it repeats from the first unsent one. Empty
// text succeeds without a send.
bool SendAll(SOCKET s, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const int n = send(s, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool TcpListener::Start(const std::string& address, std::uint16_t port, std::string* error)
{
    const std::optional<sockaddr_in> local = MakeAddress(address, port);
    if (!local) {
        *error = "not an IPv4 address: " + address;
        return false;
    }
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener_ == INVALID_SOCKET) {
        *error = LastSocketError("TCP socket");
        return false;
    }
    if (bind(listener_, reinterpret_cast<const sockaddr*>(&*local), sizeof *local) != 0 || listen(listener_, SOMAXCONN) != 0) {
        *error = LastSocketError("TCP bind/listen");
        // The error text is taken before this call, which may replace the last socket error.
        closesocket(listener_);
        listener_ = INVALID_SOCKET;
        return false;
    }
    // Cleared before the thread starts; left set by an earlier Stop, it would end the loop at
    // once.
    stopping_ = false;
    acceptThread_ = std::thread(&TcpListener::AcceptLoop, this);
    return true;
}

void TcpListener::Stop()
{
    if (listener_ == INVALID_SOCKET)
        return;
    stopping_ = true;
    // The accept thread goes first: it uses the listener socket and is the one that adds
    // connections, so afterwards the list is complete.
    if (acceptThread_.joinable())
        acceptThread_.join();
    closesocket(listener_);
    listener_ = INVALID_SOCKET;
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& c : connections)
        if (c->thread.joinable())
            c->thread.join();
}

void TcpListener::AcceptLoop()
{
    while (!stopping_) {
        if (!WaitReadable(listener_, kSocketPollMs))
            continue;
        sockaddr_in peer{};
        int length = sizeof peer;
        const SOCKET s = accept(listener_, reinterpret_cast<sockaddr*>(&peer), &length);
        if (s == INVALID_SOCKET)
            continue;
        // Must run before the lock below, because it takes the same non-recursive mutex. It also
        // frees the places of finished clients before the limit is checked.
        ReapFinished();
        std::lock_guard lock(mutex_);
        if (connections_.size() >= kMaxTcpConnections) {
            closesocket(s);
            continue;
        }
        // Each piece of a split reply must leave as its own segment.
        const BOOL noDelay = TRUE;
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
        auto connection = std::make_unique<Connection>();
        connection->socket = s;
        connection->peer = PeerText(peer);
        // The Connection lives on the heap, so this reference stays valid while its owning pointer
        // moves between lists.
        Connection& c = *connection;
        connections_.push_back(std::move(connection));
        c.thread = std::thread(&TcpListener::Serve, this, std::ref(c));
    }
}

void TcpListener::ReapFinished()
{
    std::list<std::unique_ptr<Connection>> finished;
    {
        std::lock_guard lock(mutex_);
        for (auto it = connections_.begin(); it != connections_.end();) {
            if ((*it)->done) {
                finished.push_back(std::move(*it));
                it = connections_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& c : finished)
        c->thread.join();
}

void TcpListener::Serve(Connection& connection)
{
    const SOCKET s = connection.socket;
    bool open = SendAll(s, device_.Greeting());
    // Kept for the whole connection, so a request split over several reads is still put together.
    RequestFramer framer;
    char chunk[kReadChunk];
    while (open && !stopping_) {
        if (!WaitReadable(s, kSocketPollMs))
            continue;
        const int n = recv(s, chunk, sizeof chunk, 0);
        // Zero means the peer closed its side, a negative value an error; both end the connection.
        if (n <= 0)
            break;
        for (const ReceivedFrame& frame : framer.Feed(std::string_view(chunk, static_cast<std::size_t>(n)))) {
            const Delivery delivery = device_.Receive(Transport::Tcp, frame, connection.peer);
            for (std::size_t i = 0; open && i < delivery.pieces.size(); ++i) {
                if (i > 0)
                    std::this_thread::sleep_for(delivery.gap);
                open = SendAll(s, delivery.pieces[i]);
            }
            // Checked after the pieces are sent, so a closing reply still goes out; later frames
            // of the same chunk are dropped.
            if (delivery.close)
                open = false;
            if (!open)
                break;
        }
        device_.NoteReceived(Transport::Tcp, static_cast<std::size_t>(n));
    }
    closesocket(s);
    connection.done = true;
}

} // namespace procsim
