// The bug report from the root component against the fake backend: the dialog lists exactly the
// diagnostics a report then sends, as the round engine and the title bar's links stand.
#include "data_pages_support.hpp"
#include "fakes/fake_backend.hpp"
#include "hooks/help/help.hpp"
#include "html/query.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "support/main_loop.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "texts/rows.hpp"
#include "texts/texts.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace plinthora::testing {
namespace {

using namespace std::chrono_literals;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The dialog's list as label and value: "<label>: " and then the value's own element.
Pairs listed(const html::Node& tree) {
    Pairs pairs;
    for (const auto& item : html::find_by_class(tree, "help-modal__dx-item")) {
        const std::string line = html::text_content(item);
        const auto values = html::find_by_class(item, "help-modal__dx-v");
        EXPECT_EQ(values.size(), 1u) << line;
        if (values.size() != 1) continue;
        const std::string value = html::text_content(values[0]);
        const std::string label = line.substr(0, line.size() - value.size());
        EXPECT_TRUE(label.ends_with(": ")) << line;
        pairs.emplace_back(label.substr(0, label.size() - 2), value);
    }
    return pairs;
}

TEST(AppBugReport, TheDialogListsWhatTheReportSendsInEveryLanguage) {
    reactive::VirtualClock clock{test_now_ms};
    reactive::Runtime runtime;
    TempFolder folder;
    fakes::FakeBackend backend;
    ScopedEnv worker("PL_WORKER_URL", backend.base_url().c_str());
    MountedApp mounted(runtime, loopback_services(clock, folder.path()),
                       [](wrapper::App& app) { app.session().set(signed_in_session()); });
    // The round engine's first pass finds no game and no client, then waits on the clock,
    // which no one moves.
    pump_for(500ms);
    wrapper::App& app = mounted.app();
    mounted.show(NavPage::Help);
    // Champion select, the Twitch link shown offline.
    app.live_match().stage.set(MatchStage::ChampSelect);
    app.links().twitch.set(LinkStatus::Offline);
    app.links().server.set(LinkStatus::Online);
    const std::string host_ok =
        std::string(texts::detail::host_of(platform::build_settings().backend_url)) + " · OK";

    for (const Language language : texts::all_languages) {
        SCOPED_TRACE(texts::language_code(language));
        app.language().set(language);
        hooks::help::on_open_bug_modal(app.help());
        app.help().bug_what.set("It froze");
        const html::Node& tree = mounted.tree();
        const Pairs shown = listed(tree);
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[1].second, texts::live_match_card_label(language, MatchStage::ChampSelect));
        EXPECT_EQ(shown[2].second, "—");
        EXPECT_EQ(shown[3].second, host_ok);
        EXPECT_EQ(html::text_content(tree).find(texts::help_texts(language)[73]),
                  std::string::npos);

        const std::size_t before = backend.requests_to("/v1/feedback").size();
        const auto submit = html::find_by_class(tree, "help-modal__btn--submit");
        ASSERT_EQ(submit.size(), 1u);
        const auto id = html::handler_id(submit[0], html::Event::Click);
        ASSERT_TRUE(id);
        mounted.root().dispatch(*id, "click", "");
        ASSERT_TRUE(
            wait_for([&] { return backend.requests_to("/v1/feedback").size() == before + 1; }, 5s));
        const auto body = nlohmann::json::parse(backend.requests_to("/v1/feedback").back().body);
        EXPECT_EQ(body.at("diagnostics").get<Pairs>(), shown);
        ASSERT_TRUE(wait_for([&] { return !app.help().bug_sending.peek(); }, 5s));
    }
    EXPECT_EQ(listed(mounted.tree()), Pairs{});  // the last send closed the dialog
}

}  // namespace
}  // namespace plinthora::testing
