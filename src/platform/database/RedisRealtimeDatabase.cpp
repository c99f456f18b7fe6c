/*
 * Runs read-modify-write transactions on JSON nodes held by a Redis server, over one hiredis
 * connection that is opened on first use and reopened after a failure. RunTransaction and
 * KeepAlive both take mutex_ before touching ctx_ and leave connecting, login and probing to
 * EnsureConnected. Connection and command faults come back in the outcome, and a refused or
 * unanswered command discards the connection.
 */
#include "platform/database/RedisRealtimeDatabase.h"

#include <hiredis/hiredis.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "platform/Log.h"

namespace kelvo {

namespace {
constexpr int kConnectTimeoutMs = 1500;
constexpr int kCommandTimeoutMs = 3000;

struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// hiredis reads %b as a pointer and a size_t length, so values with spaces or zero bytes stay one
// argument. A null result means the connection itself failed; a server error arrives as a reply.
Reply Command(redisContext* ctx, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    void* r = redisvCommand(ctx, format, ap);
    va_end(ap);
    return Reply(static_cast<redisReply*>(r));
}

// Must run before Drop, since the text for a missing reply lives in the context that Drop frees.
std::string ReplyError(redisContext* ctx, const Reply& r) {
    if (!r) return ctx && ctx->errstr[0] ? ctx->errstr : "no reply";
    if (r->type == REDIS_REPLY_ERROR) return std::string(r->str, r->len);
    return "unexpected reply";
}

bool IsOk(const Reply& r) {
    return r && r->type == REDIS_REPLY_STATUS && std::string(r->str, r->len) == "OK";
}

// A pause before retrying a lost race, drawn so that racing players drift apart.
void BackOff(int attempt) {
    static thread_local std::mt19937 draw{std::random_device{}()};
    // Attempt 1 draws from 1 to 10 ms and attempt 5 from 1 to 30 ms; from attempt 11 on the
    // ceiling stays at 60 ms.
    int ceiling = std::min(5 + attempt * 5, 60);
    std::uniform_int_distribution<int> ms(1, ceiling);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms(draw)));
}
}  // namespace

RedisRealtimeDatabase::RedisRealtimeDatabase(DatabaseAddress address)
    : address_(std::move(address)) {}

RedisRealtimeDatabase::~RedisRealtimeDatabase() {
    Drop();
}

std::string RedisRealtimeDatabase::Describe() const {
    std::string who = address_.user.empty() ? "" : address_.user + "@";
    return "leaderboard on redis://" + who + address_.host + ":" + std::to_string(address_.port);
}

// Works with no connection too. A null ctx_ makes the next EnsureConnected dial again, and
// answering_ is atomic because IsAnswering reads it without the lock.
void RedisRealtimeDatabase::Drop() {
    if (ctx_) redisFree(ctx_);
    ctx_ = nullptr;
    answering_ = false;
}

// The caller must hold mutex_. hiredis keeps err set once a connection has failed, so such a
// context is thrown away and replaced.
bool RedisRealtimeDatabase::EnsureConnected(std::string* error) {
    if (ctx_ && ctx_->err == 0) return true;
    Drop();
    timeval connectTimeout{kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000};
    ctx_ = redisConnectWithTimeout(address_.host.c_str(), address_.port, connectTimeout);
    // A failed connect usually yields a context with err set; null means that not even the context
    // could be allocated.
    if (!ctx_ || ctx_->err) {
        *error = std::string("cannot connect: ") + (ctx_ ? ctx_->errstr : "out of memory");
        Drop();
        return false;
    }
    timeval commandTimeout{kCommandTimeoutMs / 1000, (kCommandTimeoutMs % 1000) * 1000};
    redisSetTimeout(ctx_, commandTimeout);
    if (!address_.user.empty() || !address_.password.empty()) {
        // The password goes as its own argument, never formatted into a command line.
        Reply r = address_.user.empty()
                      ? Command(ctx_, "AUTH %b", address_.password.data(), address_.password.size())
                      : Command(ctx_, "AUTH %b %b", address_.user.data(), address_.user.size(),
                                address_.password.data(), address_.password.size());
        if (!IsOk(r)) {
            *error = "login refused: " + ReplyError(ctx_, r);
            Drop();
            return false;
        }
    }
    // A server that demands a login still accepts the connection, so a missing password shows up
    // here as an error reply.
    Reply pong = Command(ctx_, "PING");
    if (!pong || pong->type == REDIS_REPLY_ERROR) {
        *error = "no answer to PING: " + ReplyError(ctx_, pong);
        Drop();
        return false;
    }
    answering_ = true;
    if (!lastConnectError_.empty()) Log::Info(Describe(), ": connected again");
    lastConnectError_.clear();
    return true;
}

void RedisRealtimeDatabase::KeepAlive() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string error;
    if (ctx_ && ctx_->err == 0) {
        Reply pong = Command(ctx_, "PING");
        if (pong && pong->type != REDIS_REPLY_ERROR) return;
        Drop();
    }
    if (!EnsureConnected(&error) && error != lastConnectError_) {
        Log::Warn(Describe(), ": ", error);
        lastConnectError_ = error;
    }
}

TransactionOutcome RedisRealtimeDatabase::RunTransaction(const std::string& path,
                                                         const TransactionUpdate& update) {
    std::lock_guard<std::mutex> lock(mutex_);
    TransactionOutcome out;
    auto fail = [&](const std::string& what, bool dropConnection = true) {
        out.fault = true;
        out.error = what;
        // A connection left in the middle of a WATCH or MULTI is of no further use.
        if (dropConnection) Drop();
        return out;
    };
    std::string error;
    if (!EnsureConnected(&error)) {
        lastConnectError_ = error;
        return fail(error);
    }
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (attempt > 0) BackOff(attempt);
        Reply watched = Command(ctx_, "WATCH %b", path.data(), path.size());
        if (!IsOk(watched)) return fail("WATCH refused: " + ReplyError(ctx_, watched));
        Reply got = Command(ctx_, "GET %b", path.data(), path.size());
        if (!got || got->type == REDIS_REPLY_ERROR) return fail("GET refused: " + ReplyError(ctx_, got));
        NodeValue current;
        // A missing key gives a nil reply and leaves current as constructed; text that does not
        // parse becomes null instead of throwing.
        if (got->type == REDIS_REPLY_STRING) {
            current = NodeValue::parse(std::string(got->str, got->len), nullptr, false);
            if (current.is_discarded()) current = nullptr;
        }
        // Runs again after each lost race, so update must work from the value it is given and must
        // not call back into this object, whose mutex is held.
        TransactionDecision decision = update(current);
        out.committed = decision.commit;
        out.value = std::move(decision.value);
        if (!decision.commit) {
            Reply r = Command(ctx_, "UNWATCH");
            if (!IsOk(r)) return fail("UNWATCH refused: " + ReplyError(ctx_, r));
            return out;
        }
        std::string text =
            out.value.dump(-1, ' ', false, NodeValue::error_handler_t::replace);
        Reply multi = Command(ctx_, "MULTI");
        if (!IsOk(multi)) return fail("MULTI refused: " + ReplyError(ctx_, multi));
        Reply queued =
            Command(ctx_, "SET %b %b", path.data(), path.size(), text.data(), text.size());
        // An accepted SET answers QUEUED, not OK, so IsOk would not fit here. Nothing is written
        // until EXEC.
        if (!queued || queued->type == REDIS_REPLY_ERROR) {
            Reply discard = Command(ctx_, "DISCARD");
            return fail("SET refused: " + ReplyError(ctx_, queued));
        }
        Reply exec = Command(ctx_, "EXEC");
        if (!exec || exec->type == REDIS_REPLY_ERROR) return fail("EXEC refused: " + ReplyError(ctx_, exec));
        // An array means the transaction ran; its single element is the SET's own reply, which can
        // still be an error.
        if (exec->type == REDIS_REPLY_ARRAY) {
            if (exec->elements == 1 && exec->element[0]->type == REDIS_REPLY_ERROR)
                return fail("SET failed: " + std::string(exec->element[0]->str,
                                                         exec->element[0]->len));
            return out;
        }
        // A nil reply: someone else wrote the board after our WATCH; read it again.
    }
    // The last pass left committed true from its decision although nothing was stored. The nil
    // EXEC already ended the watch, so the connection is kept.
    out.committed = false;
    return fail("gave up after " + std::to_string(kMaxAttempts) + " lost races", false);
}

}  // namespace kelvo
