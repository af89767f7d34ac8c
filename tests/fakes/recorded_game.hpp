// One ranked Solo/Duo game on Summoner's Rift as the Live Client Data service reports it, second
// by second: ten players, the streamer ("FakeStreamer#EUW", Ahri, middle, blue side) among them,
// and the events up to the asked game time. The streamer takes First Blood at 1:35 with the
// jungler's help; more kills follow. For the end-to-end suite and the sandbox.
#pragma once

#include "fakes/fake_live_client.hpp"

namespace plinthora::fakes {

inline constexpr double recorded_first_blood_time = 95.4;
// The recorded game lasts this long; past it the game has ended.
inline constexpr double recorded_game_length = 1500.0;

// The game's state at `game_time` seconds: clock, events so far and the players' scores.
LiveGame recorded_ranked_game(double game_time);

}  // namespace plinthora::fakes
