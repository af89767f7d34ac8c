// The streamer's machine for the end-to-end suite: a throw-away home with its own data, config
// and cache folders, a default browser registered through XDG that walks the authorization page
// to the program's callback, the local stand-ins of every outside service (the Twitch ones on the
// fixed loopback ports the program under test was built with), and the built program itself,
// started as a child process. The window is driven with real pointer and key events (xdotool)
// and read through the page probe of the test build.
#pragma once

#include "fakes/fake_backend.hpp"
#include "fakes/fake_league_client.hpp"
#include "fakes/fake_live_client.hpp"
#include "fakes/fake_twitch_auth.hpp"
#include "fakes/fake_twitch_helix.hpp"
#include "support/becomes.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plinthora::e2e {

using namespace std::chrono_literals;

// Every outside service the program meets, on loopback.
struct StandIns {
    StandIns();

    fakes::FakeBackend backend;
    fakes::FakeTwitchAuth twitch;
    fakes::FakeTwitchHelix helix;
    fakes::FakeLeagueClient league;
    fakes::FakeLiveClient live;
};

// The /ingest bodies the backend received, in order, with their verdicts.
std::vector<fakes::IngestCheck> ingests(const fakes::FakeBackend& backend);
// The "kind" of each, in order.
std::vector<std::string> ingest_kinds(const fakes::FakeBackend& backend);
// The "message" of each chat post, in order.
std::vector<std::string> chat_messages(const fakes::FakeTwitchHelix& helix);

// Whose files and keyring entries: the program under test's (a build against the stand-ins,
// with names of its own) or those of a real installation on the same desktop.
enum class Installation { UnderTest, Real };

// The throw-away home. Also empties the keyring of both installations' entries, which outlive a
// test in the suite's one D-Bus session.
class Machine {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const std::filesystem::path& home() const { return home_.path(); }
    std::filesystem::path data_home() const { return home() / ".local/share"; }
    std::filesystem::path config_home() const { return home() / ".config"; }
    // The installation's files (profile.json, stream_delay.txt, ...).
    std::filesystem::path app_folder(Installation whose = Installation::UnderTest) const;
    // One line per page the browser opened: "<page status> <callback status>".
    std::filesystem::path browser_log() const { return home() / "browser.log"; }
    std::vector<std::string> browser_visits() const;

    // The installation's two keyring entries (in the suite's own Secret Service).
    std::optional<std::string> stored_refresh_token(
        Installation whose = Installation::UnderTest) const;
    std::optional<std::string> stored_ingest_secret(
        Installation whose = Installation::UnderTest) const;
    // Writes them as that installation does.
    void store_credentials(Installation whose, const std::string& refresh_token,
                           const std::string& ingest_secret) const;

private:
    void register_browser() const;
    void clear_keyring() const;

    testing::TempFolder home_;
};

// How the program is started.
enum class Launch {
    Plain,  // as the streamer starts it
    // as the sandbox starts it: through scripts/with-sandbox-keyring.sh, on a D-Bus session of
    // its own whose keyring lives in the machine's data folder
    Sandboxed,
};

// scripts/with-sandbox-keyring.sh of this tree.
std::filesystem::path sandbox_keyring_script();

// The built program, started against the stand-ins.
class Program {
public:
    Program(const Machine& machine, const StandIns& stand_ins, Launch launch = Launch::Plain);
    // The same with the backend base address of the caller's choice.
    Program(const Machine& machine, const StandIns& stand_ins, std::string worker_url,
            Launch launch = Launch::Plain);
    // Stops the program if it still runs.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool running();
    pid_t pid() const { return pid_; }
    // The exit status once the program has ended within the time.
    std::optional<int> wait_exit(std::chrono::milliseconds timeout);
    // What the program wrote to its standard output and error.
    std::string output() const;

    // A page expression's JSON value, or none (no page yet, an error in the page).
    std::optional<std::string> eval(const std::string& expression) const;
    // Waits until the expression's JSON value is `expected`.
    ::testing::AssertionResult wait_for(const std::string& expression, const std::string& expected,
                                        std::chrono::milliseconds timeout = 10s) const;
    // Waits until document.querySelector(selector) finds an element.
    ::testing::AssertionResult wait_for_element(const std::string& selector,
                                                std::chrono::milliseconds timeout = 10s) const;
    bool has_element(const std::string& selector) const;
    // The text of the first element that matches (none when absent).
    std::optional<std::string> text_of(const std::string& selector) const;

    // A text that the page shows only for a moment slips past any reader that samples it: the
    // page itself records each text that the first element matching `selector` shows, as it
    // changes, from the moment the page first answers (waited for up to the time given).
    ::testing::AssertionResult record_texts(const std::string& selector,
                                            std::chrono::milliseconds timeout = 30s) const;
    // The texts recorded so far, in order, each change once.
    std::vector<std::string> recorded_texts(const std::string& selector) const;

    // Real input through the X server: the pointer moved to the element's centre (once the
    // element shows) and clicked, returning when the page has seen the click; text typed and
    // keys pressed go to the window under the pointer.
    bool click(const std::string& selector);
    // Turns the mouse wheel up over the element until it has scrolled to its top.
    void scroll_to_top(const std::string& selector);
    bool type_text(const std::string& text);
    bool press_key(const std::string& key);
    // Writes what the window shows to a PNG file (ImageMagick's import).
    bool screenshot(const std::filesystem::path& path);

private:
    void start(const Machine& machine, std::vector<std::string> arguments,
               std::vector<std::string> environment);
    std::optional<std::string> window_id();

    std::filesystem::path probe_socket_;
    std::filesystem::path output_file_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string window_;
};

// On the first-time sign-in screen: clicks the Twitch button and waits for the dashboard.
bool sign_in_through_browser(Program& program);
// On the dashboard: signs out through the Settings account dialog and waits for the sign-in
// screen.
bool sign_out_through_settings(Program& program);
// The label of the Live Match card shown ("" when none).
std::string card_label(const Program& program);
::testing::AssertionResult wait_for_card(const Program& program, const std::string& label,
                                         std::chrono::milliseconds timeout = 15s);

using testing::becomes;

}  // namespace plinthora::e2e
