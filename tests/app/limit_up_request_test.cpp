/*
 * Checks a search for limit-up rows from the URL it asks for to the table cells it returns. Row
 * tests hand bytes straight to ReadLimitUpReply, while the fixture's tests queue replies on a
 * loopback server and let FetchLimitUpRows make real HTTP requests to it. A result carries rows or
 * a failure message, and the tests hold the two apart: a valid reply without a pool is an empty
 * day, not a failure. The rest covers redirects, the deadline, scarce memory, size limits and
 * damaged replies.
 */
#include "app/limit_up_request.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/fatal_error.h"
#include "runtime/text_operations.h"
#include "support/loopback_server.h"
#include "support/printers.h"
#include "support/sample_replies.h"

namespace limitup {
namespace {

using namespace std::string_literals;
using testing::Contains;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

// A token of this form is accepted, while "short" in a later test is refused before anything is
// sent.
const TextValue kToken = "0123456789abcdef0123456789abcdef"_t;
// This message stands for more than a failed connection: the tests also expect it for a truncated
// reply, a missed deadline, memory that ran out and a pool with too many rows.
const TextValue kNoReply = "无法连接行情服务。"_t;
const TextValue kNotJson = "行情服务的应答不是有效的 JSON。"_t;

/// The cells of a row, each followed by "|".
std::string CellsOf(const LimitUpRow& row) {
    std::string cells;
    for (const TextValue& cell : row) cells += cell.ToUtf8() + "|";
    return cells;
}

/// The cells of the row that one element of the pool gives.
std::string RowOf(const std::string& element) {
    // The element is put into the smallest reply that has a pool. If no row comes of it, at(0)
    // throws and the test fails there instead of reading past the end.
    const std::string reply = R"({"data":{"pool":[)" + element + "]}}";
    return CellsOf(ReadLimitUpReply(BytesOf(reply)).rows.at(0));
}

TEST(LimitUpRows, FormatEachMemberForItsColumn) {
    // The price is in thousandths, so 12345 is 12.345 and rounds to 12.35. Amounts are divided by
    // 100,000,000: 50000000 becomes 0.5亿. The rate 1.005 must round up to 1.01 although the
    // nearest double lies slightly below it, and 10.004 drops its zeros to become 10. The time
    // 92500 gets a leading zero before it is split, and ct comes before days in 3/5.
    EXPECT_EQ(
        RowOf(R"({"c":"000123","n":"示例乗","zdp":1.005,"p":12345,"ltsz":1234567890,
                        "hs":10.004,"fund":50000000,"fbt":92500,"lbt":142501,"zbc":4,
                        "zttj":{"days":5,"ct":3},"lbc":2,"hybk":"软件"})"),
        "1|000123|示例乗|1.01%|12.35|12.35亿|10%|0.5亿|09:25:00|14:25:01|4次|3/5|2连板|软件|");
    // Full-width digits count as digits, so the text -９.９９５ rounds to -10. A dash or an array
    // where a number belongs gives 0. The time 930 is cut into two characters, then the rest,
    // without padding, hence "93:0:". The missing second time leaves just its colons.
    EXPECT_EQ(RowOf(R"({"c":7,"zdp":"-９.９９５","p":"-","hs":[],"fbt":930,"zttj":1,"lbc":1})"),
              "1|7||-10%|0|0亿|0%|0亿|93:0:|::|次|/|首板||");
    // An element with nothing to show, even one that is not an object, still takes a numbered row,
    // so rows match the elements of the pool one for one.
    for (const char* element : {"{}", "null", "7", "[]"}) {
        EXPECT_EQ(RowOf(element), "1|||0%|0|0亿|0%|0亿|::|::|次|/|首板||");
    }
}

TEST(LimitUpRows, HalfASurrogatePairInANameLosesNoRow) {
    // The second element shows that reading carries on past the broken name.
    const std::string reply = R"({"data":{"pool":[{"n":"\ud800A"},{"n":"示例"}]}})";
    const LimitUpResult result = ReadLimitUpReply(BytesOf(reply));
    ASSERT_THAT(result.rows, SizeIs(2));
    EXPECT_EQ(result.rows[0][2], "?A"_t);
    EXPECT_EQ(result.rows[1][2], "示例"_t);
}

// JavaScript reads a number beyond a double as an infinity, whose text holds no leading number.
TEST(LimitUpRows, NumbersBeyondADoubleLoseNoRow) {
    // Numeric columns fall back to 0 for an infinity, while columns that use the value's text show
    // inf, as in "inf/0", where 1e-400 has become 0. The member "unread" belongs to no column, and
    // its size must not spoil the reply either.
    const std::string reply = R"({"meta":{"x":1e400},"data":{"pool":[{"c":1E+400,"zdp":1e400,
        "p":-1e400,"zbc":-1e400,"zttj":{"ct":1e400,"days":1e-400},"lbc":1e400,"unread":-1e999},
        {"c":"000001"}]}})";
    const LimitUpResult result = ReadLimitUpReply(BytesOf(reply));
    ASSERT_THAT(result.rows, SizeIs(2));
    EXPECT_EQ(CellsOf(result.rows[0]), "1|inf||0%|0|0亿|0%|0亿|::|::|-inf次|inf/0|首板||");
    EXPECT_EQ(result.rows[1][1], "000001"_t);
}

TEST(LimitUpRows, JsonWithoutAPoolIsADayWithoutLimitUps) {
    // The root itself may be anything that is JSON. An object with a member named "0" and a string
    // of two characters could be indexed like arrays, but neither counts as a pool.
    for (const std::string reply : {"null", "0", "[]", R"({"data":null})",
                                    R"({"data":{"pool":null}})", R"({"data":{"pool":[]}})",
                                    R"({"data":{"pool":{"0":{}}}})", R"({"data":{"pool":"ab"}})"}) {
        const LimitUpResult result = ReadLimitUpReply(BytesOf(reply));
        EXPECT_FALSE(result.Failed()) << reply;
        EXPECT_THAT(result.rows, IsEmpty()) << reply;
    }
}

TEST(LimitUpRows, ADateCannotAddToTheQuery) {
    const Settings settings{"host"_t, kToken};
    EXPECT_THAT(BuildLimitUpUrl(settings, {}).Bytes(), EndsWith("&date="));
    // Letters, digits and -_.~ pass through, and the other bytes become percent codes, so an
    // ampersand cannot begin a new parameter. The Chinese character is sent as its two bytes in
    // code page 936, D5 and C7, not as UTF-8.
    EXPECT_THAT(BuildLimitUpUrl(settings, "aZ9-_.~ &%\r涨"_t).Bytes(),
                EndsWith("&date=aZ9-_.~%20%26%25%0D%D5%C7"));
}

/// A server on port 80 at a loopback address that no other test holds, such as the same test of
/// the other build; none where no test may listen on that port.
std::unique_ptr<LoopbackServer> ServerOnPort80(const std::string& reply) {
    // The constructor throws when it cannot listen at an address, and the loop goes on to the next
    // one. After 64 failures the caller gets a null pointer and has to skip its check.
    for (int last = 1; last <= 64; ++last) {
        try {
            const std::string address = "127.0.80." + std::to_string(last);
            return std::make_unique<LoopbackServer>(reply, address.c_str(), 80);
        } catch (const std::runtime_error&) {
        }
    }
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so replies queued and requests recorded in one
// test do not reach the next.
class LimitUpRequest : public testing::Test {
protected:
    LimitUpResult Fetch() { return FetchLimitUpRows({server_.Host(), kToken}, "20240229"_t); }
    LimitUpResult FetchBody(const std::string& body) {
        // The reply has to be queued before the search starts, because Fetch returns only once the
        // search is over.
        server_.ReplyNext(HttpReply(200, body));
        return Fetch();
    }

    LoopbackServer server_;
};

TEST_F(LimitUpRequest, AsksForTheDateAndNumbersTheRowsInTheirOrder) {
    const LimitUpResult result = FetchBody(SampleReply(170));
    EXPECT_FALSE(result.Failed());
    ASSERT_THAT(result.rows, SizeIs(170));
    EXPECT_EQ(result.rows.back()[0], "170"_t);
    EXPECT_EQ(result.rows.back()[1], "000170"_t);
    // The page size in the request equals the 170 rows of the reply. The colon in the sort order
    // is sent as %3A.
    EXPECT_EQ(server_.Requests().at(0).line,
              "GET /getTopicZTPool?ut=" + kToken.Bytes() +
                  "&dpt=wz.ztzt&Pageindex=0&pagesize=170&sort=fbt%3Aasc&date=20240229 HTTP/1.1");
}

#ifdef LIMITUP_CHECKED

/// Makes the allocations of this thread above a size fail, as if memory had run out.
class ScarceMemory {
public:
    // The limit and the thread are stored before the hook is installed, so the first allocation it
    // sees is judged by them. Both are static, so two objects alive at once would share one limit,
    // and the end of either would lift it.
    explicit ScarceMemory(std::size_t largest) {
        largest_ = largest;
        thread_ = GetCurrentThreadId();
        SetHeapHooks({.refuse = Refuse});
    }
    // The destructor of a copy would remove the hook while the first object still relied on it.
    ScarceMemory(const ScarceMemory&) = delete;
    ScarceMemory& operator=(const ScarceMemory&) = delete;
    ~ScarceMemory() { SetHeapHooks({}); }

private:
    static bool Refuse(std::size_t bytes) {
        // Other threads keep their memory, so the shortage is confined to the code under test.
        return bytes > largest_ && GetCurrentThreadId() == thread_;
    }

    static inline std::size_t largest_ = 0;
    static inline DWORD thread_ = 0;
};

// A reply is the one thing whose size is not the program's to choose, so memory that it cannot
// have costs that search alone.
TEST_F(LimitUpRequest, MemoryThatAReplyCannotHaveFailsOnlyItsSearch) {
    const std::string reply = SampleReply(170);
    // Half the reply's size refuses a block that could hold it whole. With 4096 bytes much smaller
    // blocks fail too.
    for (const std::size_t largest : {reply.size() / 2, std::size_t{4096}}) {
        SCOPED_TRACE(largest);
        LimitUpResult read;
        LimitUpResult fetched;
        {
            // The inner scope ends the shortage before the next reply is queued and before the
            // results are checked, as both may need large blocks of their own.
            const ScarceMemory scarce(largest);
            read = ReadLimitUpReply(BytesOf(reply));
        }
        server_.ReplyNext(HttpReply(200, reply));
        {
            const ScarceMemory scarce(largest);
            fetched = Fetch();
        }
        EXPECT_EQ(read.failure, kNoReply);
        EXPECT_EQ(fetched.failure, kNoReply);
    }
    // The same reply is read in full once memory is back, so the failed searches left nothing
    // behind that hinders a later one.
    EXPECT_THAT(FetchBody(reply).rows, SizeIs(170));
}

#endif

TEST_F(LimitUpRequest, SendsNothingWithInvalidSettings) {
    EXPECT_EQ(FetchLimitUpRows({server_.Host(), "short"_t}, {}).failure,
              "服务地址或访问令牌未设置或无效，请检查 limitup.ini。"_t);
    // The message alone would not prove this: the server must have seen no request.
    EXPECT_THAT(server_.Requests(), IsEmpty());
}

TEST_F(LimitUpRequest, SaysWhyItFailed) {
    const std::string body = SampleReply(2);
    const std::string whole = HttpReply(200, body);
    // A reply one byte short counts as no reply, not as bad JSON. The status decides before the
    // body does, so a valid body with 500 or 300 still fails, while any failure at 299 would be
    // wrong. An empty body with status 200 is not JSON.
    const std::pair<std::string, TextValue> cases[] = {
        {whole.substr(0, whole.size() - 1), kNoReply},
        {HttpReply(500, body), "行情服务返回错误（HTTP 500）。"_t},
        {HttpReply(300, body), "行情服务返回错误（HTTP 300）。"_t},
        {HttpReply(200, "<html>"), kNotJson},
        {HttpReply(200), kNotJson},
        {HttpReply(299, body), {}},
    };
    for (const auto& [reply, failure] : cases) {
        server_.ReplyNext(reply);
        const LimitUpResult result = Fetch();
        EXPECT_EQ(result.failure, failure) << reply;
        // Rows are missing exactly when there is a failure, so a caller never gets both or neither
        // in these cases.
        EXPECT_EQ(result.rows.empty(), result.Failed()) << reply;
    }
    // The temporary server is gone at the end of this statement, which leaves an address where
    // nothing listens.
    const TextValue closedPort = LoopbackServer().Host();
    EXPECT_EQ(FetchLimitUpRows({closedPort, kToken}, {}).failure, kNoReply);
}

TEST_F(LimitUpRequest, TheTokenStaysWithTheServicesHost) {
    const LoopbackServer elsewhere(HttpReply(200, SampleReply(1)), "127.0.0.2");
    const std::string host = server_.Host().Bytes();
    const std::string otherPort = LoopbackServer().Host().Bytes();
    // A redirect is followed when scheme, host and port stay the same, whether the location is
    // absolute, relative or just a query. The fragment is not sent. In the entry with "@" the
    // service's host is merely the user name, and the real host is the one after it.
    const std::pair<std::string, std::string> redirects[] = {
        // Location, and the request line of the request that follows it, if any.
        {"/moved?day=1#top", "GET /moved?day=1 HTTP/1.1"},
        {"moved", "GET /moved HTTP/1.1"},
        {"?day=1", "GET /getTopicZTPool?day=1 HTTP/1.1"},
        {"HTTP://" + host + "/moved", "GET /moved HTTP/1.1"},
        {"//" + host, "GET / HTTP/1.1"},
        {elsewhere.Url("/elsewhere"_t).Bytes(), ""},
        {"//" + elsewhere.Host().Bytes() + "/elsewhere", ""},
        {"http://" + host + "@" + elsewhere.Host().Bytes() + "/elsewhere", ""},
        {"http://" + otherPort + "/elsewhere", ""},
        {"https://" + host + "/moved", ""},
        {"", ""},
    };
    // The referer stops before the query, so it does not carry the token.
    const std::string referer = "Referer: http://" + host + "/getTopicZTPool";
    for (const auto& [location, followedBy] : redirects) {
        SCOPED_TRACE(location);
        // The server keeps the requests of earlier rounds, so each round counts from here.
        const std::size_t asked = server_.Requests().size();
        server_.ReplyNext(HttpReply(302, {}, {"Location: " + location}));
        // The second reply is queued only where a second request is due. Otherwise it would be
        // left over and answer the next round's first request.
        if (!followedBy.empty()) server_.ReplyNext(HttpReply(200, SampleReply(2)));

        const LimitUpResult result = Fetch();
        const std::vector<RecordedRequest> requests = server_.Requests();
        if (followedBy.empty()) {
            // A redirect that is not followed is reported with its own status.
            EXPECT_EQ(result.failure, "行情服务返回错误（HTTP 302）。"_t);
            ASSERT_EQ(requests.size(), asked + 1);
        } else {
            EXPECT_THAT(result.rows, SizeIs(2));
            ASSERT_EQ(requests.size(), asked + 2);
            EXPECT_EQ(requests.back().line, followedBy);
        }
        for (const RecordedRequest& request : std::span(requests).subspan(asked)) {
            EXPECT_THAT(request.headers, Contains(referer));
        }
    }
    EXPECT_THAT(elsewhere.Requests(), IsEmpty());

    const LoopbackServer loop(HttpReply(302, {}, {"Location: /again"}));
    EXPECT_EQ(FetchLimitUpRows({loop.Host(), kToken}, {}).failure,
              "行情服务返回错误（HTTP 302）。"_t);
    // The server redirects to itself without end, so these are the first request and the ten
    // redirects followed after it.
    EXPECT_EQ(loop.Requests().size(), 11U);

    // Port 80 goes without saying. Not every machine lets a test listen there.
    const std::unique_ptr<LoopbackServer> onPort80 = ServerOnPort80(HttpReply(200, SampleReply(3)));
    // This check comes last because skipping leaves the test, and the checks above have then
    // already run.
    if (!onPort80) GTEST_SKIP() << "No server may listen on port 80 here.";
    const std::string hostAndPort = onPort80->Host().Bytes();
    const std::string address = hostAndPort.substr(0, hostAndPort.rfind(':'));
    // One side names port 80 and the other leaves it out, in both directions. The two must count
    // as the same host, so the redirect is followed and the server's standing reply gives three
    // rows.
    for (const auto& [service, location] : {std::pair(address + ":80", "http://" + address + "/x"),
                                            std::pair(address, "http://" + address + ":80/x")}) {
        onPort80->ReplyNext(HttpReply(302, {}, {"Location: " + location}));
        EXPECT_THAT(FetchLimitUpRows({TextValue::FromUtf8(service), kToken}, {}).rows, SizeIs(3))
            << location;
        EXPECT_EQ(onPort80->Requests().back().line, "GET /x HTTP/1.1") << location;
    }
}

// Each hop keeps within its own time-outs, but not the search as a whole within its minute.
TEST_F(LimitUpRequest, OneDeadlineCoversTheRedirectsOfASearch) {
    // Five waits of 14 seconds make 70. The fifth request goes out after about 56 seconds, inside
    // the minute, but its answer would come too late. That is why the server sees all five
    // requests and the search still fails.
    constexpr int kHops = 5;
    for (int hop = 1; hop <= kHops; ++hop) {
        // The hop is captured by value, because the reply is made after the loop has moved on.
        server_.RespondNext([hop](const RecordedRequest&) {
            std::this_thread::sleep_for(std::chrono::seconds(14));
            return hop < kHops ? HttpReply(302, {}, {"Location: /hop" + std::to_string(hop)})
                               : HttpReply(200, SampleReply(2));
        });
    }
    EXPECT_EQ(Fetch().failure, kNoReply);
    EXPECT_EQ(server_.Requests().size(), std::size_t{kHops});
}

TEST_F(LimitUpRequest, OddValuesInAnyMemberCostNoRow) {
    const OddReply reply = ReplyWithOddValues();
    EXPECT_EQ(std::ssize(FetchBody(reply.body).rows), reply.rowCount);
}

TEST_F(LimitUpRequest, ValuesThatCannotBeHeldAreNotJson) {
    // The length of 3 is given because a string built from the literal alone would end at the zero
    // byte. The last value is nested too deeply to parse.
    for (const std::string& value :
         {std::string("NaN"), std::string("\"\0\"", 3), std::string(100'000, '[')}) {
        EXPECT_EQ(FetchBody(ReplyWithMember("p", value)).failure, kNotJson) << value.substr(0, 9);
    }
}

TEST_F(LimitUpRequest, TakesAHugeNameAndAHugePool) {
    const std::string name(1 << 20, 'x');
    // Comparing inside EXPECT_TRUE keeps a failure from printing two names of a mebibyte each.
    EXPECT_TRUE(FetchBody(ReplyWithMember("n", '"' + name + '"')).rows.at(0)[2].Bytes() == name);

    std::string reply = R"({"data":{"pool":[)";
    // The loop adds 99,999 elements, each with a trailing comma, so the one appended after it
    // makes exactly 100,000, which is still accepted. Two more elements in its place make 100,001,
    // which is refused.
    for (int row = 1; row < 100'000; ++row) reply += R"({"c":"x"},)";
    const LimitUpResult result = FetchBody(reply + R"({"c":"last"}]}})");
    ASSERT_EQ(result.rows.size(), 100'000u);
    EXPECT_EQ(result.rows.back()[1], "last"_t);

    // More would cost the rows' memory however small each element is.
    EXPECT_EQ(FetchBody(reply + R"({"c":"x"},{"c":"one too many"}]}})").failure, kNoReply);
    // Four mebibytes of ",{}" hold about 1.4 million elements, so the limit has to go by the
    // number of rows and not by the size of the reply.
    std::string empties = R"({"data":{"pool":[{})";
    while (empties.size() < 4 << 20) empties += ",{}";
    EXPECT_EQ(FetchBody(empties + "]}}").failure, kNoReply);
}

TEST_F(LimitUpRequest, ABodyCutAnywhereIsAFailure) {
    const std::string body = SampleReply(2);
    for (std::size_t length = 0; length < body.size(); ++length) {
        // The cut body goes straight to the reader, since over HTTP a short reply would fail
        // earlier and with the other message. The lengths stop one short of the full body, which
        // is valid.
        EXPECT_EQ(ReadLimitUpReply(BytesOf(body).first(length)).failure, kNotJson) << length;
    }
}

TEST_F(LimitUpRequest, AMutatedReplyGivesRowsOrAFailure) {
    constexpr int kSeeds = 2000;
    constexpr int kSeedsOverHttp = 40;
    int failures = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string body = MutatedReply(seed);
        // Only the first 40 seeds make a real request, and the other 1960 go directly to the
        // reader.
        const LimitUpResult result =
            seed < kSeedsOverHttp ? FetchBody(body) : ReadLimitUpReply(BytesOf(body));
        if (!result.Failed()) continue;
        ++failures;
        EXPECT_EQ(result.failure, kNotJson);
        EXPECT_THAT(result.rows, IsEmpty());
    }
    // Between 500 and 1500 of the 2000 replies must fail. Outside that range the mutations would
    // hardly test one of the two outcomes.
    EXPECT_GT(failures, kSeeds / 4);
    EXPECT_LT(failures, kSeeds * 3 / 4);
}

}  // namespace
}  // namespace limitup
