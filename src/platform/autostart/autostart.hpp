// Starting the program with the user's desktop session: the entry that names the running
// program, and the per-user registration that enables, disables and reports it. Main thread
// only; every call looks the registration's place up afresh.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plinthora::platform::autostart {

// What the session starts: the application's name and the full path of its program, as text
// (bytes that are not UTF-8 replaced). No arguments.
struct AutostartEntry {
    std::string name;
    std::string path;

    bool operator==(const AutostartEntry&) const = default;
};

// The running program's entry, named with this build's installation name; none when its own
// path cannot be determined.
std::optional<AutostartEntry> autostart_entry();

// Registers the entry; false when it could not be written, or when the session could not start
// the program from it (its path names no program, or holds a "%" or a backslash).
bool enable(const AutostartEntry& entry);
// Removes the registration; false when it could not be removed (a missing one is removed).
bool disable(const AutostartEntry& entry);
// Whether the session will start the entry's program from its registration (one left for
// another program path reads false); none when the question cannot be answered (no
// place for registrations can be found).
std::optional<bool> is_enabled(const AutostartEntry& entry);

// The Exec value that starts exactly this program: the path as one quoted argument, escaped
// for the command line and for the file.
std::string exec_value(std::string_view path);

}  // namespace plinthora::platform::autostart
