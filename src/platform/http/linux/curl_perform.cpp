// The HTTP client over libcurl: one easy handle per call, released when the call ends.
#include "platform/http/http.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace plinthora::platform::http {
namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// curl_global_init is not thread-safe; run it once before the first handle.
bool ensure_global_init() {
    // A function-local static is initialised once even under concurrent first calls, and its
    // result is kept, so a failed start is reported by every later call and never retried.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

bool starts_with_ci(std::string_view text, std::string_view prefix) {
    // Compares only the first prefix.size() characters, ASCII case folded.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool equals_ci(std::string_view a, std::string_view b) {
    // With equal sizes the prefix test covers the whole string.
    return a.size() == b.size() && starts_with_ci(a, b);
}

bool has_line_break(std::string_view text) {
    // A NUL counts too: the value reaches curl through c_str(), which would silently cut it there.
    return text.find_first_of("\r\n") != std::string_view::npos ||
           text.find('\0') != std::string_view::npos;
}

bool valid_header_name(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Visible ASCII other than ':'; space, control bytes and non-ASCII bytes are refused.
        return u > 32 && u < 127 && c != ':';
    });
}

bool names_header(const Request& request, std::string_view name) {
    // Case-insensitive, so "accept" counts as the caller's Accept and stops the blank override
    // below.
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [&](const Header& h) { return equals_ci(h.name, name); });
}

// The proxy settings of the environment must not divert calls to this machine's own services.
// Loopback is decided on the address itself (127.0.0.0/8 or ::1) or the name "localhost", so
// a name that merely begins like one (127.evil.example) still goes through the proxy.
bool is_loopback_host(const std::string& url) {
    // A URL curl cannot parse is treated as not loopback and keeps the environment's proxy.
    Url parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    char* host = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || host == nullptr) {
        return false;
    }
    std::string name(host);
    curl_free(host);
    if (equals_ci(name, "localhost")) return true;
    // An IPv6 host comes back in brackets; they and any "%zone" suffix are removed before the
    // address is parsed, so "[::1%lo]" counts as loopback.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
        name = name.substr(1, name.size() - 2);
        const std::size_t zone = name.find('%');
        if (zone != std::string::npos) name.resize(zone);
        in6_addr v6{};
        return inet_pton(AF_INET6, name.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    in_addr v4{};
    return inet_pton(AF_INET, name.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// Shared by both callbacks of one call: the body grows up to limit, and the header reader tracks
// the reply so a failure can still report its status.
struct Sink {
    std::string body;
    ReplyHeaderReader headers;
    std::size_t limit = 0;
    bool too_large = false;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // The body never exceeds limit, so the subtraction cannot wrap; with limit 10, a body of 8 and
    // a chunk of 3, 3 > 2 marks the reply too large. Returning fewer bytes than given makes curl
    // abort the transfer with a write error.
    if (n > sink.limit - sink.body.size()) {
        sink.too_large = true;
        return 0;
    }
    sink.body.append(data, n);
    return n;
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // curl hands over one header line per call, line break included, which read_line strips.
    sink.headers.read_line(std::string_view(data, n));
    return n;
}

Outcome failure(std::string message, std::uint16_t status = 0) {
    return fail(Error{std::move(message), status});
}

}  // namespace

Outcome perform(const Request& request) {
    // No scheme guessing: a URL without one would otherwise be tried as plain http.
    if (!starts_with_ci(request.url, "http://") && !starts_with_ci(request.url, "https://")) {
        return failure("URL has no http or https scheme");
    }
    if (has_line_break(request.url)) return failure("URL holds a control character");
    for (const auto& header : request.headers) {
        if (!valid_header_name(header.name) || has_line_break(header.value)) {
            return failure("malformed request header");
        }
    }
    if (!ensure_global_init()) return failure("HTTP library could not start");

    Easy easy(curl_easy_init());
    if (!easy) return failure("HTTP client could not be built");
    CURL* h = easy.get();

    // Names and values the caller gave, then blanks for the headers curl would add by itself.
    Slist headers;
    // curl_slist_append returns the list head, or null and leaves the list untouched on failure.
    // release comes before reset because reset would otherwise free the old head, which after the
    // first append is the same list grown now points to.
    auto append = [&headers](const std::string& line) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown == nullptr) return false;
        static_cast<void>(headers.release());
        headers.reset(grown);
        return true;
    };
    bool appended = true;
    for (const auto& header : request.headers) {
        // "Name;" is how curl is told to send a header with an empty value.
        appended = appended && append(header.value.empty() ? header.name + ";"
                                                           : header.name + ": " + header.value);
    }
    // A name followed by ":" and nothing else tells curl to drop a header it would add on its own.
    if (!names_header(request, "Accept")) appended = appended && append("Accept:");
    if (!names_header(request, "Expect")) appended = appended && append("Expect:");
    if (request.method == Method::Post && !names_header(request, "Content-Type")) {
        appended = appended && append("Content-Type:");
    }
    if (!appended) return failure("out of memory for request headers");

    Sink sink;
    sink.limit = request.max_body_bytes;
    // curl writes its message here during perform; the buffer lives until the call ends.
    char error_text[CURL_ERROR_SIZE] = {};

    // curl reads 0 as no time-out, so anything below 1 ms becomes 1 ms (0 or -5 give 1), and the
    // top is one day.
    const long timeout_ms = static_cast<long>(std::clamp<std::chrono::milliseconds::rep>(
        request.timeout.count(), 1, 24L * 60 * 60 * 1000));

    CURLcode set = CURLE_OK;
    auto opt = [&](CURLoption option, auto value) {
        // After the first refused option the rest are skipped, and that first code is reported.
        if (set == CURLE_OK) set = curl_easy_setopt(h, option, value);
    };
    opt(CURLOPT_ERRORBUFFER, error_text);
    opt(CURLOPT_URL, request.url.c_str());
    opt(CURLOPT_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_FOLLOWLOCATION, 0L);
    // The path goes out as written; curl does not squash "/../" or "/./".
    opt(CURLOPT_PATH_AS_IS, 1L);
    // No signals for time-outs, which keeps handles usable on any thread.
    opt(CURLOPT_NOSIGNAL, 1L);
    opt(CURLOPT_TIMEOUT_MS, timeout_ms);
    opt(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    opt(CURLOPT_HTTPHEADER, headers.get());
    opt(CURLOPT_WRITEFUNCTION, &on_body);
    opt(CURLOPT_WRITEDATA, &sink);
    opt(CURLOPT_HEADERFUNCTION, &on_header);
    opt(CURLOPT_HEADERDATA, &sink);
    if (request.method == Method::Post) {
        opt(CURLOPT_POST, 1L);
        opt(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // The size set just above lets the body hold NUL bytes. curl reads this buffer during
        // perform, and the request outlives that.
        opt(CURLOPT_POSTFIELDS, request.body.data());
    } else {
        opt(CURLOPT_HTTPGET, 1L);
    }
    if (request.accept_any_certificate) {
        opt(CURLOPT_SSL_VERIFYPEER, 0L);
        opt(CURLOPT_SSL_VERIFYHOST, 0L);
    }
    if (!request.ca_bundle_path.empty()) opt(CURLOPT_CAINFO, request.ca_bundle_path.c_str());
    // "*" turns every proxy off for this handle, so loopback calls go straight to the local
    // service.
    if (is_loopback_host(request.url)) opt(CURLOPT_NOPROXY, "*");
    if (set != CURLE_OK) return failure(curl_easy_strerror(set));

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        // A reply whose headers came whole keeps its status, whatever became of its body.
        const std::uint16_t status = sink.headers.complete() ? sink.headers.status() : 0;
        // A body over the limit surfaces from curl as a write error, so the flag is checked first
        // to name the real cause.
        if (sink.too_large) return failure("reply body too large", status);
        return failure(error_text[0] != '\0' ? std::string(error_text) : curl_easy_strerror(code),
                       status);
    }
    long status = 0;
    // The code of the last reply received, which is the final one since 1xx replies come before
    // it.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status < 100 || status > 999) return failure("reply without a valid status");

    Response response;
    response.status = static_cast<std::uint16_t>(status);
    response.body = std::move(sink.body);
    response.headers = sink.headers.take_headers();
    return response;
}

}  // namespace plinthora::platform::http
