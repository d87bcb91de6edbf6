#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/text_value.h"

namespace limitup {

struct RecordedRequest {
    std::string line;                  ///< "GET /path HTTP/1.1".
    std::vector<std::string> headers;  ///< "Name: value", in their order.
    std::string body;
};

/// The bytes of a whole reply. Each of `headers` is a line without its end.
std::string HttpReply(int status, const std::string& body = {},
                      const std::vector<std::string>& headers = {});

/// A real HTTP server on a free loopback port, on a thread of its own.
///
/// It takes one request per connection, records it, writes its reply's bytes as they are and closes
/// the connection. So a reply can be malformed or cut short, and "" hangs up without one.
class LoopbackServer {
public:
    /// Runs on the server's thread, and may keep the client waiting: for example with SendMessage
    /// to a window, which the client's thread then handles in the middle of its request.
    using Responder = std::function<std::string(const RecordedRequest&)>;

    /// `usualReply` answers whenever nothing is scripted. Every address 127.x.y.z is this machine,
    /// so that two servers can be two hosts. Port 0 is a free one; a port that cannot be had
    /// throws std::runtime_error.
    explicit LoopbackServer(std::string usualReply = HttpReply(200),
                            const char* address = "127.0.0.1", int port = 0);
    ~LoopbackServer();

    /// "127.0.0.1:PORT".
    TextValue Host() const;
    TextValue Url(const TextValue& path = "/"_t) const { return "http://"_t + Host() + path; }

    /// Scripted replies are used up in order, one per request.
    void ReplyNext(std::string reply);
    void RespondNext(Responder responder);
    /// Sends the bytes and then resets the connection, as a server that fails does, after a pause.
    void ResetAfterNext(std::string reply, std::chrono::milliseconds pause = {});
    /// Sends the bytes and hangs up after a pause.
    void HangUpAfterNext(std::string reply, std::chrono::milliseconds pause);
    /// Sends the bytes, then `later` after a pause, and keeps the connection for further requests,
    /// which get the usual reply.
    void KeepOpenAfterNext(std::string reply, std::string later, std::chrono::milliseconds pause);
    /// Answers nothing until the client hangs up. A client that is still waiting after a minute
    /// gets the usual reply after all, which tells it from one that gave up.
    void KeepSilentNext();

    /// Sends `head` at once, and then `body` `piece` bytes at a time, one piece every `interval`,
    /// until all is sent, the client hangs up or stops reading for two seconds, or a minute has
    /// passed. Without a body it sends `piece` fillers at a time for that minute.
    void TrickleNext(std::string head, std::string body, std::size_t piece,
                     std::chrono::milliseconds interval, std::string filler = " ");
    /// The bytes of bodies that the trickles have sent so far.
    std::size_t TrickledBytes() const;
    /// How many of the `later` parts of `KeepOpenAfterNext` have been sent.
    int LatePartsSent() const;
    /// How many trickles are still sending.
    int TricklesSending() const;

    /// Oldest first. Each is recorded before it is answered.
    std::vector<RecordedRequest> Requests() const;

private:
    class Worker;

    std::unique_ptr<Worker> worker_;
};

}  // namespace limitup
