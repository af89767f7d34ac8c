// The shared values every screen depends on: the screen shown and the UI language.
#pragma once

#include "reactive/signal.hpp"
#include "shared_types.hpp"
#include "storage/storage.hpp"

namespace plinthora::context::shared {

// The program starts on the splash screen.
inline reactive::Signal<AppScreen> make_screen() {
    return reactive::Signal<AppScreen>(AppScreen{ScreenSplash{}});
}

// The language saved in locale.txt; English when none is saved or it cannot be read.
inline reactive::Signal<Language> make_language(const storage::Storage& storage) {
    return reactive::Signal<Language>(storage.read_locale());
}

}  // namespace plinthora::context::shared
