#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/sockets.h"
#include "runtime/system.h"
#include "runtime/system_handles.h"
#include "runtime/win32.h"

namespace limitup {

/// Follows a reply's bytes as Wine's request object reads them, and tells what of them may reach
/// the object. A head goes on only once it is whole: Wine's object takes a failed read in the
/// middle of a head for bytes that came, and its own thread then loops for good. The end of a body
/// is where the object ends it, so nothing that it would leave unread goes on: a trailer, which it
/// leaves on a kept connection to be read as the next reply's status line, or bytes past a
/// declared length.
class ReplyReader {
public:
    /// A longer head breaks the reply off, wherever the reads of its bytes end. Windows' object
    /// takes no more; nor does Wine's read a longer head in any useful time.
    static constexpr std::size_t kLongestHead = 64 << 10;

    enum class Verdict {
        More,    ///< Give it more.
        Ended,   ///< The reply has ended, and all that goes on has been given.
        Broken,  ///< The reply broke off: what has gone on is all that will.
    };

    /// A header's name and its value, as the object keeps them: the value without the spaces that
    /// lead it. Both lie within the head that they are read from.
    using Header = std::pair<std::string_view, std::string_view>;
    /// What goes on of a whole head, given the reply's status and the headers that the object reads
    /// in it.
    using HeadAdjustment = std::function<std::string(int status, std::string_view head,
                                                     std::span<const Header> headers)>;

    /// A reply to a HEAD has no body, whatever its head says.
    explicit ReplyReader(bool toHead, HeadAdjustment adjustHead = {})
        : toHead_(toHead), adjustHead_(std::move(adjustHead)) {}

    /// Takes the bytes that came, and appends what may go on to `pass`.
    Verdict Take(std::string_view bytes, std::string& pass);
    /// The service hung up.
    Verdict TakeEnd();
    /// The connection was reset, or failed otherwise: what had not ended broke off, however its
    /// body is framed.
    Verdict TakeReset();

    /// Whether the object can tell where the reply ends without the connection's end, so that the
    /// connection can serve another request.
    bool EndsByItself() const { return body_ != Body::UntilClose; }
    /// Whether the head has gone on.
    bool HeadHasGone() const { return phase_ != Phase::Head; }

private:
    enum class Phase { Head, Body, Done };
    enum class Body { None, Length, Chunked, UntilClose };
    enum class Chunk { SizeLine, Data, Terminator };

    Verdict ReadHead(std::string& pass);
    Verdict ReadBody(std::string_view bytes, std::string& pass);
    Verdict ReadChunks(std::string_view bytes, std::string& pass);
    void Frame(int status, std::span<const Header> headers);

    const bool toHead_;
    const HeadAdjustment adjustHead_;
    Phase phase_ = Phase::Head;
    std::string head_;
    Body body_ = Body::UntilClose;
    /// The object counts in 32 bits, and so does this.
    std::uint32_t left_ = 0;
    Chunk chunk_ = Chunk::SizeLine;
    std::string line_;
};

/// Carries the requests of one exchange between Wine's request object and the service, over a
/// loopback connection of the program's own, and passes on of each reply what `ReplyReader` lets
/// through. The object is pointed at `Address()` in place of the service's host. It runs on the
/// thread that calls `Pump`, between the calls into the object.
///
/// Each request has a connection to the service of its own, closed once its reply has ended, so
/// that nothing a reply leaves can reach a later one. The object's connections end by a plain
/// hang-up, which it reads as the end of its stream, never by a reset, whose failed read is what it
/// cannot bear; and a head tells the object that its connection ends, unless it is a redirect that
/// the object follows here, so that the object keeps none for a port that nothing will use again.
class HttpRelay {
public:
    /// Whom the object's requests are for: a name or an address, a port, and the Host header that
    /// the object would have sent to them.
    struct Service {
        std::string host;
        std::string port;
        std::string hostHeader;
    };

    /// A plain HTTP URL: its service, and what comes before and after the service's host and port.
    struct Target {
        Service service;
        std::string before;  ///< "http://", and the user's name and password with their "@".
        std::string after;   ///< The path, the query and the fragment.
    };

    struct Options {
        /// Whether the object follows redirects, which the relay then carries too.
        bool followsRedirects = true;
    };

    /// Nothing for a URL that is not plain HTTP, or whose host or port no relay can stand in for.
    static std::optional<Target> TargetOf(std::string_view url);

    /// Listens on a free loopback port. Nothing when the service's name does not resolve or no
    /// port can be had.
    static std::unique_ptr<HttpRelay> Open(const Service& service, Options options);
    HttpRelay(const HttpRelay&) = delete;
    HttpRelay& operator=(const HttpRelay&) = delete;
    ~HttpRelay();

    /// "127.0.0.1:PORT".
    std::string Address() const;
    /// The target's URL with the relay in place of its service.
    std::string PointedHere(const Target& target) const;
    /// Headers of a reply as the service sent them: without the relay's own Connection header, and
    /// with the relay's address taken out of the redirect that it pointed here, if the object did
    /// not follow it.
    std::string Restored(std::string headers) const;

    /// Moves what can be moved, then waits up to `time` for the sockets or for `signal`,
    /// dispatching this thread's messages. True when `signal` is signalled.
    bool Pump(HANDLE signal, Milliseconds time);
    /// Ends every connection: the object reads the end of its stream, and the service is gone.
    void HangUp();
    /// Whether a reply whose head had gone on broke off before its end, so that what the object
    /// holds of it is not the whole.
    bool BrokeOff() const { return brokeOff_; }

private:
    struct Conversation;

    HttpRelay(const Service& service, Options options);

    /// What goes on of a whole head: a redirect pointed here, or a head that says that the
    /// connection ends.
    std::string AdjustHead(int status, std::string_view head,
                           std::span<const ReplyReader::Header> headers);
    /// Points an absolute redirect to plain HTTP here, and makes its service the one that the
    /// next request goes to.
    std::string PointRedirectHere(int status, std::string_view head,
                                  std::span<const ReplyReader::Header> headers);

    void Move();
    void Accept();
    void ReadRequest();
    void Connect();
    void SendRequest();
    void ReadReply();
    void SendReply();
    /// Hangs up on the object, and ends the connection to the service.
    void EndConversation();

    const WinsockScope winsock_;
    const Options options_;
    /// Whom the requests go to, as the object sees it: where the last redirect pointed.
    Service service_;
    std::vector<std::vector<char>> addresses_;
    std::optional<Service> redirectedTo_;
    /// The last redirect that was pointed here, as it came and as it went on.
    std::pair<std::string, std::string> pointedHere_;
    /// Whether the last head went on with a Connection header of the relay's own.
    bool toldConnectionEnds_ = false;
    const OwnedKernelObject activity_;
    std::unique_ptr<Socket> listener_;
    int port_ = 0;
    std::unique_ptr<Conversation> conversation_;
    /// The object's connections that have been hung up on, kept until the relay ends so that
    /// closing them cannot reset what the object has still to read.
    std::vector<std::unique_ptr<Socket>> endedConnections_;
    bool brokeOff_ = false;
};

}  // namespace limitup
