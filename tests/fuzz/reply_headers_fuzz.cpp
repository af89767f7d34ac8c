// The reply-header reader on any header block, fed line by line as the HTTP library delivers
// it: never a crash, names without a colon or a line feed, values without blanks around them,
// a status that is a real one or 0, and the same result whether lines end in CRLF, LF or nothing.
#include "platform/http/http.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using plinthora::platform::http::ReplyHeaderReader;

std::vector<std::string_view> lines_of(std::string_view block) {
    std::vector<std::string_view> lines;
    while (!block.empty()) {
        const std::size_t end = block.find('\n');
        const std::size_t take = end == std::string_view::npos ? block.size() : end + 1;
        lines.push_back(block.substr(0, take));
        block.remove_prefix(take);
    }
    return lines;
}

std::string_view bare(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view block(reinterpret_cast<const char*>(data), size);
    ReplyHeaderReader as_sent;
    ReplyHeaderReader crlf;
    ReplyHeaderReader unterminated;
    for (const std::string_view line : lines_of(block)) {
        as_sent.read_line(line);
        crlf.read_line(std::string(bare(line)) + "\r\n");
        unterminated.read_line(bare(line));
    }
    const auto status = as_sent.status();
    if (status != 0 && (status < 100 || status > 999)) std::abort();
    if (as_sent.complete() && status < 200) std::abort();
    for (const auto& header : as_sent.headers()) {
        if (header.name.empty() || header.name.find_first_of(":\n") != std::string::npos) {
            std::abort();
        }
        if (header.value.find('\n') != std::string::npos) std::abort();
        const std::string_view value = header.value;
        if (!value.empty() && (value.front() == ' ' || value.front() == '\t' ||
                               value.back() == ' ' || value.back() == '\t')) {
            std::abort();
        }
    }
    for (const ReplyHeaderReader* other : {&crlf, &unterminated}) {
        if (other->status() != status || other->complete() != as_sent.complete() ||
            other->headers() != as_sent.headers()) {
            std::abort();
        }
    }
    return 0;
}
