#pragma once
// One WebSocket connection to the browser process's DevTools endpoint. A
// network thread reads and writes; replies and events reach the caller's
// functions on that thread, which hand them on to the UI thread themselves.

#include <functional>
#include <memory>
#include <string>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

class CDevToolsSession {
public:
    // A command's reply: its "result" object, or an error text.
    using Reply = std::function<void(const boost::json::object& result, const std::string& error)>;
    // An event: method, params and the session it belongs to ("" for the
    // browser itself). "closed" with empty params when the connection ends.
    using EventSink =
        std::function<void(const std::string& method, const boost::json::object& params, const std::string& session)>;

    CDevToolsSession();
    ~CDevToolsSession();
    CDevToolsSession(const CDevToolsSession&) = delete;
    CDevToolsSession& operator=(const CDevToolsSession&) = delete;

    // Connects to ws://127.0.0.1:port + path and starts the network thread.
    bool Connect(unsigned short port, const std::string& path, EventSink sink);
    bool IsOpen() const;
    // Sends a command; `reply` runs on the network thread (or at once with an
    // error when the connection is closed).
    void Send(const std::string& method, boost::json::object params, const std::string& session, Reply reply = {});
    // Ends the connection and the network thread.
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
