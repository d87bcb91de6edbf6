/*
 * Runs a scripted HTTP server for tests on real loopback sockets. One server thread accepts a
 * connection, reads a whole request, records it and takes the next scripted answer from a queue,
 * or else the usual reply. Plain answers go out on that thread, so a pause or a slow responder
 * holds up the next connection; silent, kept-open and trickled ones move to threads of their own
 * together with the socket. The test's thread shares the script and the recorded requests with
 * them under a mutex, and the counters and flags as atomics. Destruction sets a stop flag, which
 * the waits check about every 10 ms, and joins the threads.
 */
#include "support/loopback_server.h"

#include <winsock2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "runtime/sockets.h"
#include "runtime/text_operations.h"

namespace limitup {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Matched to the letter, with its case and the one space.
constexpr std::string_view kLengthHeader = "Content-Length: ";
constexpr timeval kStopCheckInterval{.tv_sec = 0, .tv_usec = 10'000};
// Bounds both a silent connection and a trickle.
constexpr std::chrono::seconds kLongestSilence{60};

using Clock = std::chrono::steady_clock;

/// Returns the port.
int ListenOn(const Socket& listener, const std::string& loopbackAddress, int port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<u_short>(port))};
    address.sin_addr.s_addr = inet_addr(loopbackAddress.c_str());
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    int size = sizeof address;
    // getsockname writes the bound address back into `address`, so that a requested port 0 becomes
    // the port the system chose.
    if (bind(listener.handle, generic, size) != 0 || listen(listener.handle, SOMAXCONN) != 0 ||
        getsockname(listener.handle, generic, &size) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    return ntohs(address.sin_port);
}

/// Nothing until the bytes are a whole request.
std::optional<RecordedRequest> ParseRequest(std::string_view bytes) {
    // Parsing starts at the first byte on every call, so the caller passes all that it has
    // received so far, not just the newest part.
    RecordedRequest request;
    std::size_t bodyLength = 0;
    for (;;) {
        const std::size_t end = bytes.find(kLineEnd);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string line(bytes.substr(0, end));
        bytes.remove_prefix(end + kLineEnd.size());
        // The empty line ends the headers, and what is left of `bytes` is the body.
        if (line.empty()) break;
        if (line.starts_with(kLengthHeader)) bodyLength = stoul(line.substr(kLengthHeader.size()));
        if (request.line.empty()) {
            request.line = line;
        } else {
            request.headers.push_back(line);
        }
    }
    // With a Content-Length of 5 and only "hel" received, 3 < 5 gives nothing yet. Without that
    // header the length is 0 and the request is whole at the empty line.
    if (bytes.size() < bodyLength) return std::nullopt;
    request.body = bytes;
    return request;
}

/// False once the client has hung up.
bool Send(const Socket& client, std::string_view bytes) {
    // send may take only a part, so the rest goes round again. Empty bytes send nothing and count
    // as success, which is how a reply of "" hangs up without an answer.
    while (!bytes.empty()) {
        const int sent = send(client.handle, bytes.data(), static_cast<int>(bytes.size()), 0);
        if (sent <= 0) return false;
        bytes.remove_prefix(sent);
    }
    return true;
}

// An answer sent slowly: the head at once, then the body in pieces. An empty body stands for an
// endless one made of fillers. `piece` must be at least 1, or a body would never get shorter.
struct Trickle {
    std::string head;
    std::string body;
    std::size_t piece = 1;
    std::chrono::milliseconds interval{};
    std::string filler;
};

}  // namespace

std::string HttpReply(int status, const std::string& body,
                      const std::vector<std::string>& headers) {
    // The reason phrase is the same for every status: HttpReply(404, "no") starts with "HTTP/1.1
    // 404 Status" and ends with a length of 2, an empty line and "no".
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " Status\r\nConnection: close\r\n";
    for (const std::string& header : headers) reply += header + "\r\n";
    return reply + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class LoopbackServer::Worker {
public:
    // Members are built in the order of their declaration, so ListenOn can already use `listener_`
    // and `address_`; the parameter `address` has been moved from by then. If it throws, no thread
    // has started yet.
    Worker(std::string usualReply, std::string address, int port)
        : usualReply_(std::move(usualReply)),
          address_(std::move(address)),
          port_(ListenOn(listener_, address_, port)) {
        // The 32-bit emulator mixes up threads that start together, and a request starts several.
        while (!serving_) std::this_thread::yield();
    }
    ~Worker() {
        stopping_ = true;
        // Joined before the others, because this thread adds to `slowReplies_`; only afterwards
        // can the list be walked. A reply that is in its pause finishes sleeping first.
        thread_.join();
        for (std::thread& reply : slowReplies_) reply.join();
    }

    TextValue Host() const { return TextValue::FromBytes(address_) + ":"_t + ToText(port_); }

    void Script(Responder responder, bool silent = false) {
        const std::lock_guard lock(mutex_);
        script_.push_back({std::move(responder), silent});
    }
    void Script(std::string reply, bool reset = false, std::chrono::milliseconds pause = {}) {
        const std::lock_guard lock(mutex_);
        script_.push_back({.reply = std::move(reply), .reset = reset, .pause = pause});
    }
    void Script(std::string reply, std::string later, std::chrono::milliseconds pause) {
        const std::lock_guard lock(mutex_);
        script_.push_back({.reply = std::move(reply), .pause = pause, .later = std::move(later)});
    }
    void Script(Trickle trickle) {
        const std::lock_guard lock(mutex_);
        script_.push_back({.trickle = std::move(trickle)});
    }

    std::size_t TrickledBytes() const { return trickled_; }
    int TricklesSending() const { return tricklesSending_; }
    int LatePartsSent() const { return latePartsSent_; }

    // Returns a copy made under the lock, so the caller can read it while further requests are
    // being recorded.
    std::vector<RecordedRequest> Requests() {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // One queued answer. Serve takes the first that is set of `silent`, `trickle`, `later` and
    // `reply`, and then the responder. A default one has none of them, which yields the usual
    // reply.
    struct Scripted {
        Responder responder;
        bool silent = false;
        std::optional<Trickle> trickle;
        std::optional<std::string> reply;   ///< Sent as it is, so that a large one is not copied.
        bool reset = false;                 ///< After the reply.
        std::chrono::milliseconds pause{};  ///< Before the connection ends, or `later` is sent.
        std::optional<std::string> later;   ///< Sent after the pause, on a connection kept open.
    };

    void Serve() {
        // Releases the constructor, which spins until this thread runs.
        serving_ = true;
        while (WaitToRead(listener_)) {
            // On the heap, so that the connection can be handed to a reply's own thread and
            // outlive this pass of the loop.
            auto client = std::make_unique<Socket>(accept(listener_.handle, nullptr, nullptr));
            if (const auto request = Receive(*client)) {
                // The names bind by position, so they must keep the order of the members of
                // Scripted.
                auto [responder, silent, trickle, reply, reset, pause, later] = Record(*request);
                if (silent) {
                    KeepSilent(std::move(client));
                } else if (trickle) {
                    TrickleTo(std::move(client), std::move(*trickle));
                } else if (later) {
                    KeepOpen(std::move(client), std::move(*reply), std::move(*later), pause);
                } else if (reply) {
                    Send(*client, *reply);
                    std::this_thread::sleep_for(pause);
                    // Set after the bytes and the pause, just before `client` goes out of scope.
                    if (reset) Reset(*client);
                } else {
                    // The mutex is not held here, so a responder may itself script replies or ask
                    // for the requests.
                    Send(*client, responder ? responder(*request) : usualReply_);
                }
            }
        }
    }

    /// False once the server is stopping or the time has passed.
    bool WaitToRead(const Socket& socket,
                    Clock::time_point until = Clock::time_point::max()) const {
        while (!stopping_ && Clock::now() < until) {
            // select empties the set when the time runs out, so it is filled again for each round.
            fd_set sockets{.fd_count = 1, .fd_array = {socket.handle}};
            timeval interval = kStopCheckInterval;
            // An error counts as ready too; the accept or recv that follows then meets it.
            if (select(0, &sockets, nullptr, nullptr, &interval) != 0) return true;
        }
        return false;
    }

    /// Lets closing the connection reset it.
    static void Reset(const Socket& client) {
        // Lingering for zero seconds makes the close discard unsent data and send a reset instead
        // of an orderly end.
        const linger abrupt{.l_onoff = 1, .l_linger = 0};
        setsockopt(client.handle, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abrupt),
                   sizeof abrupt);
    }

    /// On a thread of its own, so that the others are served meanwhile.
    void KeepSilent(std::unique_ptr<Socket> client) {
        slowReplies_.emplace_back([this, client = std::move(client)] {
            const Clock::time_point end = Clock::now() + kLongestSilence;
            std::array<char, 4096> buffer;
            while (WaitToRead(*client, end)) {
                // What the client still sends is read and dropped. Zero or less means that it is
                // gone, and the thread ends without an answer.
                if (recv(client->handle, buffer.data(), buffer.size(), 0) <= 0) return;
            }
            // Reached after the full minute, or early when the server is stopping, and then
            // nothing is sent.
            if (!stopping_) Send(*client, usualReply_);
        });
    }

    /// On a thread of its own too, and for as long as the client keeps the connection.
    void KeepOpen(std::unique_ptr<Socket> client, std::string reply, std::string later,
                  std::chrono::milliseconds pause) {
        slowReplies_.emplace_back([this, client = std::move(client), reply = std::move(reply),
                                   later = std::move(later), pause] {
            Send(*client, reply);
            std::this_thread::sleep_for(pause);
            Send(*client, later);
            ++latePartsSent_;
            while (const auto request = Receive(*client)) {
                {
                    // Not through Record, which would use up an answer scripted for another
                    // connection. The lock ends before the reply is sent, so a slow client does
                    // not block the test's thread.
                    const std::lock_guard lock(mutex_);
                    requests_.push_back(*request);
                }
                Send(*client, usualReply_);
            }
        });
    }

    /// On a thread of its own too.
    void TrickleTo(std::unique_ptr<Socket> client, Trickle trickle) {
        // Raised before the thread exists, so that a trickle which is still starting already
        // counts.
        ++tricklesSending_;
        // A client that reads nothing for a while is as good as gone, and must not hold the server.
        constexpr DWORD kSendPatienceMs = 2000;
        setsockopt(client->handle, SOL_SOCKET, SO_SNDTIMEO,
                   reinterpret_cast<const char*>(&kSendPatienceMs), sizeof kSendPatienceMs);
        slowReplies_.emplace_back([this, client = std::move(client), trickle = std::move(trickle)] {
            const Clock::time_point end = Clock::now() + kLongestSilence;
            const bool endless = trickle.body.empty();
            std::string spaces;
            // With a piece of 3 and the filler "ab", each round sends "ababab". When there is a
            // body, this loop does not run.
            for (std::size_t i = 0; endless && i < trickle.piece; ++i) spaces += trickle.filler;
            std::string_view rest = trickle.body;
            bool open = Send(*client, trickle.head);
            while (open && !stopping_ && Clock::now() < end && (endless || !rest.empty())) {
                // A body of 10 bytes with a piece of 4 goes out as 4, 4 and 2, since substr stops
                // at the end.
                const std::string_view piece = endless ? spaces : rest.substr(0, trickle.piece);
                open = Send(*client, piece);
                if (open) trickled_ += piece.size();
                rest.remove_prefix(endless ? 0 : piece.size());
                std::this_thread::sleep_for(trickle.interval);
            }
            --tricklesSending_;
        });
    }

    std::optional<RecordedRequest> Receive(const Socket& client) const {
        std::string bytes;
        std::array<char, 4096> buffer;
        // Waiting before each recv keeps it from blocking beyond a stop. A client that hangs up
        // before its request is whole ends in nothing.
        while (WaitToRead(client)) {
            const int count = recv(client.handle, buffer.data(), buffer.size(), 0);
            if (count <= 0) break;
            bytes.append(buffer.data(), count);
            if (auto request = ParseRequest(bytes)) return request;
        }
        return std::nullopt;
    }

    /// Returns what is scripted for the request, if anything.
    Scripted Record(const RecordedRequest& request) {
        // One lock covers both steps, and Serve answers only afterwards, so a client that has its
        // reply finds its request recorded.
        const std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (script_.empty()) return {};
        Scripted next = std::move(script_.front());
        script_.pop_front();
        return next;
    }

    const std::string usualReply_;
    const std::string address_;
    // Declared before the listener, because socket() fails until Winsock has been started.
    const WinsockScope winsock_;
    const Socket listener_{socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)};
    const int port_;

    std::mutex mutex_;
    std::deque<Scripted> script_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::thread> slowReplies_;  ///< The server's thread alone changes it.

    std::atomic<std::size_t> trickled_ = 0;
    std::atomic<int> tricklesSending_ = 0;
    std::atomic<int> latePartsSent_ = 0;
    std::atomic<bool> serving_ = false;
    std::atomic<bool> stopping_ = false;
    std::thread thread_{&Worker::Serve, this};  ///< Last, so that it starts when all is in place.
};

LoopbackServer::LoopbackServer(std::string usualReply, const char* address, int port)
    : worker_(std::make_unique<Worker>(std::move(usualReply), address, port)) {}

// Defaulted here, where Worker is complete, as the unique_ptr needs for deleting it.
LoopbackServer::~LoopbackServer() = default;

TextValue LoopbackServer::Host() const {
    return worker_->Host();
}

void LoopbackServer::ReplyNext(std::string reply) {
    worker_->Script(std::move(reply));
}

void LoopbackServer::ResetAfterNext(std::string reply, std::chrono::milliseconds pause) {
    worker_->Script(std::move(reply), true, pause);
}

// Differs from ResetAfterNext in the flag alone: the connection closes in the orderly way after
// the pause.
void LoopbackServer::HangUpAfterNext(std::string reply, std::chrono::milliseconds pause) {
    worker_->Script(std::move(reply), false, pause);
}

void LoopbackServer::KeepOpenAfterNext(std::string reply, std::string later,
                                       std::chrono::milliseconds pause) {
    worker_->Script(std::move(reply), std::move(later), pause);
}

void LoopbackServer::RespondNext(Responder responder) {
    worker_->Script(std::move(responder));
}

void LoopbackServer::TrickleNext(std::string head, std::string body, std::size_t piece,
                                 std::chrono::milliseconds interval, std::string filler) {
    // The braces fill a Trickle in the order of its members. A piece of 0 becomes 1, so that each
    // round shortens the body.
    worker_->Script({std::move(head), std::move(body), std::max<std::size_t>(piece, 1), interval,
                     std::move(filler)});
}

std::size_t LoopbackServer::TrickledBytes() const {
    return worker_->TrickledBytes();
}

int LoopbackServer::LatePartsSent() const {
    return worker_->LatePartsSent();
}

int LoopbackServer::TricklesSending() const {
    return worker_->TricklesSending();
}

void LoopbackServer::KeepSilentNext() {
    // The responder is empty and goes unused, since Serve looks at `silent` first.
    worker_->Script(Responder(), true);
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
    return worker_->Requests();
}

}  // namespace limitup
