/*
 * The constructor saves the old value before changing the variable; the destructor restores it, or
 * unsets the variable when there was none.
 */
#include "support/scoped_env.hpp"

#include <stdlib.h>

namespace plinthora::testing {

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // A variable set to an empty value is saved and later restored as empty, not unset.
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}

ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value)
    : ScopedEnv(name, value ? value->c_str() : nullptr) {}

ScopedEnv::~ScopedEnv() {
    if (old_) {
        ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

}  // namespace plinthora::testing
