#pragma once

#include <array>
#include <memory>
#include <optional>

#include "app/http_client.h"
#include "runtime/system.h"
#include "runtime/system_handles.h"
#include "runtime/win32.h"

namespace limitup {

class HttpRelay;

/// The one value for each of the four time-outs of a request; none for the object's own.
std::optional<Milliseconds> EachTimeout(int timeout);

/// Whether the system is Wine, whose request object differs from Windows' in what it waits for.
bool RunsUnderWine();

/// The request object's side of one `HttpClient::Request`, on a thread of its own, so that no call
/// into the object can hold the caller's thread: Wine's object, for one, does not come back from
/// `Abort` while a body keeps coming in small chunks. The caller waits for `FinishSignals` by its
/// own clock, and gives up by letting the exchange go. The thread then aborts the request and ends
/// whenever the object lets it, or with the process.
///
/// Under Wine, the thread carries a plain HTTP request to the service itself, through an
/// `HttpRelay`: Wine's object cannot bear a head that breaks off, nor what a reply leaves on a kept
/// connection, and its reads of a request that was given up end only with their connection. A
/// request over HTTPS, whose stream no relay can read, is left to the object.
///
/// The thread makes its own object in an apartment of its own. A caller's object is called from
/// that thread through the caller's reference, as the system's own object allows.
class HttpExchange {
public:
    /// Sends the request. Nothing when no thread can be had, or when `kMostRequestsLeftRunning`
    /// exchanges that were given up have not ended yet.
    static std::unique_ptr<HttpExchange> Start(const TextValue& url, const HttpOptions& options,
                                               const TextValue& headers);
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;
    /// Gives the exchange up, unless it has finished.
    ~HttpExchange();

    /// Whether the thread has ended, with the whole reply or without, or the exchange gave up by
    /// itself: the reply declared or took more than `kLargestResponseBody`, or its headers were
    /// cut short.
    bool HasFinished() const;
    /// One of them is signalled once it has finished.
    std::array<HANDLE, 2> FinishSignals() const;
    bool HeadersHaveArrived() const;
    /// Empty unless a whole reply came and the thread has ended.
    HttpResponse TakeResponse();

    /// How many exchanges' threads are still running. A thread ends a moment after its exchange
    /// has finished, or whenever the object lets an exchange that was given up end.
    static int ThreadsRunning();

private:
    struct State;

    HttpExchange(std::shared_ptr<State> state, OwnedKernelObject thread);
    static DWORD WINAPI Run(void* threadsShare);
    /// True when it aborted the request.
    static bool Converse(const AutomationObject& request, State& state,
                         std::unique_ptr<HttpRelay>& relay);

    std::shared_ptr<State> state_;
    const OwnedKernelObject thread_;
};

}  // namespace limitup
