/*
 * Stands between an HTTP client object and a service as a relay on a loopback port, and passes on
 * a reply's head with its own changes. One conversation at a time holds both connections and the
 * buffers between them. Pump takes it through its phases, from request through connecting and
 * sending to reply, then waits on the one event that the sockets share, so nothing moves unless
 * Pump is called again and again. ReplyReader finds where a reply ends and holds its head back
 * until it is whole. PointedHere gives the URL that leads the object here, and Restored takes the
 * relay's changes back out of the headers.
 */
#include "app/http_relay.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <utility>

namespace limitup {
namespace {

using Header = ReplyReader::Header;

constexpr int kNoContent = 204;
constexpr int kNotModified = 304;
constexpr int kSwitchingProtocols = 101;

/// What the object's request may hold: its own headers and cookies, which the caller sets.
constexpr std::size_t kLongestRequestHead = 1 << 20;
/// What waits for the object at most, so that a service faster than the object is read no
/// further ahead.
constexpr std::size_t kMostOwed = 256 << 10;
constexpr std::size_t kReadSize = 64 << 10;
// AdjustHead inserts this text and Restored looks for it letter by letter, line end included, so
// both have to use the same constant.
constexpr std::string_view kConnectionEnds = "Connection: close\r\n";

bool EqualInAnyCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts matter: tolower is undefined for a negative char, which a byte above 127 may
        // be.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

/// A token's characters, as the object tells a header's name.
bool IsTokenCharacter(char c) {
    constexpr std::string_view kSeparators = "()<>@,;:\\\"/[]?={} \t";
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte != 127 && kSeparators.find(c) == std::string_view::npos;
}

/// A number as the object reads one, with `wcstol`: spaces, a sign, digits, and the nearest long
/// when it is out of range.
long LeadingNumber(std::string_view text) {
    // The copy gives strtol the terminating zero that a view lacks. Text without leading digits
    // gives 0.
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

/// The value of the first header of that name.
std::optional<std::string_view> FirstValue(std::span<const Header> headers, std::string_view name) {
    // The value returned is a view into the text that the headers were cut from. PointRedirectHere
    // counts on that when it works out the value's offset in the head.
    for (const auto& [each, value] : headers) {
        if (EqualInAnyCase(each, name)) return value;
    }
    return std::nullopt;
}

/// A line without its end, or nothing until its line feed has come.
std::optional<std::string_view> NextLine(std::string_view bytes, std::size_t& from) {
    const std::size_t end = bytes.find('\n', from);
    // Leaves the position alone when the line is incomplete. With "A: b\r\nC" from 0, the first
    // call gives "A: b" and moves to 6; the second gives nothing and stays at 6.
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = bytes.substr(from, end - from);
    if (line.ends_with('\r')) line.remove_suffix(1);
    from = end + 1;
    return line;
}

/// The three characters of the status, when the line has the shape that the object reads.
std::optional<std::string_view> StatusCode(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view rest = line.substr(space + 1);
    const std::size_t next = rest.find(' ');
    // "HTTP/1.1 200 OK" gives "200". A line with no space behind the status is refused too, since
    // npos is not 3 either.
    if (next != 3) return std::nullopt;
    return rest.substr(0, 3);
}

void HexDigit(std::uint32_t& value, char c) {
    if (c >= '0' && c <= '9') value = value * 16 + static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') value = value * 16 + static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') value = value * 16 + static_cast<std::uint32_t>(c - 'A' + 10);
}

/// A chunk's size as the object reads it: its hexadecimal digits up to the first ";" or line end,
/// others passed over.
std::uint32_t ChunkSize(std::string_view line) {
    // "1a;x=1\r\n" gives 1 * 16 + 10 = 26. A line without hexadecimal digits gives 0, which
    // ReadChunks takes for the last chunk.
    std::uint32_t size = 0;
    for (const char c : line.substr(0, line.find_first_of(";\r"))) HexDigit(size, c);
    return size;
}

// Has to be asked straight after the call that failed, as a later Winsock call on the thread may
// replace the error.
bool WouldBlock() {
    return WSAGetLastError() == WSAEWOULDBLOCK;
}

/// Whether a connection that reads as ended was reset. Wine reads a reset that has come as the
/// stream's end, but fails a send on it, even of no bytes, which a connection that was only hung up
/// on takes.
bool WasReset(const Socket& socket) {
    return send(socket.handle, "", 0, 0) != 0;
}

}  // namespace

// Head bytes are held in head_ until the head is whole, because it can be changed only before any
// of it has gone on. Body bytes pass at once, and whatever comes after the reply's end is dropped.
ReplyReader::Verdict ReplyReader::Take(std::string_view bytes, std::string& pass) {
    if (phase_ == Phase::Done) return Verdict::Ended;
    if (phase_ == Phase::Body) return ReadBody(bytes, pass);
    head_.append(bytes);
    return ReadHead(pass);
}

// The end of the connection completes only a body that runs until then. In the middle of a head, a
// counted body or a chunked one it means that the reply broke off.
ReplyReader::Verdict ReplyReader::TakeEnd() {
    if (phase_ == Phase::Done) return Verdict::Ended;
    if (phase_ == Phase::Body && body_ == Body::UntilClose) {
        phase_ = Phase::Done;
        return Verdict::Ended;
    }
    return Verdict::Broken;
}

// Stricter than TakeEnd: a body that runs until the connection closes is broken by a reset, since
// nothing tells whether all of it came.
ReplyReader::Verdict ReplyReader::TakeReset() {
    return phase_ == Phase::Done ? Verdict::Ended : Verdict::Broken;
}

ReplyReader::Verdict ReplyReader::ReadHead(std::string& pass) {
    // The object skips the status line of a "100", and ends the head at a blank line or at the
    // first line that is no header: what follows is the body.
    std::size_t at = 0;
    // The status and headers are parsed anew from the start of head_ at each call, so a head that
    // comes in pieces needs no other state kept between calls.
    std::optional<int> status;
    std::vector<Header> headers;
    while (const std::optional<std::string_view> line = NextLine(head_, at)) {
        if (!status) {
            const std::optional<std::string_view> code = StatusCode(*line);
            if (!code) return Verdict::Broken;
            if (*code != "100") status = static_cast<int>(LeadingNumber(*code));
            continue;
        }
        const std::size_t colon = line->find(':');
        const bool isHeader = colon != std::string_view::npos && colon > 0 &&
                              std::ranges::all_of(line->substr(0, colon), IsTokenCharacter);
        if (!isHeader) {
            if (at > kLongestHead) return Verdict::Broken;
            Frame(*status, headers);
            // A copy, because head_ is cleared before these first body bytes are read.
            const std::string rest = head_.substr(at);
            const std::string_view head = std::string_view(head_).substr(0, at);
            pass.append(adjustHead_ ? adjustHead_(*status, head, headers) : std::string(head));
            // The views in the headers and in the head point into head_, so nothing may use them
            // from here on.
            head_.clear();
            head_.shrink_to_fit();
            phase_ = Phase::Body;
            // A reply without a body goes to ReadBody even with no bytes left, so that it ends
            // now. Answering More would wait for bytes that need not come.
            return rest.empty() && body_ != Body::None ? Verdict::More : ReadBody(rest, pass);
        }
        std::string_view value = line->substr(colon + 1);
        // When the value is nothing but spaces, find_first_not_of gives npos, and the minimum cuts
        // it to the value's size.
        value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
        headers.emplace_back(line->substr(0, colon), value);
    }
    // The limit also holds for a head whose end has not come, so head_ cannot grow without bound.
    return head_.size() > kLongestHead ? Verdict::Broken : Verdict::More;
}

void ReplyReader::Frame(int status, std::span<const Header> headers) {
    constexpr std::uint32_t kUnknown = ~0U;
    // These replies have no body whatever their headers declare, so this test comes before the
    // headers are looked at. After it, chunked goes before a declared length.
    if (toHead_ || status == kNoContent || status == kNotModified ||
        status == kSwitchingProtocols) {
        body_ = Body::None;
        return;
    }
    const std::optional<std::string_view> encoding = FirstValue(headers, "Transfer-Encoding");
    if (encoding && EqualInAnyCase(*encoding, "chunked")) {
        body_ = Body::Chunked;
        return;
    }
    const std::optional<std::string_view> length = FirstValue(headers, "Content-Length");
    // A length of "-1" turns into 4294967295, the same as kUnknown, so the body then runs until
    // the connection closes, just as with no length at all. A length that starts with no number
    // reads as 0 and means no body.
    const std::uint32_t declared =
        length ? static_cast<std::uint32_t>(LeadingNumber(*length)) : kUnknown;
    left_ = declared;
    body_ = declared == kUnknown ? Body::UntilClose : declared == 0 ? Body::None : Body::Length;
}

ReplyReader::Verdict ReplyReader::ReadBody(std::string_view bytes, std::string& pass) {
    switch (body_) {
        case Body::None:
            phase_ = Phase::Done;
            return Verdict::Ended;
        case Body::UntilClose:
            pass.append(bytes);
            // Bytes alone cannot finish this kind of body; TakeEnd does.
            return Verdict::More;
        case Body::Length: {
            // Bytes beyond the declared length go no further: with 10 left and 14 come, 10 pass
            // and 4 are dropped.
            const std::size_t taken = std::min<std::size_t>(bytes.size(), left_);
            pass.append(bytes.substr(0, taken));
            left_ -= static_cast<std::uint32_t>(taken);
            if (left_ > 0) return Verdict::More;
            phase_ = Phase::Done;
            return Verdict::Ended;
        }
        case Body::Chunked:
            return ReadChunks(bytes, pass);
    }
    return Verdict::Broken;
}

ReplyReader::Verdict ReplyReader::ReadChunks(std::string_view bytes, std::string& pass) {
    // The framing passes unchanged, since the object undoes the chunks itself.
    // "5\r\nhello\r\n0\r\n" runs through size line, five bytes of data, terminator and size line
    // again, where the 0 ends the reply.
    while (!bytes.empty()) {
        if (chunk_ == Chunk::Data) {
            const std::size_t taken = std::min<std::size_t>(bytes.size(), left_);
            pass.append(bytes.substr(0, taken));
            bytes.remove_prefix(taken);
            left_ -= static_cast<std::uint32_t>(taken);
            if (left_ == 0) chunk_ = Chunk::Terminator;
            continue;
        }
        // A size line, or what ends a chunk's data: both go as far as a line feed.
        const std::size_t end = bytes.find('\n');
        const std::string_view piece =
            bytes.substr(0, end == std::string_view::npos ? end : end + 1);
        // A line can be split between reads, so its pieces gather here until the line feed: "1"
        // and then "a\r\n" make a chunk of 26 bytes, not one of 1.
        line_.append(piece);
        pass.append(piece);
        if (end == std::string_view::npos) {
            return line_.size() > kLongestHead ? Verdict::Broken : Verdict::More;
        }
        bytes.remove_prefix(end + 1);
        if (chunk_ == Chunk::Terminator) {
            chunk_ = Chunk::SizeLine;
        } else if (const std::uint32_t size = ChunkSize(line_); size > 0) {
            left_ = size;
            chunk_ = Chunk::Data;
        } else {
            // The object reads no further than the last chunk's line, so the trailer stays here.
            pass.append("\r\n");
            phase_ = Phase::Done;
            return Verdict::Ended;
        }
        line_.clear();
    }
    return Verdict::More;
}

// One connection from the object, with the service's connection for the request under way. After a
// reply the phase goes back to Request, so that the object can send its next request, such as a
// followed redirect, over the same connection.
struct HttpRelay::Conversation {
    enum class Phase { Request, Connecting, Sending, Reply };

    explicit Conversation(std::unique_ptr<Socket> object) : object(std::move(object)) {}

    std::unique_ptr<Socket> object;
    Phase phase = Phase::Request;
    /// What has come of the object's next request.
    std::string request;
    // Bytes of the request's body that the object has still to send. SendRequest does not go on to
    // the reply before this is 0.
    std::size_t bodyLeft = 0;

    std::unique_ptr<Socket> service;
    // The place in addresses_ of the next one to try. It moves on before the attempt, so an
    // address that failed is not tried twice for one request.
    std::size_t nextAddress = 0;
    std::string toService;
    std::optional<ReplyReader> reply;
    /// What is owed to the object, from `owedFrom` on.
    std::string owed;
    // What lies before it has been sent. Moving this offset saves shifting the rest after a
    // partial send; ReadReply empties the buffer once the offset has reached its end.
    std::size_t owedFrom = 0;
    // Tells SendReply to close the object's connection after the last owed byte, not before, so
    // that the end of the stream cannot overtake the reply.
    bool endOnceOwedHasGone = false;

    bool OwesNothing() const { return owedFrom == owed.size(); }
};

namespace {

// Copies each address as raw bytes, because freeaddrinfo releases the originals. The vector's size
// is the address length that connect needs. A name that cannot be resolved gives an empty list.
std::vector<std::vector<char>> Resolve(const std::string& host, const std::string& port) {
    const addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return {};
    std::vector<std::vector<char>> addresses;
    for (const addrinfo* each = found; each; each = each->ai_next) {
        const auto* const first = reinterpret_cast<const char*>(each->ai_addr);
        addresses.emplace_back(first, first + each->ai_addrlen);
    }
    freeaddrinfo(found);
    return addresses;
}

/// The request's head with the object's own Host header turned into the service's, and the
/// length of the body that follows it.
std::pair<std::string, std::size_t> ForService(std::string_view head, std::string_view relay,
                                               std::string_view hostHeader) {
    std::string rewritten;
    std::size_t bodyLength = 0;
    std::size_t at = 0;
    bool first = true;
    while (const std::optional<std::string_view> line = NextLine(head, at)) {
        const std::size_t colon = line->find(':');
        // The request line gets no name, so a colon in its path cannot pass for a header's. The
        // blank line at the end is written out like the others, and that closes the new head.
        std::string_view name = first ? std::string_view() : line->substr(0, colon);
        std::string_view value = colon == std::string_view::npos ? "" : line->substr(colon + 1);
        value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
        first = false;
        // Only the relay's own address is replaced; a Host header with another value goes on as it
        // is.
        if (EqualInAnyCase(name, "Host") && value == relay) {
            rewritten += "Host: " + std::string(hostHeader) + "\r\n";
            continue;
        }
        if (EqualInAnyCase(name, "Content-Length")) {
            bodyLength = static_cast<std::size_t>(std::max(LeadingNumber(value), 0L));
        }
        rewritten += std::string(*line) + "\r\n";
    }
    return {rewritten, bodyLength};
}

// WSAEventSelect also makes the socket non-blocking, which the accept, connect, send and recv
// calls of the relay depend on. With one event for several sockets, activity on one of them is
// enough to wake Pump.
void Watch(const Socket& socket, HANDLE activity, long events) {
    WSAEventSelect(socket.handle, activity, events);
}

}  // namespace

// Splits a URL so that only its host and port can be swapped. When "u@host:8080/a?b" follows the
// scheme, before ends in "u@", after is "/a?b" and the Host header is "host:8080". Another scheme,
// or a port outside 1 to 65535, gives nothing.
std::optional<HttpRelay::Target> HttpRelay::TargetOf(std::string_view url) {
    constexpr std::string_view kScheme = "http://";
    constexpr long kLargestPort = 65535;
    if (!EqualInAnyCase(url.substr(0, kScheme.size()), kScheme)) return std::nullopt;
    const std::size_t start = kScheme.size();
    const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    std::string_view authority = url.substr(start, end - start);
    const std::size_t user = authority.rfind('@');
    const std::size_t hostStart = user == std::string_view::npos ? 0 : user + 1;
    authority.remove_prefix(hostStart);

    // An IPv6 host has colons of its own inside brackets, so a colon starts the port only when it
    // comes after the closing bracket.
    const std::size_t bracket = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    const bool hasPort =
        colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket);
    const std::string_view host = authority.substr(0, hasPort ? colon : authority.size());
    const std::string_view portText = hasPort ? authority.substr(colon + 1) : "80";
    // LeadingNumber would accept a sign, spaces or trailing text, so the port is checked for
    // digits alone first. Five digits at most keep the number well within a long.
    if (host.empty() || portText.empty() || portText.size() > 5 ||
        !std::ranges::all_of(portText, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const long port = LeadingNumber(portText);
    if (port < 1 || port > kLargestPort) return std::nullopt;

    // The object leaves out the ports that are usual for either scheme.
    std::string hostHeader(host);
    if (port != 80 && port != 443) hostHeader += ":" + std::to_string(port);
    std::string name(host);
    // getaddrinfo takes an IPv6 address without brackets, while the Host header made above keeps
    // them.
    if (name.starts_with('[') && name.ends_with(']')) name = name.substr(1, name.size() - 2);
    return Target{.service = {name, std::to_string(port), hostHeader},
                  .before = std::string(url.substr(0, start + hostStart)),
                  .after = std::string(url.substr(end))};
}

std::unique_ptr<HttpRelay> HttpRelay::Open(const Service& service, Options options) {
    std::unique_ptr<HttpRelay> relay(new HttpRelay(service, options));
    // The constructor cannot return a failure, so a port that is still 0 stands for a listener
    // that could not be set up.
    return relay->port_ != 0 && !relay->addresses_.empty() ? std::move(relay) : nullptr;
}

HttpRelay::HttpRelay(const Service& service, Options options)
    : options_(options),
      service_(service),
      addresses_(Resolve(service.host, service.port)),
      activity_(WSACreateEvent()),
      listener_(std::make_unique<Socket>(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP))) {
    // Port 0 lets the system choose a free one, which getsockname reads back. Binding to the
    // loopback address keeps the port out of reach of other machines.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    int size = sizeof address;
    if (!activity_ || listener_->handle == INVALID_SOCKET || !winsock_.started ||
        bind(listener_->handle, generic, size) != 0 || listen(listener_->handle, SOMAXCONN) != 0 ||
        getsockname(listener_->handle, generic, &size) != 0) {
        return;
    }
    Watch(*listener_, activity_.Get(), FD_ACCEPT);
    port_ = ntohs(address.sin_port);
}

HttpRelay::~HttpRelay() {
    HangUp();
    // Whatever the object sent since is read, so that closing sends no reset.
    for (const std::unique_ptr<Socket>& ended : endedConnections_) {
        std::array<char, 4096> discarded;
        // Watch made these sockets non-blocking, so the loop ends once nothing is waiting and does
        // not hold up the destructor.
        while (recv(ended->handle, discarded.data(), discarded.size(), 0) > 0) {
        }
    }
}

std::string HttpRelay::Address() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::string HttpRelay::PointedHere(const Target& target) const {
    return target.before + Address() + target.after;
}

std::string HttpRelay::Restored(std::string headers) const {
    // Erases the first match, which is the relay's line and not the service's, because AdjustHead
    // puts its own before the other headers.
    if (toldConnectionEnds_) {
        if (const std::size_t at = headers.find(kConnectionEnds); at != std::string::npos) {
            headers.erase(at, kConnectionEnds.size());
        }
    }
    const auto& [came, went] = pointedHere_;
    if (went.empty()) return headers;
    // The line end is part of the search, so a longer URL that merely begins with the same text is
    // not taken for the relay's.
    if (const std::size_t at = headers.find(went + "\r\n"); at != std::string::npos) {
        headers.replace(at, went.size(), came);
    }
    return headers;
}

std::string HttpRelay::AdjustHead(int status, std::string_view head,
                                  std::span<const Header> headers) {
    // Has to come first: it sets pointedHere_, which the test below reads to tell a redirect that
    // leads back here.
    std::string adjusted = PointRedirectHere(status, head, headers);
    toldConnectionEnds_ = false;
    // The object keeps a connection that a reply lets it use again, and the relay's hang-up would
    // leave it there half closed for half a minute. Only a redirect that the object follows here
    // may use it again, so every other head says that the connection ends. The object reads the
    // first Connection header, so the relay's goes before the service's own.
    const std::optional<std::string_view> connection = FirstValue(headers, "Connection");
    if (!pointedHere_.second.empty() || (connection && EqualInAnyCase(*connection, "close"))) {
        return adjusted;
    }
    // Before the first header, or else before the line that ends the head.
    const std::size_t at =
        headers.empty() ? head.substr(0, head.size() - 1).rfind('\n') + 1
                        : static_cast<std::size_t>(headers.front().first.data() - head.data());
    // The offset was measured in the original head. It fits the adjusted one because a head with a
    // changed Location has already returned above. For "HTTP/1.1 200 OK\r\n\r\n", which has no
    // headers, it is 17, the start of the blank line.
    adjusted.insert(at, kConnectionEnds);
    toldConnectionEnds_ = true;
    return adjusted;
}

std::string HttpRelay::PointRedirectHere(int status, std::string_view head,
                                         std::span<const Header> headers) {
    constexpr int kRedirects[] = {301, 302, 303, 307, 308};
    // Cleared for each reply, so that Restored does not apply an earlier redirect's pair to a
    // later head.
    pointedHere_ = {};
    if (!options_.followsRedirects ||
        std::ranges::find(kRedirects, status) == std::end(kRedirects)) {
        return std::string(head);
    }
    const std::optional<std::string_view> location = FirstValue(headers, "Location");
    const std::optional<Target> target = location ? TargetOf(*location) : std::nullopt;
    // A relative Location or one over HTTPS stays as the service wrote it. The object brings a
    // relative one back to this address by itself, and service_ has not changed for it.
    if (!target) return std::string(head);
    // Only noted here; ReadRequest changes over when the object's next request has come.
    redirectedTo_ = target->service;
    pointedHere_ = {std::string(*location), PointedHere(*target)};
    std::string adjusted(head);
    adjusted.replace(static_cast<std::size_t>(location->data() - head.data()), location->size(),
                     pointedHere_.second);
    return adjusted;
}

bool HttpRelay::Pump(HANDLE signal, Milliseconds time) {
    // The reset comes before the work. Activity during Move then sets the event again and the wait
    // returns at once; a reset after Move could wipe out that signal and leave the wait hanging.
    WSAResetEvent(activity_.Get());
    Move();
    const std::array handles = {signal, activity_.Get()};
    return WaitForFirst(handles, time);
}

void HttpRelay::HangUp() {
    listener_.reset();
    if (conversation_) EndConversation();
}

void HttpRelay::Move() {
    Accept();
    // Each step may make work for the next, and none waits.
    for (bool moved = true; moved && conversation_;) {
        // The phase and the count of owed bytes measure progress. A round that changes neither
        // ends the loop, and the next wake-up has to come from the event. A step may drop the
        // conversation, hence the test before each of the later ones.
        const Conversation::Phase phase = conversation_->phase;
        const std::size_t owed = conversation_->owed.size() - conversation_->owedFrom;
        ReadRequest();
        if (conversation_ && conversation_->phase == Conversation::Phase::Connecting) Connect();
        if (conversation_ && conversation_->phase == Conversation::Phase::Sending) SendRequest();
        if (conversation_ && conversation_->phase == Conversation::Phase::Reply) ReadReply();
        if (conversation_) SendReply();
        moved = conversation_ && (conversation_->phase != phase ||
                                  conversation_->owed.size() - conversation_->owedFrom != owed);
    }
}

void HttpRelay::Accept() {
    if (!listener_) return;
    // The object opens a new connection only when it has left its last one, or that one failed.
    const bool idle =
        !conversation_ || (conversation_->phase == Conversation::Phase::Request &&
                           conversation_->request.empty() && conversation_->OwesNothing());
    // A connection that comes while another is busy stays in the listen queue, and a later Move
    // takes it.
    if (!idle) return;
    auto object = std::make_unique<Socket>(accept(listener_->handle, nullptr, nullptr));
    if (object->handle == INVALID_SOCKET) return;
    if (conversation_) EndConversation();
    // An accepted socket inherits the listener's choice of events, so it has to be given its own
    // to report reads, writes and the close.
    Watch(*object, activity_.Get(), FD_READ | FD_WRITE | FD_CLOSE);
    conversation_ = std::make_unique<Conversation>(std::move(object));
}

void HttpRelay::ReadRequest() {
    Conversation& talk = *conversation_;
    const bool wantsHead = talk.phase == Conversation::Phase::Request;
    // Once the body is complete, further bytes stay in the socket until the reply is done and the
    // phase is Request again.
    if (!wantsHead && talk.bodyLeft == 0) return;
    std::array<char, kReadSize> buffer;
    // One read for each call is enough: recv arms FD_READ again, and the event is set once more if
    // bytes remain.
    const int count = recv(talk.object->handle, buffer.data(), buffer.size(), 0);
    if (count == 0 || (count < 0 && !WouldBlock())) {
        // The object has left the connection.
        conversation_.reset();
        return;
    }
    if (count < 0) return;
    const std::string_view bytes(buffer.data(), static_cast<std::size_t>(count));
    if (!wantsHead) {
        // With 10 bytes of the body left and 16 come, 10 go to the service and 6 are kept as the
        // start of the next request.
        const std::size_t body = std::min(bytes.size(), talk.bodyLeft);
        talk.toService.append(bytes.substr(0, body));
        talk.bodyLeft -= body;
        talk.request.append(bytes.substr(body));
        return;
    }
    talk.request.append(bytes);
    const std::size_t end = talk.request.find("\r\n\r\n");
    if (end == std::string::npos) {
        if (talk.request.size() > kLongestRequestHead) EndConversation();
        return;
    }
    if (redirectedTo_) {
        // The exchange empties redirectedTo_, so the name is resolved once and later requests stay
        // with the new service until another redirect.
        service_ = *std::exchange(redirectedTo_, std::nullopt);
        addresses_ = Resolve(service_.host, service_.port);
    }
    const std::string_view head = std::string_view(talk.request).substr(0, end + 4);
    auto [forService, bodyLength] = ForService(head, Address(), service_.hostHeader);
    // The reader has to know of a HEAD request: its reply may declare a length yet bring no body,
    // and the reader would wait for it.
    talk.reply.emplace(head.starts_with("HEAD "),
                       [this](int status, std::string_view head, std::span<const Header> headers) {
                           return AdjustHead(status, head, headers);
                       });
    talk.toService = std::move(forService);
    // Copied before talk.request is overwritten below. With a body of 10 bytes of which 4 came
    // along with the head, those 4 are queued and bodyLeft becomes 6.
    const std::string rest = talk.request.substr(end + 4);
    const std::size_t body = std::min(rest.size(), bodyLength);
    talk.toService.append(rest, 0, body);
    talk.bodyLeft = bodyLength - body;
    talk.request = rest.substr(body);
    talk.nextAddress = 0;
    talk.phase = Conversation::Phase::Connecting;
}

void HttpRelay::Connect() {
    Conversation& talk = *conversation_;
    if (talk.service) {
        WSANETWORKEVENTS events{};
        // Without an event handle this clears only the socket's own record and leaves the shared
        // event as it is. When FD_CONNECT is not in the record, the wake-up had another cause and
        // the attempt is still under way.
        if (WSAEnumNetworkEvents(talk.service->handle, nullptr, &events) != 0) return;
        if (!(events.lNetworkEvents & FD_CONNECT)) return;
        if (events.iErrorCode[FD_CONNECT_BIT] == 0) {
            talk.phase = Conversation::Phase::Sending;
            return;
        }
        // The attempt failed, so the loop below goes on to the next address within the same call.
        talk.service.reset();
    }
    while (talk.nextAddress < addresses_.size()) {
        const std::vector<char>& address = addresses_[talk.nextAddress++];
        const auto* const generic = reinterpret_cast<const sockaddr*>(address.data());
        auto service = std::make_unique<Socket>(socket(generic->sa_family, SOCK_STREAM, 0));
        if (service->handle == INVALID_SOCKET) continue;
        // Comes before connect, so that the call returns at once and its outcome is recorded as
        // FD_CONNECT.
        Watch(*service, activity_.Get(), FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE);
        if (connect(service->handle, generic, static_cast<int>(address.size())) == 0) {
            talk.service = std::move(service);
            talk.phase = Conversation::Phase::Sending;
            return;
        }
        if (WouldBlock()) {
            talk.service = std::move(service);
            return;
        }
    }
    // No address took the connection: the object reads that no reply came.
    EndConversation();
}

void HttpRelay::SendRequest() {
    Conversation& talk = *conversation_;
    while (!talk.toService.empty()) {
        const int sent =
            send(talk.service->handle, talk.toService.data(),
                 static_cast<int>(std::min<std::size_t>(talk.toService.size(), INT_MAX)), 0);
        if (sent < 0 && WouldBlock()) return;
        if (sent <= 0) {
            EndConversation();
            return;
        }
        talk.toService.erase(0, static_cast<std::size_t>(sent));
    }
    // An empty buffer is not the end while the object still owes part of the body. The phase then
    // stays, and ReadRequest fills the buffer again.
    if (talk.bodyLeft == 0) talk.phase = Conversation::Phase::Reply;
}

void HttpRelay::ReadReply() {
    Conversation& talk = *conversation_;
    std::array<char, kReadSize> buffer;
    // The limit is tested before a read, so what is owed may go past 256 KiB by what one read
    // adds. Leaving the rest in the socket slows the service down to the object's pace.
    while (talk.owed.size() - talk.owedFrom < kMostOwed) {
        if (talk.owedFrom == talk.owed.size()) {
            talk.owed.clear();
            talk.owedFrom = 0;
        }
        const int count = recv(talk.service->handle, buffer.data(), buffer.size(), 0);
        if (count < 0 && WouldBlock()) return;
        ReplyReader& reply = *talk.reply;
        const ReplyReader::Verdict verdict =
            count > 0 ? reply.Take({buffer.data(), static_cast<std::size_t>(count)}, talk.owed)
            : count == 0 && !WasReset(*talk.service) ? reply.TakeEnd()
                                                     : reply.TakeReset();
        if (verdict == ReplyReader::Verdict::More) continue;
        // The service's connection goes with its reply, so nothing left on it can be mistaken for
        // the start of the next one.
        talk.service.reset();
        if (verdict == ReplyReader::Verdict::Broken) {
            brokeOff_ = brokeOff_ || talk.reply->HeadHasGone();
            // The object sees its own connection end after the part that came, and so learns that
            // the reply broke off.
            talk.endOnceOwedHasGone = true;
        } else if (!talk.reply->EndsByItself()) {
            talk.endOnceOwedHasGone = true;
        }
        talk.reply.reset();
        talk.phase = Conversation::Phase::Request;
        return;
    }
}

void HttpRelay::SendReply() {
    // Runs in whatever phase the conversation is, because the last bytes of a reply may still be
    // owed after ReadReply has gone back to Request.
    Conversation& talk = *conversation_;
    while (!talk.OwesNothing()) {
        const std::size_t left = talk.owed.size() - talk.owedFrom;
        const int sent = send(talk.object->handle, talk.owed.data() + talk.owedFrom,
                              static_cast<int>(std::min<std::size_t>(left, INT_MAX)), 0);
        if (sent < 0 && WouldBlock()) return;
        if (sent <= 0) {
            // The object has left the connection.
            conversation_.reset();
            return;
        }
        talk.owedFrom += static_cast<std::size_t>(sent);
    }
    if (talk.endOnceOwedHasGone) EndConversation();
}

// Needs a conversation, and leaves references to it dangling. Only the sending side is shut down:
// the object gets what was sent and then the stream's end. The socket is kept for the destructor
// to drain, since closing it with unread bytes would send a reset that could cost the object the
// reply's last part.
void HttpRelay::EndConversation() {
    std::unique_ptr<Socket> object = std::move(conversation_->object);
    conversation_.reset();
    shutdown(object->handle, SD_SEND);
    endedConnections_.push_back(std::move(object));
}

}  // namespace limitup
