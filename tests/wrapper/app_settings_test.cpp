// The root component's Settings page without a window: the view it builds from the shared
// values, and a language chosen on the page reaching every text of the tree in one render.
#include "html/query.hpp"
#include "reactive/clock.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"
#include "support/headless_app.hpp"
#include "texts/texts.hpp"
#include "wrapper/app.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace plinthora::wrapper {
namespace {

// The App signed in on the Settings page, automatic updates off so nothing is fetched.
class SettingsInApp : public ::testing::Test {
protected:
    // Goes straight to the dashboard and picks the Settings page, then settles so that `last`
    // holds the rendered Settings tree before any test reads it.
    void SetUp() override {
        app->screen().set(AppScreen{ScreenDashboard{}});
        app->nav_page().set(NavPage::Settings);
        settle();
    }

    void settle() { h.settle(); }
    std::string text_of(std::string_view class_name) {
        const auto found = html::find_by_class(last, class_name);
        return found.empty() ? "<none>" : html::text_content(found.front());
    }
    void click(const html::Node& node) { h.click(node); }

    // The file map gives the app an auto_update.txt holding "0". The initial-values test shows
    // this turns automatic updates off, so no update check starts.
    testing::HeadlessApp h{{{"auto_update.txt", "0"}}};
    // These are references into the harness, so the tests use its app, root, latest tree, clock
    // and folder as if they were fixture fields. Each settle refreshes `last`.
    App*& app = h.app;
    std::unique_ptr<reactive::Root>& root = h.root;
    html::Node& last = h.last;
    reactive::VirtualClock& clock = h.clock;
    testing::TempFolder& folder = h.folder;
};

TEST_F(SettingsInApp, TheAccountCardShowsTheSessionOrADashWithoutAnImage) {
    // Without a session, both the name and the avatar show an em dash and no image is rendered.
    EXPECT_EQ(text_of("settings__name"), "\u2014");
    EXPECT_TRUE(html::find_by_tag(last, "img").empty());
    EXPECT_EQ(text_of("settings__avatar"), "\u2014");

    Session session;
    session.session_token = "t";
    session.profile.display = "Ann";
    session.profile.initial = "A";
    app->session().set(session);
    settle();
    // With no avatar_url, the avatar shows the profile's initial.
    EXPECT_EQ(text_of("settings__avatar"), "A");
    session.profile.avatar_url = "https://img.example/a.png";
    app->session().set(session);
    settle();
    // Once a URL is present, a single img replaces the initial, and the display name becomes its
    // alt text.
    const auto images = html::find_by_tag(last, "img");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].attribute("src"), "https://img.example/a.png");
    EXPECT_EQ(images[0].attribute("alt"), "Ann");
    EXPECT_EQ(text_of("settings__version"), "v0.1.0");
    // The status stays idle because the update file turned automatic updates off.
    EXPECT_EQ(app->settings().update_status.peek(), UpdateStatus{UpdateIdle{}});
}

TEST_F(SettingsInApp, TheConfirmationWordFollowsTheLanguage) {
    // Opens the confirmation and picks German before any text is typed. field_class settles on
    // each call, so every read sees the latest write.
    app->settings().delete_confirm_open.set(true);
    app->language().set(Language::De);
    const auto field_class = [&] {
        settle();
        return *html::find_by_class(last, "settings__confirm-field").front().attribute("class");
    };
    // In German, the padded, mixed-case spelling counts as matched. The fully lowercase spelling
    // and the English word do not.
    app->settings().delete_confirm_text.set(" lÖschen ");
    EXPECT_EQ(field_class(), "settings__confirm-field settings__confirm-field--matched");
    app->settings().delete_confirm_text.set("löschen");
    EXPECT_EQ(field_class(), "settings__confirm-field");
    app->settings().delete_confirm_text.set("DELETE");
    EXPECT_EQ(field_class(), "settings__confirm-field");
    app->language().set(Language::En);
    // Switching to English makes the same "DELETE" text match with no edit to the field, so the
    // check is recomputed from the language.
    EXPECT_EQ(field_class(), "settings__confirm-field settings__confirm-field--matched");
}

TEST_F(SettingsInApp, APublishedVersionWithItsOwnVShowsOneV) {
    app->settings().update_status.set(UpdateStatus{UpdateAvailable{"v0.1.1"}});
    settle();
    // The published name already starts with v, and the label shows it once: "Update available:
    // v0.1.1".
    EXPECT_EQ(text_of("settings__update-status"), "Update available: v0.1.1");
    EXPECT_EQ(text_of("settings__btn--accent"), "Download");
}

TEST_F(SettingsInApp, ALanguagePillChangesEveryTextOfTheTreeInOneRender) {
    const auto& nav_de = texts::nav_texts(Language::De);
    // The render count is taken before the click so the click's own renders can be counted.
    const std::uint64_t renders = root->render_count();
    // The fourth language pill, index 3, is the German one, as the next line checks.
    click(html::find_by_class(last, "settings__lang")[3]);
    EXPECT_EQ(app->language().peek(), Language::De);
    // Exactly one extra render, even though the page's own texts and all six navigation tabs
    // change.
    EXPECT_EQ(root->render_count(), renders + 1);
    // The card label comes from the first German settings text.
    EXPECT_EQ(html::find_by_class(last, "settings__card").front().attribute("data-label"),
              std::string(texts::settings_texts(Language::De)[0]));
    const auto tabs = html::find_by_class(last, "nav__tab");
    ASSERT_EQ(tabs.size(), 6u);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(html::text_content(tabs[i]), nav_de[i]);
    }
    // The active pill's text joins the language code and its name with no space between them.
    EXPECT_EQ(text_of("settings__lang--active"), "DEDeutsch");

    // Leaving the page removes it; the view is still computed, so coming back is immediate.
    app->nav_page().set(NavPage::Help);
    settle();
    // The whole Settings page is absent from the tree while Help is shown.
    EXPECT_TRUE(html::find_by_class(last, "settings").empty());
    app->nav_page().set(NavPage::Settings);
    settle();
    EXPECT_EQ(html::find_by_class(last, "settings").size(), 1u);
}

}  // namespace
}  // namespace plinthora::wrapper
