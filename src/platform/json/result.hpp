// The outcome of reading a JSON record: the record itself or a message saying why not.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace plinthora::platform::json {

struct ReadError {
    std::string message;

    bool operator==(const ReadError&) const = default;
};

template <class T>
class ReadResult {
public:
    ReadResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    ReadResult(ReadError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    // Only when !ok().
    const ReadError& error() const { return std::get<1>(state_); }

    // The record, dropping the message.
    std::optional<T> to_optional() && {
        if (!ok()) return std::nullopt;
        return std::get<0>(std::move(state_));
    }

private:
    std::variant<T, ReadError> state_;
};

}  // namespace plinthora::platform::json
