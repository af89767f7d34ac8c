// Sets or unsets one environment variable for the life of the object, then puts back what was
// there before.
#pragma once

#include <optional>
#include <string>

namespace plinthora::testing {

class ScopedEnv {
public:
    // value nullptr (or nullopt): the variable is unset.
    ScopedEnv(const char* name, const char* value);
    ScopedEnv(const char* name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace plinthora::testing
