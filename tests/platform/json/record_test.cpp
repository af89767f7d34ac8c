/*
 * Tests the JSON record reader and writers. Each type lists its keys in a json_fields overload,
 * chosen through a Type<T> tag, made of required and optional entries that bind a key to a member.
 * read<T> accepts either an object keyed by name or an array giving the fields in declared order,
 * and returns a result with ok(), value() and error().message. write_compact keeps declared order,
 * write_sorted orders keys by name, and write_pretty indents. The cases cover shape, repeated
 * keys, number ranges, value kinds, defaults, UTF-8 and escapes, error wording and round trips.
 */
#include "platform/json/record.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plinthora::platform::json {
namespace {

struct Inner {
    std::int64_t a = 0;
    std::string b;
    bool operator==(const Inner&) const = default;
};

// Each integer width has its own member, so every range edge is tested against its own type.
struct Numbers {
    std::int64_t i64 = 0;
    std::uint32_t u32 = 0;
    std::uint16_t u16 = 0;
    std::uint8_t u8 = 0;
    double f64 = 0.0;
    bool operator==(const Numbers&) const = default;
};

struct Outer {
    std::string name;
    Inner inner;
    std::vector<Inner> list;
    std::vector<std::string> tags;
    std::optional<std::string> note;
    bool flag = false;
    bool operator==(const Outer&) const = default;
};

// Required fields first, then defaults, as in a backend reply.
struct Strict {
    std::string id;
    std::int64_t count = 0;
    // This default is used when extra is absent, but not when it is null.
    std::string extra = "fallback";
    bool operator==(const Strict&) const = default;
};

// Members are declared out of alphabetical order, so compact and sorted output can be told apart.
struct Written {
    std::string zeta;
    std::string alpha;
    std::int64_t mid = 0;
    std::vector<std::pair<std::string, std::string>> pairs;
    std::optional<std::string> maybe;
    bool yes = false;
};

// The entry order here fixes the positions in the array form and the key order of compact output.
constexpr auto json_fields(Type<Inner>) {
    return fields(optional("a", &Inner::a), optional("b", &Inner::b));
}
constexpr auto json_fields(Type<Numbers>) {
    return fields(optional("i64", &Numbers::i64), optional("u32", &Numbers::u32),
                  optional("u16", &Numbers::u16), optional("u8", &Numbers::u8),
                  optional("f64", &Numbers::f64));
}
constexpr auto json_fields(Type<Outer>) {
    return fields(optional("name", &Outer::name), optional("inner", &Outer::inner),
                  optional("list", &Outer::list), optional("tags", &Outer::tags),
                  optional("note", &Outer::note), optional("flag", &Outer::flag));
}
constexpr auto json_fields(Type<Strict>) {
    return fields(required("id", &Strict::id), required("count", &Strict::count),
                  optional("extra", &Strict::extra));
}
constexpr auto json_fields(Type<Written>) {
    return fields(optional("zeta", &Written::zeta), optional("alpha", &Written::alpha),
                  optional("mid", &Written::mid), optional("pairs", &Written::pairs),
                  optional("maybe", &Written::maybe), optional("yes", &Written::yes));
}

struct Case {
    const char* name;
    std::string text;
    bool ok;
};

// read_fn turns a text into pass or fail, so one table of cases can serve any record type.
void expect_cases(const std::vector<Case>& cases, auto read_fn) {
    for (const Case& c : cases) {
        const bool ok = read_fn(c.text);
        EXPECT_EQ(ok, c.ok) << c.name << ": " << c.text;
    }
}

TEST(JsonReadShape, ObjectAndArrayFormsOnly) {
    // Only an object or an array is taken at the top level, with JSON white space around it. A
    // byte-order mark, anything after the value, comments, single quotes, trailing commas and
    // leading zeros all fail.
    expect_cases(
        {
            {"empty object", "{}", true},
            {"empty array", "[]", true},
            {"white space around", " \t\r\n{}\n ", true},
            {"null", "null", false},
            {"number", "7", false},
            {"string", "\"x\"", false},
            {"true", "true", false},
            {"empty input", "", false},
            {"only blanks", "   ", false},
            {"byte-order mark", "\xEF\xBB\xBF{}", false},
            {"trailing comma in object", R"({"name":"x",})", false},
            {"trailing comma in array", R"(["x",])", false},
            {"trailing comma in nested list", R"({"tags":["x",]})", false},
            {"second value", "{} {}", false},
            {"trailing character", "{}x", false},
            {"trailing NUL", std::string("{}\0", 3), false},
            {"unterminated", R"({"name":"x")", false},
            {"comment", "{/*x*/}", false},
            {"single quotes", "{'name':'x'}", false},
            {"leading zero", R"({"inner":{"a":01}})", false},
        },
        [](const std::string& t) { return read<Outer>(t).ok(); });
}

TEST(JsonReadShape, UnknownKeysAreSkippedWhateverTheirValue) {
    // Unknown keys are skipped whatever they hold, including nested values, a huge number, a
    // repeated unknown key and a known key in different case.
    const auto r =
        read<Outer>(R"({"zz":{"deep":[1,2,{"x":null}]},"name":"n","zz":[true,false],"Name":5,)"
                    R"("inner":{"a":1,"b":"x","c":{"d":[[[]]]}},"q":1.5e300})");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->name, "n");
    EXPECT_EQ(r->inner, (Inner{1, "x"}));
    // An unknown member must still be well-formed JSON.
    EXPECT_FALSE(read<Outer>(R"({"zz":[1,}","name":"n"})").ok());
    EXPECT_FALSE(read<Outer>(R"({"zz":tru})").ok());
}

TEST(JsonReadShape, RepeatedKnownKeyFailsAlsoWhenEscaped) {
    expect_cases(
        {
            {"same value twice", R"({"name":"x","name":"x"})", false},
            {"escaped spelling", R"({"name":"x","n\u0061me":"y"})", false},
            {"escaped slash-free unicode key", R"({"\u006e\u0061\u006d\u0065":"x","name":"x"})",
             false},
            {"repeated in nested record", R"({"inner":{"a":1,"a":1}})", false},
            {"repeated in list element", R"({"list":[{"b":"x"},{"b":"x","b":"y"}]})", false},
            {"same key in two list elements", R"({"list":[{"a":1},{"a":2}]})", true},
            {"repeated unknown key", R"({"other":1,"other":2,"other":{}})", true},
            {"different case is unknown", R"({"name":"x","NAME":"y","nAme":"z"})", true},
        },
        [](const std::string& t) { return read<Outer>(t).ok(); });
    const auto r = read<Outer>(R"({"name":"x","name":"x"})");
    ASSERT_FALSE(r.ok());
    // The error names the repeated key in quotes.
    EXPECT_NE(r.error().message.find("\"name\""), std::string::npos);
}

TEST(JsonReadShape, EscapedKeyMatchesItsDecodedSpelling) {
    const auto r = read<Outer>(R"({"n\u0061me":"x","fl\u0061g":true})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->name, "x");
    EXPECT_TRUE(r->flag);
}

TEST(JsonReadNumbers, IntegerRangeEdges) {
    // An integer must fit its target exactly. One past either end fails, a negative fails for
    // unsigned types, and a fraction or exponent fails even when the value is whole, while -0
    // passes. A double takes whole numbers and exponents, but not a value beyond its range.
    expect_cases(
        {
            {"i64 max", R"({"i64":9223372036854775807})", true},
            {"i64 min", R"({"i64":-9223372036854775808})", true},
            {"i64 max + 1", R"({"i64":9223372036854775808})", false},
            {"i64 min - 1", R"({"i64":-9223372036854775809})", false},
            {"u64 max into i64", R"({"i64":18446744073709551615})", false},
            {"beyond u64", R"({"i64":18446744073709551616})", false},
            {"u32 max", R"({"u32":4294967295})", true},
            {"u32 max + 1", R"({"u32":4294967296})", false},
            {"u32 zero", R"({"u32":0})", true},
            {"u32 negative", R"({"u32":-1})", false},
            {"u16 max", R"({"u16":65535})", true},
            {"u16 max + 1", R"({"u16":65536})", false},
            {"u16 negative", R"({"u16":-1})", false},
            {"u8 max", R"({"u8":255})", true},
            {"u8 max + 1", R"({"u8":256})", false},
            {"u8 negative", R"({"u8":-1})", false},
            {"minus zero is a whole number", R"({"u8":-0})", true},
            {"fraction", R"({"i64":18.0})", false},
            {"exponent", R"({"i64":1e2})", false},
            {"exponent on u8", R"({"u8":1E0})", false},
            {"fraction on u32", R"({"u32":2.5})", false},
            {"string for integer", R"({"i64":"1"})", false},
            {"null for integer", R"({"i64":null})", false},
            {"bool for integer", R"({"u8":true})", false},
            {"float takes whole", R"({"f64":7})", true},
            {"float takes negative whole", R"({"f64":-7})", true},
            {"float takes exponent", R"({"f64":6.5e-1})", true},
            {"float overflow", R"({"f64":1e400})", false},
            {"null for float", R"({"f64":null})", false},
            {"string for float", R"({"f64":"1.0"})", false},
        },
        [](const std::string& t) { return read<Numbers>(t).ok(); });
}

TEST(JsonReadNumbers, ValuesReadExactly) {
    const auto r = read<Numbers>(
        R"({"i64":-9223372036854775808,"u32":4294967295,"u16":65535,"u8":255,"f64":12})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->i64, INT64_MIN);
    EXPECT_EQ(r->u32, 4294967295U);
    EXPECT_EQ(r->u16, 65535);
    EXPECT_EQ(r->u8, 255);
    EXPECT_EQ(r->f64, 12.0);
    // 65.2 must come back as the same double the literal gives.
    EXPECT_EQ(read<Numbers>(R"({"f64":65.2})")->f64, 65.2);
}

TEST(JsonReadKinds, NullAndWrongKindsFail) {
    expect_cases(
        {
            {"null text", R"({"name":null})", false},
            {"number text", R"({"name":1})", false},
            {"null record", R"({"inner":null})", false},
            {"string record", R"({"inner":"x"})", false},
            {"null list", R"({"tags":null})", false},
            {"object for list", R"({"tags":{}})", false},
            {"null bool", R"({"flag":null})", false},
            {"number bool", R"({"flag":1})", false},
            {"nullable text takes null", R"({"note":null})", true},
            {"nullable text takes string", R"({"note":"x"})", true},
            {"nullable text refuses number", R"({"note":1})", false},
            {"nullable text refuses false", R"({"note":false})", false},
            {"wrong kind deep in list", R"({"list":[{"a":1},{"a":2},{"a":"3"}]})", false},
            {"null element in list", R"({"list":[{"a":1},null]})", false},
            {"null element in text list", R"({"tags":["a",null]})", false},
            {"record element as array", R"({"list":[[1,"x"],{"a":2}]})", true},
        },
        [](const std::string& t) { return read<Outer>(t).ok(); });
    const auto r = read<Outer>(R"({"list":[{"a":1},{"b":2}]})");
    ASSERT_FALSE(r.ok());
    // The error path gives the key and then the array index: element 1's b held a number where
    // text was expected.
    EXPECT_EQ(r.error().message, R"("list": [1]: "b": expected a string)");
}

TEST(JsonReadKinds, DefaultsAndNullable) {
    const auto r = read<Outer>(R"({"note":null})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), Outer{});
    EXPECT_EQ(read<Outer>(R"({"note":"x"})")->note, std::optional<std::string>("x"));
    // An empty array is the array form with every field left at its default.
    EXPECT_EQ(read<Outer>("[]").value(), Outer{});
}

TEST(JsonReadArrays, ShortArraysTakeDefaultsLongOnesFail) {
    // In the array form, positions map to fields in declared order, and nested records may be
    // arrays too. A short array leaves the remaining fields at their defaults, a long one fails,
    // and null in the first slot fails because name does not take null.
    const auto full = read<Outer>(R"(["n",[4,"b"],[{"a":1}],["t"],null,true])");
    ASSERT_TRUE(full.ok()) << full.error().message;
    EXPECT_EQ(full.value(), (Outer{"n", Inner{4, "b"}, {Inner{1, ""}}, {"t"}, std::nullopt, true}));
    const auto short_form = read<Outer>(R"(["n",[4]])");
    ASSERT_TRUE(short_form.ok());
    EXPECT_EQ(short_form.value(), (Outer{"n", Inner{4, ""}, {}, {}, std::nullopt, false}));
    EXPECT_FALSE(read<Outer>(R"(["n",[4,"b",5]])").ok());
    EXPECT_FALSE(read<Outer>(R"(["n",[],[],[],null,true,1])").ok());
    EXPECT_FALSE(read<Outer>(R"([null])").ok());
}

TEST(JsonReadRequired, MissingRequiredKeyIsNamed) {
    const auto missing = read<Strict>(R"({"id":"x"})");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, R"(missing required key "count")");
    const auto ok = read<Strict>(R"({"count":3,"id":"x"})");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.value(), (Strict{"x", 3, "fallback"}));
    EXPECT_TRUE(read<Strict>(R"(["x",3])").ok());
    EXPECT_TRUE(read<Strict>(R"(["x",3,"e"])").ok());
    // An array that stops before a required field reports the same missing key as the object form.
    const auto short_array = read<Strict>(R"(["x"])");
    ASSERT_FALSE(short_array.ok());
    EXPECT_EQ(short_array.error().message, R"(missing required key "count")");
    EXPECT_FALSE(read<Strict>(R"(["x",3,"e",4])").ok());
    // A default replaces only a missing key, never null.
    EXPECT_FALSE(read<Strict>(R"({"id":"x","count":3,"extra":null})").ok());
}

TEST(JsonReadText, Utf8IsCheckedAndEscapesDecoded) {
    expect_cases(
        {
            {"valid two-byte", "{\"name\":\"\xC3\xA9\"}", true},
            {"valid four-byte", "{\"name\":\"\xF0\x9F\x98\x80\"}", true},
            {"lone continuation byte", "{\"name\":\"\x80\"}", false},
            {"truncated sequence", "{\"name\":\"\xC3\"}", false},
            {"overlong encoding", "{\"name\":\"\xC0\xAF\"}", false},
            {"encoded surrogate", "{\"name\":\"\xED\xA0\x80\"}", false},
            {"beyond U+10FFFF", "{\"name\":\"\xF4\x90\x80\x80\"}", false},
            {"bad byte in unknown value", "{\"x\":\"\xFF\"}", false},
            {"bad byte in key", "{\"\xFF\":1}", false},
            {"lone high surrogate escape", R"({"name":"\ud800"})", false},
            {"lone low surrogate escape", R"({"name":"\udc00"})", false},
            {"raw control character", "{\"name\":\"a\nb\"}", false},
            {"bad escape", R"({"name":"\q"})", false},
        },
        [](const std::string& t) { return read<Outer>(t).ok(); });
    // A surrogate-pair escape becomes one four-byte UTF-8 character, and the short escapes map to
    // their characters; the lone surrogate escapes above fail.
    const auto r = read<Outer>(R"({"name":"\ud83d\ude00 \"q\" \\ \/ \u00e9\n"})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->name, "\xF0\x9F\x98\x80 \"q\" \\ / \xC3\xA9\n");
}

TEST(JsonReadText, MessagesNeverQuoteTheInput) {
    // The input stops inside a string, and the message must carry none of it, since such values
    // can be tokens.
    const auto r = read<Outer>(R"({"name":"secret-token-value)");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message.find("secret"), std::string::npos);
}

TEST(JsonReadShape, DeepNestingInUnknownValueDoesNotOverflow) {
    // 100000 levels of nesting under an unknown key must be skipped without overflowing the stack.
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_TRUE(read<Outer>(deep).ok());
}

TEST(JsonWrite, DeclaredSortedAndPrettyForms) {
    // The pairs member is written as an array of two-element arrays, and an empty optional is
    // written as null.
    Written w{"z", "a", -5, {{"Notes", "x"}, {"k", "v"}}, std::nullopt, true};
    EXPECT_EQ(write_compact(w),
              R"({"zeta":"z","alpha":"a","mid":-5,"pairs":[["Notes","x"],["k","v"]],)"
              R"("maybe":null,"yes":true})");
    // Sorting applies to the keys only; the entries inside pairs keep their own order.
    EXPECT_EQ(write_sorted(w),
              R"({"alpha":"a","maybe":null,"mid":-5,"pairs":[["Notes","x"],["k","v"]],)"
              R"("yes":true,"zeta":"z"})");
    w.pairs.clear();
    w.maybe = "m";
    EXPECT_EQ(write_compact(w),
              R"({"zeta":"z","alpha":"a","mid":-5,"pairs":[],"maybe":"m","yes":true})");
    const Strict s{"x", 3, "e"};
    // Pretty output indents by two spaces, puts a space after each colon and ends without a
    // newline.
    EXPECT_EQ(write_pretty(s), "{\n  \"id\": \"x\",\n  \"count\": 3,\n  \"extra\": \"e\"\n}");
}

TEST(JsonWrite, Escaping) {
    const Strict s{std::string("q\"b\\s/\n\t\x01\x1f\x7f") + "\xC3\xA9\xE2\x80\xA8", 0, ""};
    EXPECT_EQ(write_compact(s),
              "{\"id\":\"q\\\"b\\\\s/\\n\\t\\u0001\\u001f\x7f\xC3\xA9\xE2\x80\xA8\","
              "\"count\":0,\"extra\":\"\"}");
    // Text that is not UTF-8 cannot fail a write.
    const Strict bad{"a\xFF", 0, ""};
    // A byte that is not valid UTF-8 is written as the UTF-8 replacement character instead of
    // failing the write.
    EXPECT_EQ(write_compact(bad), "{\"id\":\"a\xEF\xBF\xBD\",\"count\":0,\"extra\":\"\"}");
}

TEST(JsonWrite, RoundTrip) {
    // Quotes, non-ASCII text, a negative number, an empty list entry and a set optional must all
    // survive a write and a read, in both compact and pretty form.
    const Outer o{"n\"\xC3\xA9", Inner{-1, "b"}, {Inner{2, "c"}}, {"t", ""}, "x", true};
    const auto r = read<Outer>(write_compact(o));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), o);
    EXPECT_EQ(read<Outer>(write_pretty(o)).value(), o);
}

}  // namespace
}  // namespace plinthora::platform::json
