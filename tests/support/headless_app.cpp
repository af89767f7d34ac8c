/*
 * Builds the real App on this object's runtime with a storage folder seeded from the given files,
 * a credential store kept in memory and no game client, then renders once; settle and click drive
 * later renders, and each committed tree is copied into last through the mount's commit callback.
 */
#include "support/headless_app.hpp"

#include "html/query.hpp"
#include "support/memory_credential_store.hpp"
#include "support/ui.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace plinthora::testing {

HeadlessApp::HeadlessApp(const std::map<std::string, std::string>& files) {
    const std::filesystem::path dir = folder.path() / "Plinthora";
    std::filesystem::create_directories(dir);
    // The files are written before mount builds the App, so they are already in the folder when it
    // is made.
    for (const auto& [name, text] : files) std::ofstream(dir / name) << text;
    hooks::shared::Services services{
        .clock = &clock,
        .storage = storage::Storage(storage::Location{folder.path()},
                                    std::make_shared<MemoryCredentialStore>()),
        .settings = loopback_settings(),
        .open_uri = [](const std::string&) { return false; },
    };
    // No League client anywhere and no live game: the engine only ever finds nothing.
    hooks::live_match::GameClients game{.lockfile_candidates = {},
                                        .live_client_base = "https://127.0.0.1:9"};
    root = reactive::mount(
        runtime, [this](const html::Node& tree) { last = tree; },
        [this, services, game]() {
            auto made = std::make_unique<wrapper::App>(wrapper::AppDeps{desktop, services, game});
            // The root owns the App through the returned pointer; app is only a view of it for
            // tests.
            app = made.get();
            return made;
        });
    root->render_if_due();
}

void HeadlessApp::settle() {
    // At most ten renders, so a component that keeps asking for renders cannot hang a test, though
    // settle may then return with a render still due.
    for (int i = 0; i < 10 && root->render_if_due(); ++i) {
    }
}

void HeadlessApp::click(const html::Node& element) {
    const auto id = html::handler_id(element, html::Event::Click);
    // ASSERT_TRUE returns from click on failure, so nothing is dispatched for an element without a
    // click handler.
    ASSERT_TRUE(id);
    root->dispatch(*id, "click", "");
    settle();
}

}  // namespace plinthora::testing
