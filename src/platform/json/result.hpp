// The outcome of reading a JSON record: the record itself or a message saying why not.
#pragma once

#include "platform/result/result.hpp"

#include <optional>
#include <string>
#include <utility>

namespace plinthora::platform::json {

struct ReadError {
    std::string message;

    bool operator==(const ReadError&) const = default;
};

template <class T>
using ReadResult = Result<T, ReadError>;

inline Failure<ReadError> read_error(std::string message) {
    return Failure<ReadError>{ReadError{std::move(message)}};
}

// The record, dropping the message.
template <class T>
std::optional<T> to_optional(ReadResult<T>&& result) {
    if (!result) return std::nullopt;
    return std::move(result).value();
}

}  // namespace plinthora::platform::json
