// The types that every layer of the program shares: screens, pages, languages, link states and
// the streamer's place in a game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plinthora {

enum class Language : std::uint8_t { En = 0, Pt = 1, Es = 2, De = 3, Fr = 4, It = 5 };
inline constexpr std::size_t language_count = 6;

enum class NavPage : std::uint8_t {
    LiveMatch = 0,
    History = 1,
    Leaderboard = 2,
    Stats = 3,
    Help = 4,
    Settings = 5,
};

enum class LinkStatus : std::uint8_t { Online = 0, Retrying = 1, Offline = 2 };

// The live-match card to show.
enum class MatchStage : std::uint8_t {
    OpenLeague = 0,
    ClientDetected = 1,
    ChampSelect = 2,
    Loading = 3,
    NotRanked = 4,
    EmptyPool = 5,
    Live = 6,
    Locked = 7,
    Resolved = 8,
    Voided = 9,
};

// The League client's step before champion select.
enum class LobbyStep : std::uint8_t { None = 0, Lobby = 1, Matchmaking = 2, ReadyCheck = 3 };

enum class Lane : std::uint8_t { Top, Jungle, Mid, Bot, Support, Unknown };
enum class Team : std::uint8_t { Blue, Red, Unknown };
// The streamer's role in the game's first kill.
enum class Outcome : std::uint8_t { Kill, Assist, Victim, Mia };

// Five display texts of an account, already formatted.
struct ProfileCard {
    std::string display;
    std::string login;
    std::string initial;
    std::string avatar_url;
    std::string signed_in_at;

    bool operator==(const ProfileCard&) const = default;
};

// The signed-in state. The refresh token is never part of it.
struct Session {
    std::string twitch_user_id;
    std::string session_token;  // the backend bearer token
    std::string access_token;   // the Twitch access token
    ProfileCard profile;
    std::int64_t session_expires_at = 0;  // as the backend sent it; nothing reads it
    std::int64_t access_expires_at = 0;   // Unix ms

    bool operator==(const Session&) const = default;
};

struct LoginFresh {
    bool operator==(const LoginFresh&) const = default;
};
struct LoginReturning {
    ProfileCard card;
    bool operator==(const LoginReturning&) const = default;
};
struct LoginExpired {
    ProfileCard card;
    bool operator==(const LoginExpired&) const = default;
};
using LoginState = std::variant<LoginFresh, LoginReturning, LoginExpired>;

struct ScreenSplash {
    bool operator==(const ScreenSplash&) const = default;
};
struct ScreenLogin {
    LoginState state;
    bool operator==(const ScreenLogin&) const = default;
};
struct ScreenDashboard {
    bool operator==(const ScreenDashboard&) const = default;
};
using AppScreen = std::variant<ScreenSplash, ScreenLogin, ScreenDashboard>;

struct UpdateIdle {
    bool operator==(const UpdateIdle&) const = default;
};
struct UpdateChecking {
    bool operator==(const UpdateChecking&) const = default;
};
struct UpdateUpToDate {
    bool operator==(const UpdateUpToDate&) const = default;
};
struct UpdateAvailable {
    std::string version;
    bool operator==(const UpdateAvailable&) const = default;
};
struct UpdateFailed {
    bool operator==(const UpdateFailed&) const = default;
};
using UpdateStatus =
    std::variant<UpdateIdle, UpdateChecking, UpdateUpToDate, UpdateAvailable, UpdateFailed>;

enum class SplashCheck : std::uint8_t { Twitch, Server };
enum class SplashStepKind : std::uint8_t {
    Idle,
    CheckingTwitch,
    TwitchOk,
    CheckingServer,
    ServerOk,
    Ready,
    Retrying,
    Failed,
};
// The start-up checks' progress; `check` is meaningful for Retrying and Failed only.
struct SplashStep {
    SplashStepKind kind = SplashStepKind::Idle;
    SplashCheck check = SplashCheck::Twitch;
    bool operator==(const SplashStep&) const = default;
};

// The game's first champion kill as the program sees it.
struct FirstBlood {
    Outcome outcome = Outcome::Mia;
    std::string killer;
    std::string victim;
    std::vector<std::string> assisters;

    bool operator==(const FirstBlood&) const = default;
};

}  // namespace plinthora
