#include "e2e/machine.hpp"

#include "platform/credentials/credentials.hpp"
#include "storage/storage.hpp"
#include "support/main_loop.hpp"
#include "support/page_pointer.hpp"
#include "support/shell_quote.hpp"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>

// Each Program reads the test process's own environment from this, so the child inherits
// everything it does not override.
extern char** environ;

namespace plinthora::e2e {

namespace {

// A file that cannot be opened yields an empty string, so output() and browser_visits() come back
// empty rather than failing.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parent folders are created first so a path deep under a fresh home, such as applications/...,
// can be written; any existing file is overwritten.
void write_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Runs a command line (xdotool only) and returns its standard output; none when it failed.
std::optional<std::string> run(const std::string& command) {
    // popen runs the line through the shell, so callers quote any free text with shell_quoted;
    // standard error is not captured.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    // A non-zero exit status, for example from a search that finds no window, discards whatever
    // was read and gives none.
    if (pclose(pipe) != 0) return std::nullopt;
    return out;
}

// The two installations differ only by this name, which selects both the data folder under
// data_home and the keyring the credential store opens.
std::string_view installation_name(Installation whose) {
    return whose == Installation::UnderTest ? std::string_view(PLINTHORA_E2E_INSTALLATION_NAME)
                                            : storage::installation_name;
}

// A new store is made on every call and held only for the caller's own loads, stores or removals.
std::unique_ptr<platform::credentials::CredentialStore> keyring(Installation whose) {
    return platform::credentials::system_store(std::string(installation_name(whose)));
}

// With no callback and exceptions off, malformed text gives a discarded value; is_object, is_array
// and is_string all reject it, so callers fall back to their defaults.
nlohmann::json parse(const std::string& text) {
    return nlohmann::json::parse(text, nullptr, false);
}

// A page function of one selector that records in window.__plRecorded[selector] each text the
// first element matching it shows, as it changes; installed once per selector.
constexpr const char* text_recorder = R"js((function (selector) {
  var all = window.__plRecorded || (window.__plRecorded = {});
  if (all[selector]) return true;
  var seen = all[selector] = [];
  var note = function () {
    var e = document.querySelector(selector);
    var text = e ? e.textContent : null;
    if (text !== null && seen[seen.length - 1] !== text) seen.push(text);
  };
  note();
  new MutationObserver(note).observe(document.documentElement,
                                     {subtree: true, childList: true, characterData: true});
  return true;
}))js";

}  // namespace

StandIns::StandIns()
    : twitch(fakes::FakeTwitchAuth::Transport::Http, PLINTHORA_E2E_TWITCH_ID_PORT),
      helix(PLINTHORA_E2E_HELIX_PORT),
      live(2999) {
    twitch.expect_client_id("plinthora-client-id");
    league.set_phase("Lobby");
    league.set_gameflow_session(fakes::gameflow_session_json(420, 11));
    league.set_champ_select(fakes::champ_select_json(1, {{1, 103, "middle"}, {2, 64, "jungle"}}));
    league.set_summoner(fakes::summoner_json("FakeStreamer", "EUW"));
}

std::vector<fakes::IngestCheck> ingests(const fakes::FakeBackend& backend) {
    return backend.ingest_checks();
}

std::vector<std::string> ingest_kinds(const fakes::FakeBackend& backend) {
    std::vector<std::string> kinds;
    // A body that is not an object with a string "kind" gives "?", so this list stays index for
    // index with ingests().
    for (const auto& check : backend.ingest_checks()) {
        const auto body = parse(check.body);
        kinds.push_back(body.is_object() && body.contains("kind") && body["kind"].is_string()
                            ? body["kind"].get<std::string>()
                            : std::string("?"));
    }
    return kinds;
}

std::vector<std::string> chat_messages(const fakes::FakeTwitchHelix& helix) {
    std::vector<std::string> messages;
    // As with ingest kinds, a post without a string "message" gives "?" so the positions match
    // helix.requests().
    for (const auto& request : helix.requests()) {
        const auto body = parse(request.body);
        messages.push_back(body.is_object() && body.contains("message") &&
                                   body["message"].is_string()
                               ? body["message"].get<std::string>()
                               : std::string("?"));
    }
    return messages;
}

// The keyring is cleared at the start as well, because entries left by an earlier test survive in
// the suite's shared D-Bus session.
Machine::Machine() {
    std::filesystem::create_directories(data_home());
    std::filesystem::create_directories(config_home());
    register_browser();
    clear_keyring();
}

// Clearing again on the way out keeps one test's credentials from reaching the next.
Machine::~Machine() {
    clear_keyring();
}

void Machine::register_browser() const {
    // GIO picks the handler of the address's scheme from mimeapps.list in the config folder
    // and finds the entry among the data folder's applications.
    write_file(data_home() / "applications/plinthora-e2e-browser.desktop",
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Test Browser\n"
               "Exec=\"" PLINTHORA_E2E_BROWSER
               "\" %u\n"
               "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n"
               "NoDisplay=true\n");
    write_file(config_home() / "mimeapps.list",
               "[Default Applications]\n"
               "x-scheme-handler/http=plinthora-e2e-browser.desktop\n"
               "x-scheme-handler/https=plinthora-e2e-browser.desktop\n"
               "text/html=plinthora-e2e-browser.desktop\n");
}

// Both installations lose both entries, so a test that stores credentials for the real
// installation leaves nothing behind either.
void Machine::clear_keyring() const {
    for (const Installation whose : {Installation::UnderTest, Installation::Real}) {
        const auto store = keyring(whose);
        store->remove(storage::refresh_token_user);
        store->remove(storage::ingest_secret_user);
    }
}

std::filesystem::path Machine::app_folder(Installation whose) const {
    return data_home() / installation_name(whose);
}

std::vector<std::string> Machine::browser_visits() const {
    std::vector<std::string> lines;
    // One entry per line; getline gives no extra empty entry for a final newline.
    std::istringstream in(read_file(browser_log()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::optional<std::string> Machine::stored_refresh_token(Installation whose) const {
    return keyring(whose)->load(storage::refresh_token_user);
}

std::optional<std::string> Machine::stored_ingest_secret(Installation whose) const {
    return keyring(whose)->load(storage::ingest_secret_user);
}

void Machine::store_credentials(Installation whose, const std::string& refresh_token,
                                const std::string& ingest_secret) const {
    const auto store = keyring(whose);
    store->store(storage::refresh_token_user, refresh_token);
    store->store(storage::ingest_secret_user, ingest_secret);
}

std::filesystem::path sandbox_keyring_script() {
    return PLINTHORA_E2E_SANDBOX_KEYRING;
}

Program::Program(const Machine& machine, const StandIns& stand_ins, Launch launch)
    : Program(machine, stand_ins, stand_ins.backend.base_url(), launch) {}

Program::Program(const Machine& machine, const StandIns& stand_ins, std::string worker_url,
                 Launch launch) {
    // A map lets the assignments below replace inherited values by key; the spawned environment
    // then comes out sorted by key.
    std::map<std::string, std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::size_t equals = text.find('=');
        // Entries without an "=" are dropped.
        if (equals != std::string::npos) env[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // Nothing of the test's own run leaks into the streamer's machine.
    env.erase("PL_TWITCH_CLIENT_ID");
    env.erase("PL_SCREENSHOT_DIR");
    env.erase("PL_SCREENSHOT_LANGUAGES");
    env["HOME"] = machine.home().string();
    env["XDG_DATA_HOME"] = machine.data_home().string();
    env["XDG_CONFIG_HOME"] = machine.config_home().string();
    env["XDG_CACHE_HOME"] = (machine.home() / ".cache").string();
    env["WINEPREFIX"] = stand_ins.league.wine_prefix().string();
    env["PL_WORKER_URL"] = std::move(worker_url);
    env["PL_E2E_BROWSER_LOG"] = machine.browser_log().string();
    // The socket path is set before start, which removes any stale file there so eval cannot reach
    // an earlier program's probe.
    probe_socket_ = machine.home() / "page-probe.sock";
    env["PL_PAGE_PROBE"] = probe_socket_.string();
    std::vector<std::string> environment;
    for (const auto& [key, value] : env) environment.push_back(key + "=" + value);
    std::vector<std::string> arguments;
    if (launch == Launch::Sandboxed) {
        // The machine's data folder stands for the sandbox's here, so it carries the mark the
        // keyring script asks for.
        write_file(machine.data_home() / ".plinthora-sandbox", "sandbox\n");
        // Bash runs the script, and the program path pushed next becomes the script's argument; in
        // a plain launch the program path is argv[0] itself.
        arguments = {"/bin/bash", PLINTHORA_E2E_SANDBOX_KEYRING};
    }
    arguments.push_back(PLINTHORA_E2E_PROGRAM);
    start(machine, std::move(arguments), std::move(environment));
}

void Program::start(const Machine& machine, std::vector<std::string> arguments,
                    std::vector<std::string> environment) {
    // The steady-clock stamp gives each started program its own log file in the shared home.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    output_file_ = machine.home() / ("program-" + std::to_string(stamp) + ".log");
    std::error_code ignored;
    std::filesystem::remove(probe_socket_, ignored);

    std::vector<char*> envp;
    // envp and argv point into the strings held by the two vectors, which stay alive until
    // posix_spawn has returned.
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The log is opened on standard output first and standard error is then duplicated onto it, so
    // output() shows both streams in one file; swapping the two actions would duplicate the test's
    // own output instead.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The child starts in the machine's home, so relative paths in the program resolve there.
    posix_spawn_file_actions_addchdir_np(&actions, machine.home().c_str());
    // posix_spawn does not search PATH, so argv[0] must be a full path; a failed spawn leaves pid_
    // at -1 and running() then returns false.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

// A polite SIGTERM gets five seconds; otherwise SIGKILL follows, and the second wait reaps the
// child.
Program::~Program() {
    if (running()) {
        kill(pid_, SIGTERM);
        if (!wait_exit(5s)) {
            kill(pid_, SIGKILL);
            wait_exit(5s);
        }
    }
}

bool Program::running() {
    // Once reaped, the cached status answers every later call, since a second waitpid on the same
    // pid would not report it again.
    if (pid_ < 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // Death by a signal is reported shell-style as 128 plus the signal number, for example 137
        // after SIGKILL (9).
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

std::optional<int> Program::wait_exit(std::chrono::milliseconds timeout) {
    // Gives none when the program is still running at the timeout.
    testing::wait_for([&] { return !running(); }, timeout);
    return status_;
}

std::string Program::output() const {
    return read_file(output_file_);
}

std::optional<std::string> Program::eval(const std::string& expression) const {
    // Each expression uses a fresh connection; shutting down the write side after sending marks
    // the end of the expression for the probe.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, probe_socket_.c_str(), sizeof address.sun_path - 1);
    timeval timeout{.tv_sec = 10, .tv_usec = 0};
    // A ten-second receive timeout bounds each read, so a page that never answers ends in a failed
    // read instead of a hung test.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::optional<std::string> answer;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        std::size_t sent = 0;
        while (sent < expression.size()) {
            const ssize_t n = write(fd, expression.data() + sent, expression.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        shutdown(fd, SHUT_WR);
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        // Only a reply that ends cleanly counts: a timed-out or failed read, an empty reply, or
        // exactly "!" (the probe's page-error answer) gives none.
        if (got == 0 && !text.empty() && text != "!") answer = std::move(text);
    }
    close(fd);
    return answer;
}

::testing::AssertionResult Program::wait_for(const std::string& expression,
                                             const std::string& expected,
                                             std::chrono::milliseconds timeout) const {
    // A missing answer is compared as "<no answer>", which never equals a JSON value and shows up
    // in the failure message.
    return becomes([&] { return eval(expression).value_or("<no answer>"); }, expected, timeout)
           << " from " << expression;
}

bool Program::has_element(const std::string& selector) const {
    // Dumping the selector as JSON gives a quoted, escaped JavaScript string literal, so .a"b
    // becomes ".a\"b" and cannot break the expression.
    return eval("document.querySelector(" + nlohmann::json(selector).dump() + ") !== null") ==
           "true";
}

::testing::AssertionResult Program::wait_for_element(const std::string& selector,
                                                     std::chrono::milliseconds timeout) const {
    return becomes([&] { return has_element(selector); }, true, timeout) << " for " << selector;
}

::testing::AssertionResult Program::record_texts(const std::string& selector,
                                                 std::chrono::milliseconds timeout) const {
    // The recorder returns true once installed; wait_for repeats it until the probe answers, and
    // its own guard keeps repeats from adding a second observer.
    const std::string install =
        std::string(text_recorder) + "(" + nlohmann::json(selector).dump() + ")";
    return wait_for(install, "true", timeout);
}

std::vector<std::string> Program::recorded_texts(const std::string& selector) const {
    // A page with no recorder for this selector, or no answer at all, reads as an empty array.
    const auto list =
        parse(eval("(window.__plRecorded || {})[" + nlohmann::json(selector).dump() + "] || []")
                  .value_or("[]"));
    std::vector<std::string> texts;
    if (!list.is_array()) return texts;
    for (const auto& text : list) {
        if (text.is_string()) texts.push_back(text.get<std::string>());
    }
    return texts;
}

std::optional<std::string> Program::text_of(const std::string& selector) const {
    const auto value = eval("(function(){var e=document.querySelector(" +
                            nlohmann::json(selector).dump() + ");return e?e.textContent:null;})()");
    // A missing element evaluates to JSON null, which gives none, so an absent element is told
    // apart from one with empty text.
    if (!value) return std::nullopt;
    const auto json = parse(*value);
    if (!json.is_string()) return std::nullopt;
    return json.get<std::string>();
}

std::optional<std::string> Program::window_id() {
    // Only a found window is cached; a failed search is retried on the next call.
    if (!window_.empty()) return window_;
    // The program's only top-level window carries its title.
    const auto found = run("xdotool search --onlyvisible --name '^Plinthora$' 2>/dev/null");
    if (!found) return std::nullopt;
    std::istringstream lines(*found);
    std::string first;
    // With several matches, the first id in the output is taken.
    if (!(lines >> first)) return std::nullopt;
    window_ = first;
    return window_;
}

bool Program::click(const std::string& selector) {
    const auto window = window_id();
    // The page's release count before clicking is the baseline; without a window or pointer data,
    // nothing is clicked.
    const auto before = testing::pointer_seen_from(eval(testing::pointer_seen_expression()));
    if (!window || !before) return false;
    // An earlier input may only now bring the element.
    nlohmann::json at;
    // Polls for the element's centre as [x, y] until state_deadline; the result of becomes is
    // ignored because the check below decides.
    becomes(
        [&] {
            at = parse(eval(testing::centre_expression(selector)).value_or("null"));
            return at.is_array() && at.size() == 2;
        },
        true, testing::state_deadline);
    if (!at.is_array() || at.size() != 2) return false;
    // The window is raised first so the click lands on it; the coordinates are relative to the
    // window.
    if (!run("xdotool windowraise " + *window + " mousemove --window " + *window + " " +
             std::to_string(at[0].get<int>()) + " " + std::to_string(at[1].get<int>()) +
             " click 1")) {
        return false;
    }
    // Done once the page has seen the release, or the click has ended the program.
    return becomes(
        [&] {
            // A program that has exited counts as done, since the click may have closed it and
            // eval could no longer answer.
            if (!running()) return true;
            const auto now = testing::pointer_seen_from(eval(testing::pointer_seen_expression()));
            return now && now->releases > before->releases;
        },
        true);
}

void Program::scroll_to_top(const std::string& selector) {
    const auto window = window_id();
    const std::string found = "document.querySelector(" + nlohmann::json(selector).dump() + ")";
    const auto box =
        eval("(function(){var e=" + found +
             ";if(!e)return null;var r=e.getBoundingClientRect();"
             "return [Math.round(r.left+r.width/2),Math.round(r.top+r.height/2)];})()");
    // Without a window or an element, nothing happens and no failure is reported.
    if (!window || !box) return;
    const auto at = parse(*box);
    if (!at.is_array() || at.size() != 2) return;
    run("xdotool mousemove --window " + *window + " " + std::to_string(at[0].get<int>()) + " " +
        std::to_string(at[1].get<int>()));
    becomes(
        [&] {
            // eval returns JSON text, so a top scroll position reads as "0"; otherwise button 4
            // (wheel up) is clicked five times per poll, for at most five seconds.
            if (eval(found + ".scrollTop") == "0") return true;
            run("xdotool click --repeat 5 --delay 10 4");
            return false;
        },
        true, 5s);
}

bool Program::screenshot(const std::filesystem::path& path) {
    const auto window = window_id();
    if (!window) return false;
    // The window is raised so import captures it unobscured.
    run("xdotool windowraise " + *window);
    return run("import -window " + *window + " " + testing::shell_quoted(path.string()))
        .has_value();
}

bool Program::type_text(const std::string& text) {
    // "--" ends xdotool's options, so text starting with "-" is typed literally; keys go out 20 ms
    // apart.
    return run("xdotool type --delay 20 -- " + testing::shell_quoted(text)).has_value();
}

bool Program::press_key(const std::string& key) {
    return run("xdotool key --delay 0 -- " + testing::shell_quoted(key)).has_value();
}

bool sign_in_through_browser(Program& program) {
    // Up to 30 s for the sign-in screen, then the click, then up to 20 s for the dashboard; the
    // chain stops at the first failure.
    return program.wait_for_element(".login .login__pitch", 30s) && program.click(".btn-twitch") &&
           program.wait_for_element(".nav", 20s);
}

bool sign_out_through_settings(Program& program) {
    return program.click(".nav__tab:nth-child(6)") && program.wait_for_element(".settings") &&
           program.click(".settings__account ~ .settings__btn") &&
           program.wait_for_element(".settings__btn--signout") &&
           program.click(".settings__btn--signout") &&
           program.wait_for_element(".login .login__pitch", 20s);
}

std::string card_label(const Program& program) {
    // Reads data-label from the first section.lm__card, or '' when there is none.
    const auto label = program.eval(
        "(function(){var c=document.querySelector('section.lm__card');"
        "return c?c.dataset.label:'';})()");
    // No answer is parsed as "", so a page that has not answered reads the same as one without a
    // card.
    const auto json = parse(label.value_or("\"\""));
    return json.is_string() ? json.get<std::string>() : std::string();
}

::testing::AssertionResult wait_for_card(const Program& program, const std::string& label,
                                         std::chrono::milliseconds timeout) {
    // Polls until the shown card's label equals the one asked for, up to the timeout.
    return becomes([&] { return card_label(program); }, label, timeout);
}

}  // namespace plinthora::e2e
