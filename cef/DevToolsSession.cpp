/*
 * Matches DevTools commands with their answers over a WebSocket and passes events to a sink. Send
 * numbers a command, files its reply under that number and posts the text to the network thread,
 * where Write sends one message at a time. Read takes in messages one after another and Dispatch
 * routes each to the waiting reply or to the sink. Connect has to succeed before commands are
 * accepted, and Close, also run by the destructor, stops the thread.
 */
#include "cef/DevToolsSession.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace net = boost::asio;
namespace websocket = boost::beast::websocket;
namespace json = boost::json;
using tcp = net::ip::tcp;

struct CDevToolsSession::Impl {
    net::io_context io;
    // Keeps io.run() from returning while no operation is outstanding, until Close resets it.
    net::executor_work_guard<net::io_context::executor_type> work = net::make_work_guard(io);
    websocket::stream<tcp::socket> stream {io};
    boost::beast::flat_buffer buffer;
    // The queue and the writing flag need no lock: they are touched only by handlers on the
    // network thread.
    std::deque<std::string> outbox;
    bool writing = false;
    std::thread thread;
    std::mutex mutex;
    // Guarded by the mutex together with nextId, because Send adds entries on the caller's thread
    // while Dispatch removes them on the network thread.
    std::map<int64_t, Reply> pending;
    int64_t nextId = 1;
    EventSink sink;
    std::atomic<bool> open {false};

    void Read()
    {
        stream.async_read(buffer, [this](boost::system::error_code ec, size_t) {
            if (ec) {
                Fail();
                return;
            }
            std::string text = boost::beast::buffers_to_string(buffer.data());
            buffer.consume(buffer.size());
            Dispatch(text);
            // The next read starts after the message is handled, so messages are dispatched in
            // arrival order and a slow callback holds up those behind it.
            Read();
        });
    }

    void Dispatch(const std::string& text)
    {
        boost::system::error_code ec;
        json::value message = json::parse(text, ec);
        if (ec || !message.is_object())
            return;
        const json::object& object = message.as_object();
        static const json::object kEmpty;
        // An id marks the answer to a command; a message without one is an event. An id that is no
        // longer waiting is ignored.
        if (const json::value* id = object.if_contains("id")) {
            Reply reply;
            {
                std::lock_guard lock(mutex);
                auto found = pending.find(id->to_number<int64_t>());
                if (found == pending.end())
                    return;
                // Taken out under the lock but called after it is released, so a reply may itself
                // call Send, which takes the same mutex.
                reply = std::move(found->second);
                pending.erase(found);
            }
            if (!reply)
                return;
            if (const json::value* error = object.if_contains("error")) {
                const json::value* errorText = error->is_object() ? error->as_object().if_contains("message") : nullptr;
                reply(kEmpty, errorText && errorText->is_string() ? std::string(errorText->as_string()) : "error");
            } else {
                const json::value* result = object.if_contains("result");
                reply(result && result->is_object() ? result->as_object() : kEmpty, "");
            }
            return;
        }
        const json::value* method = object.if_contains("method");
        if (!method || !method->is_string() || !sink)
            return;
        const json::value* params = object.if_contains("params");
        const json::value* session = object.if_contains("sessionId");
        sink(std::string(method->as_string()), params && params->is_object() ? params->as_object() : kEmpty,
            session && session->is_string() ? std::string(session->as_string()) : "");
    }

    void Write()
    {
        // A WebSocket stream allows one write at a time, so later texts wait in the queue and the
        // completion handler calls Write again. The front text stays queued until then because the
        // write reads from its memory; appending to a deque does not move it.
        if (writing || outbox.empty() || !open)
            return;
        writing = true;
        stream.text(true);
        stream.async_write(net::buffer(outbox.front()), [this](boost::system::error_code ec, size_t) {
            writing = false;
            outbox.pop_front();
            if (ec) {
                Fail();
                return;
            }
            Write();
        });
    }

    // The connection is gone: every waiting command fails, and the owner
    // hears "closed" once.
    void Fail()
    {
        // A failed read, a failed write and Close can all arrive here; the exchange lets just the
        // first one through.
        if (!open.exchange(false))
            return;
        std::map<int64_t, Reply> failed;
        {
            std::lock_guard lock(mutex);
            failed.swap(pending);
        }
        for (auto& [id, reply] : failed)
            if (reply)
                reply({}, "closed");
        if (sink)
            sink("closed", {}, "");
    }
};

CDevToolsSession::CDevToolsSession()
    : m_impl(std::make_unique<Impl>())
{
}

CDevToolsSession::~CDevToolsSession()
{
    Close();
}

bool CDevToolsSession::Connect(unsigned short port, const std::string& path, EventSink sink)
{
    Impl& impl = *m_impl;
    boost::system::error_code ec;
    tcp::endpoint endpoint(net::ip::make_address_v4("127.0.0.1"), port);
    impl.stream.next_layer().connect(endpoint, ec);
    if (ec)
        return false;
    // Page data and screen frames can be large.
    impl.stream.read_message_max(256u * 1024u * 1024u);
    // A browser that accepts but never answers must not hold the caller.
    DWORD timeoutMs = 10000;
    setsockopt(impl.stream.next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO,
               reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
    impl.stream.handshake("127.0.0.1:" + std::to_string(port), path, ec);
    if (ec)
        return false;
    timeoutMs = 0;
    setsockopt(impl.stream.next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO,
               reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
    // The sink and the open flag are set before the first read and before the thread starts, so
    // the earliest event already finds its receiver.
    impl.sink = std::move(sink);
    impl.open = true;
    impl.Read();
    impl.thread = std::thread([&impl] { impl.io.run(); });
    return true;
}

bool CDevToolsSession::IsOpen() const
{
    return m_impl->open;
}

void CDevToolsSession::Send(const std::string& method, json::object params, const std::string& session, Reply reply)
{
    Impl& impl = *m_impl;
    if (!impl.open) {
        if (reply)
            reply({}, "closed");
        return;
    }
    json::object message;
    int64_t id;
    {
        std::lock_guard lock(impl.mutex);
        id = impl.nextId++;
        // Filed before the text is posted, so the answer cannot arrive ahead of its entry. The
        // first command gets id 1, the next id 2.
        impl.pending.emplace(id, std::move(reply));
    }
    message["id"] = id;
    message["method"] = method;
    message["params"] = std::move(params);
    if (!session.empty())
        message["sessionId"] = session;
    net::post(impl.io, [&impl, text = json::serialize(message)]() mutable {
        impl.outbox.push_back(std::move(text));
        impl.Write();
    });
}

void CDevToolsSession::Close()
{
    Impl& impl = *m_impl;
    // No thread means never connected or already closed, which makes a repeated call harmless.
    if (!impl.thread.joinable())
        return;
    // The socket is closed on the network thread, which is the one using the stream. The join
    // below waits for that, so Close must not be called from a reply or the sink, and the sink
    // must not wait for the closing thread when it gets "closed".
    net::post(impl.io, [&impl] {
        boost::system::error_code ignored;
        impl.stream.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
        impl.stream.next_layer().close(ignored);
        impl.Fail();
        impl.work.reset();
        impl.io.stop();
    });
    impl.thread.join();
}
