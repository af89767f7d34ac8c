// The whole reactive runtime in one include, for the application code.
#pragma once

#include "reactive/awaitables.hpp"
#include "reactive/channel.hpp"
#include "reactive/clock.hpp"
#include "reactive/component.hpp"
#include "reactive/delayed_loading.hpp"
#include "reactive/handler.hpp"
#include "reactive/load.hpp"
#include "reactive/main_loop.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"
