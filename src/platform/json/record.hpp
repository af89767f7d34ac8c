// Reading and writing records through declarative field tables.
//
// A record type R opts in with one function, found by argument-dependent lookup in R's own
// namespace, that lists its fields in declaration order:
//
//     constexpr auto json_fields(json::Type<Queue>) {
//         return json::fields(json::optional("id", &Queue::id),
//                             json::optional("mapId", &Queue::map_id));
//     }
//
// The JSON kind of each field follows from its member type: std::string (a string),
// std::int64_t / std::uint32_t / std::uint16_t / std::uint8_t (a whole number in range; a
// fraction or exponent fails), double (any number), bool, std::optional<std::string> (a string
// or null; the only nullable kind), std::vector<X> (an array of X), another record (an object or
// an array of its fields), and, for writing only, std::pair<std::string, std::string> (a
// two-element array). `required` fields fail the read when missing; `optional` ones keep the
// value the record's member initialiser gives them.
//
// Reading: object form (exact keys after escape decoding; a repeated known key fails; unknown
// keys are skipped whatever their well-formed value) or array form (elements in field order; a
// longer array fails; a shorter one leaves the remaining fields missing). Only white space may
// surround the value. A failure anywhere fails the whole read; no partial record escapes.
#pragma once

#include "platform/json/result.hpp"
#include "platform/json/tree.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace plinthora::platform::json {

template <class R>
struct Type {};

enum class Need : std::uint8_t { Optional, Required };

template <class R, class M>
struct Field {
    std::string_view key;
    M R::*member;
    Need need;
};

template <class R, class M>
constexpr Field<R, M> required(std::string_view key, M R::*member) {
    return {key, member, Need::Required};
}

template <class R, class M>
constexpr Field<R, M> optional(std::string_view key, M R::*member) {
    return {key, member, Need::Optional};
}

template <class... F>
constexpr std::tuple<F...> fields(F... f) {
    return {f...};
}

template <class R>
concept Record = requires {
    json_fields(Type<R>{});
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
inline constexpr bool is_integer =
    std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint32_t> ||
    std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::uint8_t>;

std::string quoted(std::string_view key);
// "<key>: <inner>" or "[<index>]: <inner>", so a nested failure says where it happened.
std::string within(std::string_view key, const std::string& inner);
std::string within(std::size_t index, const std::string& inner);
bool starts_as_record(std::string_view text);

template <class T>
bool read_value(const Document& doc, std::uint32_t index, T& out, std::string& error);

template <Record R>
bool read_record(const Document& doc, std::uint32_t index, R& out, std::string& error);

template <class T>
bool read_integer(const Node& node, T& out, std::string& error) {
    if (node.kind == Kind::Unsigned) {
        if (node.unsigned_value <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            out = static_cast<T>(node.unsigned_value);
            return true;
        }
        error = "integer out of range";
        return false;
    }
    if (node.kind == Kind::Negative) {
        if constexpr (std::is_signed_v<T>) {
            out = static_cast<T>(node.negative);
            return true;
        } else {
            error = "integer out of range";
            return false;
        }
    }
    error = node.kind == Kind::Float ? "expected a whole number" : "expected an integer";
    return false;
}

template <class T>
bool read_value(const Document& doc, std::uint32_t index, T& out, std::string& error) {
    const Node& node = doc.node(index);
    if constexpr (std::is_same_v<T, std::string>) {
        if (node.kind != Kind::String) {
            error = "expected a string";
            return false;
        }
        out.assign(doc.text(node));
        return true;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (node.kind == Kind::Null) {
            out.reset();
            return true;
        }
        if (node.kind != Kind::String) {
            error = "expected a string or null";
            return false;
        }
        out.emplace(doc.text(node));
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (node.kind != Kind::Boolean) {
            error = "expected true or false";
            return false;
        }
        out = node.boolean;
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        switch (node.kind) {
            case Kind::Unsigned:
                out = static_cast<double>(node.unsigned_value);
                return true;
            case Kind::Negative:
                out = static_cast<double>(node.negative);
                return true;
            case Kind::Float:
                out = node.floating;
                return true;
            default:
                error = "expected a number";
                return false;
        }
    } else if constexpr (is_integer<T>) {
        return read_integer(node, out, error);
    } else if constexpr (IsVector<T>::value) {
        if (node.kind != Kind::Array) {
            error = "expected an array";
            return false;
        }
        out.clear();
        std::size_t position = 0;
        for (std::uint32_t child = index + 1; child < node.end; child = doc.node(child).end) {
            std::string inner;
            if (!read_value(doc, child, out.emplace_back(), inner)) {
                error = within(position, inner);
                return false;
            }
            ++position;
        }
        return true;
    } else if constexpr (Record<T>) {
        return read_record(doc, index, out, error);
    } else {
        static_assert(sizeof(T) == 0, "no JSON reading for this member type");
    }
}

// Calls f with the field at runtime position i of the table; false when i is past its end.
template <class Table, class F, std::size_t... I>
bool with_field(const Table& table, std::size_t i, F&& f, std::index_sequence<I...>) {
    return ((i == I ? (f(std::get<I>(table)), true) : false) || ...);
}

template <class Table, class F>
bool with_field(const Table& table, std::size_t i, F&& f) {
    return with_field(table, i, std::forward<F>(f),
                      std::make_index_sequence<std::tuple_size_v<Table>>{});
}

template <class Table, std::size_t... I>
std::size_t field_index(const Table& table, std::string_view key, std::index_sequence<I...>) {
    std::size_t found = sizeof...(I);
    static_cast<void>(((std::get<I>(table).key == key ? (found = I, true) : false) || ...));
    return found;
}

template <Record R>
bool read_record(const Document& doc, std::uint32_t index, R& out, std::string& error) {
    static constexpr auto table = json_fields(Type<R>{});
    constexpr std::size_t count = std::tuple_size_v<decltype(table)>;
    static_assert(count <= 64, "a record has at most 64 fields");
    constexpr auto sequence = std::make_index_sequence<count>{};

    const Node& node = doc.node(index);
    std::uint64_t seen = 0;
    bool ok = true;
    auto read_field = [&](std::uint32_t at, const auto& field, auto&& label) {
        std::string inner;
        if (!read_value(doc, at, out.*field.member, inner)) {
            error = within(label, inner);
            ok = false;
        }
    };

    if (node.kind == Kind::Object) {
        for (std::uint32_t child = index + 1; child < node.end; child = doc.node(child).end) {
            const std::string_view key = doc.key(doc.node(child));
            const std::size_t i = field_index(table, key, sequence);
            if (i == count) continue;  // unknown: skipped with its whole value
            if ((seen >> i) & 1U) {
                error = "repeated key " + quoted(key);
                return false;
            }
            seen |= std::uint64_t{1} << i;
            with_field(table, i, [&](const auto& field) { read_field(child, field, field.key); });
            if (!ok) return false;
        }
    } else if (node.kind == Kind::Array) {
        std::size_t position = 0;
        for (std::uint32_t child = index + 1; child < node.end; child = doc.node(child).end) {
            if (position == count) {
                error = "array has more than " + std::to_string(count) + " elements";
                return false;
            }
            with_field(table, position,
                       [&](const auto& field) { read_field(child, field, position); });
            if (!ok) return false;
            seen |= std::uint64_t{1} << position;
            ++position;
        }
    } else {
        error = "expected an object or an array";
        return false;
    }

    for (std::size_t i = 0; i < count; ++i) {
        if ((seen >> i) & 1U) continue;
        with_field(table, i, [&](const auto& field) {
            if (field.need == Need::Required && ok) {
                error = "missing required key " + quoted(field.key);
                ok = false;
            }
        });
        if (!ok) return false;
    }
    return true;
}

// ---- writing ----

template <class Json, class T>
Json to_json(const T& value);

template <class Json, Record R>
Json record_to_json(const R& record) {
    static constexpr auto table = json_fields(Type<R>{});
    Json object = Json::object();
    std::apply(
        [&](const auto&... field) {
            ((object[std::string(field.key)] = to_json<Json>(record.*field.member)), ...);
        },
        table);
    return object;
}

template <class Json, class T>
Json to_json(const T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, double> || is_integer<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return value ? Json(*value) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, std::pair<std::string, std::string>>) {
        return Json::array({Json(value.first), Json(value.second)});
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(to_json<Json>(element));
        return array;
    } else if constexpr (Record<T>) {
        return record_to_json<Json>(value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON writing for this member type");
    }
}

// Texts are UTF-8 already; anything that is not is replaced rather than failing the write.
std::string dump(const nlohmann::ordered_json& value, int indent);
std::string dump(const nlohmann::json& value);

}  // namespace detail

// Reads one record from a whole JSON text.
template <Record R>
ReadResult<R> read(std::string_view text) {
    // The first non-space character must open the record: this also refuses a byte-order mark.
    if (!detail::starts_as_record(text)) return read_error("expected an object or an array");
    try {
        ReadResult<Document> doc = parse(text);
        if (!doc) return fail(doc.error());
        R record{};
        std::string error;
        if (!detail::read_record(doc.value(), 0, record, error)) return read_error(error);
        return record;
    } catch (const std::bad_alloc&) {
        return read_error("out of memory");
    }
}

// Compact, members in declared order.
template <Record R>
std::string write_compact(const R& record) {
    return detail::dump(detail::record_to_json<nlohmann::ordered_json>(record), -1);
}

// Compact, members (at every level) in byte order of their keys.
template <Record R>
std::string write_sorted(const R& record) {
    return detail::dump(detail::record_to_json<nlohmann::json>(record));
}

// One member per line indented by two spaces, ": " between key and value, the closing brace on
// its own line, no newline at the end; members in declared order.
template <Record R>
std::string write_pretty(const R& record) {
    return detail::dump(detail::record_to_json<nlohmann::ordered_json>(record), 2);
}

}  // namespace plinthora::platform::json
