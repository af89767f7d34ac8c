// The UI shell on GTK 3 and WebKitGTK: the window, its web view, the app scheme and the bridge.
#include "shell/window.hpp"

#include "shell/asset_manifest.hpp"
#include "shell/asset_server.hpp"
#include "shell/page_scripts.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <exception>
#include <utility>

namespace plinthora::shell {
namespace {

constexpr const char* kScheme = "app";

// Scripts and styles only from the app scheme (inline styles allowed), images also over https
// (and from the one more origin the settings may name), nothing else: no connections, frames,
// plugins, forms or base changes.
std::string content_security_policy(std::string_view image_origin) {
    // Example: with an empty image_origin, images may come only from app: and https:.
    std::string policy =
        "default-src 'none'; script-src app:; style-src app: 'unsafe-inline'; font-src app:; "
        "img-src app: https:";
    // A non-empty origin is added after a space as one more source in the img-src directive.
    if (!image_origin.empty()) policy.append(" ").append(image_origin);
    policy +=
        "; connect-src 'none'; media-src 'none'; object-src 'none'; frame-src 'none'; "
        "worker-src 'none'; base-uri 'none'; form-action 'none'";
    return policy;
}

// Holds one GObject reference and drops it with g_object_unref when the pointer is reset or
// destroyed.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Owns a copied GdkEvent and frees it with gdk_event_free.
struct EventFree {
    void operator()(GdkEvent* event) const { gdk_event_free(event); }
};

// The start-up head from the settings goes into the document, and the body starts empty until the
// first commit fills it. The bridge counts these head children on its first commit and keeps them
// ahead of each committed head.
std::string page_document(std::string_view head) {
    std::string page = "<!DOCTYPE html><html><head>";
    page += head;
    page += "</head><body></body></html>";
    return page;
}

// What the app scheme needs. The web context keeps its own share, since it may outlive the
// window by a little.
struct SchemeState {
    SchemeState(AssetServer asset_server, std::string policy)
        : server(std::move(asset_server)), content_security_policy(std::move(policy)) {}

    // The log keeps the most recent answers only.
    static constexpr std::size_t kServedLog = 4096;

    AssetServer server;
    std::string content_security_policy;
    // Each answered request's URI with its status, oldest first; served_requests() exposes it.
    std::vector<ServedRequest> served;
};

}  // namespace

// All toolkit state behind Window. Its address is the user data of every view, window and
// content-manager signal, so it must not move while those are connected.
struct Window::Native {
    Native(AssetServer asset_server, std::string policy)
        : scheme(std::make_shared<SchemeState>(std::move(asset_server), std::move(policy))) {}

    std::shared_ptr<SchemeState> scheme;
    GObjectPtr<WebKitWebContext> context;
    GObjectPtr<WebKitUserContentManager> content;
    GtkWidget* window = nullptr;  // owned by GTK until destroyed
    // Owned by the GTK window as its child; set to null on destroy, and each page operation checks
    // it.
    WebKitWebView* view = nullptr;
    // Set only while run() is inside g_main_loop_run, so the destroy handler can quit the loop.
    GMainLoop* loop = nullptr;
    // True from a finished load to the next started load; work submitted outside that span waits
    // in queued.
    bool loaded = false;
    bool fullscreen = false;
    // The latest single press, copied because start_move needs its time and root coordinates after
    // the signal returns; cleared on release.
    std::unique_ptr<GdkEvent, EventFree> press;
    // Page work waiting for the load; commits and scripts are also kept for a reloaded page.
    struct Pending {
        std::function<void()> work;
        bool kept = false;
    };
    std::vector<Pending> queued;
    std::function<void(const PageEvent&)> receiver;
    // What a reloaded page needs to look as before.
    static constexpr std::size_t kScriptsKept = 64;
    std::string last_commit;
    // At most kScriptsKept entries with the oldest dropped first, so a reload replays only the 64
    // most recent.
    std::vector<std::string> scripts_run;
    static constexpr int kMaxRecoveries = 5;
    // Counts reloads for the life of the window; it is not reset after a load succeeds.
    int recoveries = 0;

    // No callback is given, so errors raised in the page are not reported.
    void run_script(const std::string& script) {
        webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                            nullptr, nullptr);
    }

    // Runs `work` now when the page has loaded, else when it has, in submission order. `kept`:
    // the work is a commit or a script that a reloaded page gets again anyway.
    void when_loaded(std::function<void()> work, bool kept = false) {
        // After the window is destroyed, work is dropped without running.
        if (view == nullptr) {
            return;
        }
        if (loaded) {
            work();
        } else {
            queued.push_back(Pending{std::move(work), kept});
        }
    }

    void submit(std::string script) {
        // Example: with 64 scripts already kept, a 65th pushes out the first.
        if (scripts_run.size() >= kScriptsKept) {
            scripts_run.erase(scripts_run.begin());
        }
        scripts_run.push_back(script);
        when_loaded([this, script = std::move(script)] { run_script(script); }, true);
    }

    // Only the newest commit is kept for a reload, since each commit carries the whole committed
    // head and body; while the page loads, every commit submitted still waits in order.
    void submit_commit(std::string script) {
        last_commit = script;
        when_loaded([this, script = std::move(script)] { run_script(script); }, true);
    }

    // The page's process died: load the page again and give it the latest commit, then the
    // scripts submitted so far, in order, before whatever else still waits. Commits and scripts
    // still waiting are among those already, so none of them runs twice, even when the page
    // dies again while it loads.
    void recover() {
        // A page that keeps dying is not loaded forever.
        if (view == nullptr || ++recoveries > kMaxRecoveries) {
            return;
        }
        // Work submitted during the reload then queues behind the replay.
        loaded = false;
        std::vector<Pending> replay;
        // Empty until the first commit, in which case nothing is replayed for it.
        if (!last_commit.empty()) {
            replay.push_back(Pending{[this, script = last_commit] { run_script(script); }, true});
        }
        for (const auto& script : scripts_run) {
            replay.push_back(Pending{[this, script] { run_script(script); }, true});
        }
        // Example: waiting [commit A, result query Q, script S] becomes [latest commit, kept
        // scripts, Q].
        for (auto& pending : queued) {
            if (!pending.kept) {
                replay.push_back(std::move(pending));
            }
        }
        queued = std::move(replay);
        // Loading the origin again asks the scheme handler for the page document; the queue runs
        // on the next finished load.
        webkit_web_view_load_uri(view, std::string(kAppOrigin).c_str());
    }

    // The queue is moved out first, so anything the work submits runs directly (loaded is true)
    // instead of landing in the list being walked. A destroy during the walk skips the rest.
    void flush() {
        auto due = std::move(queued);
        queued.clear();
        for (auto& pending : due) {
            if (view != nullptr) {
                pending.work();
            }
        }
    }
};

namespace {

using Native = Window::Native;

// data is the heap copy of the shared pointer made at registration; each request is answered
// before this returns.
void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    SchemeState& state = **static_cast<std::shared_ptr<SchemeState>*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    AssetResponse response = state.server.serve(uri != nullptr ? uri : "");
    // Example: at 4096 entries the oldest is erased before the new one is added, so the log stays
    // at 4096.
    if (state.served.size() >= SchemeState::kServedLog) {
        state.served.erase(state.served.begin());
    }
    state.served.push_back(ServedRequest{uri != nullptr ? uri : "", response.status});
    // The body moves to the heap and the free function deletes it once the last GBytes reference
    // goes, so the file data is not copied again.
    auto* body = new std::string(std::move(response.body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body);
    const auto size = static_cast<gint64>(g_bytes_get_size(bytes));
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    // The memory stream keeps its own reference to the bytes.
    g_bytes_unref(bytes);
    GObjectPtr<WebKitURISchemeResponse> reply(webkit_uri_scheme_response_new(stream.get(), size));
    webkit_uri_scheme_response_set_status(reply.get(), static_cast<guint>(response.status),
                                          nullptr);
    webkit_uri_scheme_response_set_content_type(reply.get(), response.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Security-Policy",
                                state.content_security_policy.c_str());
    // nosniff makes the web view keep the sent type instead of guessing one from the content.
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    // With headers of its own, the response takes its type from them.
    soup_message_headers_set_content_type(headers, response.content_type.c_str(), nullptr);
    webkit_uri_scheme_response_set_http_headers(reply.get(), headers);  // takes ownership
    // The response still holds our reference here; the smart pointers drop it and the stream's
    // afterwards.
    webkit_uri_scheme_request_finish_with_response(request, reply.get());
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) {
    switch (type) {
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
            auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
            WebKitNavigationAction* action =
                webkit_navigation_policy_decision_get_navigation_action(navigation);
            WebKitURIRequest* request = webkit_navigation_action_get_request(action);
            const char* uri = webkit_uri_request_get_uri(request);
            if (uri != nullptr && std::string_view(uri) == kAppOrigin) {
                webkit_policy_decision_use(decision);
            } else {
                webkit_policy_decision_ignore(decision);
            }
            return TRUE;
        }
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
            webkit_policy_decision_ignore(decision);
            return TRUE;
        default:
            return FALSE;
    }
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    return nullptr;  // no second window, ever
}

gboolean on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                         gpointer) {
    return TRUE;  // the page's own menu stays off
}

// A termination asked for through the API is not treated as a crash; any other reason reloads the
// page.
void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                               gpointer data) {
    if (reason != WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
        static_cast<Native*>(data)->recover();
    }
}

// A started load makes new work wait; a finished one runs the waiting work in order.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* native = static_cast<Native*>(data);
    if (event == WEBKIT_LOAD_STARTED) {
        native->loaded = false;
    } else if (event == WEBKIT_LOAD_FINISHED) {
        native->loaded = true;
        native->flush();
    }
}

// The posted object goes back to JSON text and through parse_page_event, so only messages of that
// exact shape reach the receiver; anything that is not an object is ignored.
void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* native = static_cast<Native*>(data);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (value == nullptr || !jsc_value_is_object(value)) {
        return;
    }
    gchar* json = jsc_value_to_json(value, 0);
    if (json == nullptr) {
        return;
    }
    const auto event = parse_page_event(json);
    g_free(json);
    // Events that arrive while no receiver is set, before mounting or after unmounting, are
    // dropped.
    if (event && native->receiver) {
        // A receiver's failure must not unwind through the GLib main loop.
        try {
            native->receiver(*event);
        } catch (const std::exception&) {
        }
    }
}

// Only single presses are stored; a double or triple press keeps the first press of the sequence.
gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* native = static_cast<Native*>(data);
    if (event->type == GDK_BUTTON_PRESS) {
        native->press.reset(gdk_event_copy(reinterpret_cast<GdkEvent*>(event)));
    }
    return FALSE;  // the page still gets the press
}

// Any release clears the press, so a later start_move without a held button does nothing.
gboolean on_button_release(GtkWidget*, GdkEventButton*, gpointer data) {
    static_cast<Native*>(data)->press.reset();
    return FALSE;
}

// Only the full-screen bit of the new state is tracked.
gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    static_cast<Native*>(data)->fullscreen =
        (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    return FALSE;
}

// GTK is destroying the widgets, so the pointers are cleared, waiting page work is dropped and
// run() returns.
void on_destroy(GtkWidget*, gpointer data) {
    auto* native = static_cast<Native*>(data);
    native->window = nullptr;
    native->view = nullptr;
    native->loaded = false;
    native->queued.clear();
    native->press.reset();
    if (native->loop != nullptr) {
        g_main_loop_quit(native->loop);
    }
}

// Rows are tightly packed, with a stride of width × 4; e.g. a 32-pixel-wide icon has 128 bytes per
// row. g_bytes_new copies the pixels, and the pixbuf keeps its own reference to them.
GdkPixbuf* pixbuf_from(const Image& image) {
    GBytes* bytes = g_bytes_new(image.rgba.data(), image.rgba.size());
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, image.width,
                                                  image.height, image.width * 4);
    g_bytes_unref(bytes);
    return pixbuf;
}

// Example: Rgba{255,0,0,128} gives "window { background-color: rgba(255,0,0,0.501961); }", since
// std::to_string prints six decimals.
void apply_background(GtkWidget* window, Rgba color) {
    GObjectPtr<GtkCssProvider> css(gtk_css_provider_new());
    const std::string rule = "window { background-color: rgba(" + std::to_string(color.r) + "," +
                             std::to_string(color.g) + "," + std::to_string(color.b) + "," +
                             std::to_string(color.a / 255.0) + "); }";
    // Parse errors are not reported, since no error pointer is passed.
    gtk_css_provider_load_from_data(css.get(), rule.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window),
                                   GTK_STYLE_PROVIDER(css.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// Returns a new reference that the caller owns.
WebKitSettings* view_settings() {
    WebKitSettings* settings = webkit_settings_new();
    // Software rendering: faster start and far less memory for this small page.
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
    webkit_settings_set_enable_page_cache(settings, FALSE);
    webkit_settings_set_enable_webgl(settings, FALSE);
    webkit_settings_set_enable_webaudio(settings, FALSE);
    webkit_settings_set_enable_media(settings, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
    webkit_settings_set_default_charset(settings, "utf-8");
    return settings;
}

// Scripts go into the top frame at document start, before the page's own markup, in the order they
// are added; morphdom must come first because the bridge reads window.morphdom when it runs.
void add_user_script(WebKitUserContentManager* content, std::string_view source) {
    const std::string text(source);
    WebKitUserScript* script =
        webkit_user_script_new(text.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

}  // namespace

// Pixels are row-major RGBA. Example: width 10, (x=3, y=2) starts at (2·10+3)·4 = 92, channels 92
// to 95. The size check also covers a buffer shorter than width × height × 4.
std::optional<Rgba> Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return std::nullopt;
    }
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    4;
    if (at + 3 >= rgba.size()) {
        return std::nullopt;
    }
    return Rgba{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// Example: a 16×16 icon needs exactly 1024 bytes; any other count, or a side outside 1 to 4096, is
// rejected.
std::optional<Image> icon_from_rgba(std::span<const std::uint8_t> bytes, int width, int height) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        return std::nullopt;
    }
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (bytes.size() != expected) {
        return std::nullopt;
    }
    return Image{width, height, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// Builds in order: native state, web context with the scheme, content manager with scripts and
// message handler, web view with its signals, then the GTK window. Only then does the first load
// start and the window show. Returns null only when GTK cannot start.
std::unique_ptr<Window> Window::open(const LaunchSettings& settings) {
    if (!gtk_init_check(nullptr, nullptr)) {
        return nullptr;
    }
    // An empty asset_dir in the settings means the folder beside the program.
    const auto asset_dir =
        settings.asset_dir.empty() ? assets_beside_program() : settings.asset_dir;
    auto native = std::make_unique<Native>(AssetServer(asset_dir, page_document(settings.head)),
                                           content_security_policy(settings.image_origin));
    // n stays valid after native moves into Window, since the record itself does not move.
    Native* n = native.get();

    // A context of our own: nothing kept on disk, the web process sandboxed from its start.
    GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new_ephemeral());
    n->context.reset(webkit_web_context_new_with_website_data_manager(data.get()));
    webkit_web_context_set_sandbox_enabled(n->context.get(), TRUE);
    webkit_web_context_set_cache_model(n->context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    // The context owns a heap copy of the shared pointer, deleted by the destroy notify, so
    // SchemeState lives as long as either the context or Native.
    webkit_web_context_register_uri_scheme(
        n->context.get(), kScheme, on_scheme_request, new std::shared_ptr<SchemeState>(n->scheme),
        [](gpointer data) { delete static_cast<std::shared_ptr<SchemeState>*>(data); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(n->context.get());
    // Marking the scheme secure and CORS-enabled makes WebKit treat app: pages and resources like
    // those from a secure origin in its checks.
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);

    n->content.reset(webkit_user_content_manager_new());
    add_user_script(n->content.get(), morphdom_script());
    add_user_script(n->content.get(), bridge_script());
    // The detailed signal name ties the callback to the handler pages reach as
    // window.webkit.messageHandlers.shell.
    const std::string signal = "script-message-received::" + std::string(kMessageHandlerName);
    g_signal_connect(n->content.get(), signal.c_str(), G_CALLBACK(on_script_message), n);
    webkit_user_content_manager_register_script_message_handler(
        n->content.get(), std::string(kMessageHandlerName).c_str());

    // The view takes its own reference to the settings; ours drops at the end of this function.
    GObjectPtr<WebKitSettings> web_settings(view_settings());
    n->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", n->context.get(),
                                           "user-content-manager", n->content.get(), "settings",
                                           web_settings.get(), nullptr));
    // Channels are scaled from 0–255 to 0–1, e.g. alpha 255 gives 1.0.
    const GdkRGBA background{settings.background.r / 255.0, settings.background.g / 255.0,
                             settings.background.b / 255.0, settings.background.a / 255.0};
    webkit_web_view_set_background_color(n->view, &background);
    g_signal_connect(n->view, "decide-policy", G_CALLBACK(on_decide_policy), n);
    g_signal_connect(n->view, "create", G_CALLBACK(on_create), n);
    g_signal_connect(n->view, "context-menu", G_CALLBACK(on_context_menu), n);
    g_signal_connect(n->view, "load-changed", G_CALLBACK(on_load_changed), n);
    g_signal_connect(n->view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), n);
    g_signal_connect(n->view, "button-press-event", G_CALLBACK(on_button_press), n);
    g_signal_connect(n->view, "button-release-event", G_CALLBACK(on_button_release), n);

    const WindowSettings& ws = settings.window;
    n->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(n->window);
    gtk_window_set_title(window, ws.title.c_str());
    if (ws.icon) {
        GObjectPtr<GdkPixbuf> icon(pixbuf_from(*ws.icon));
        if (icon) {
            gtk_window_set_icon(window, icon.get());
        }
    }
    gtk_window_set_default_size(window, ws.width, ws.height);
    // A window that cannot be resized takes its child's requested size.
    gtk_widget_set_size_request(GTK_WIDGET(n->view), ws.width, ws.height);
    // Resizable and decorated follow the settings directly.
    gtk_window_set_resizable(window, ws.resizable ? TRUE : FALSE);
    gtk_window_set_decorated(window, ws.decorations ? TRUE : FALSE);
    // The window's own background gets the same colour as the view's.
    apply_background(n->window, settings.background);
    g_signal_connect(n->window, "window-state-event", G_CALLBACK(on_window_state), n);
    // The destroy handler clears Native's pointers and quits the running loop.
    g_signal_connect(n->window, "destroy", G_CALLBACK(on_destroy), n);
    gtk_container_add(GTK_CONTAINER(n->window), GTK_WIDGET(n->view));

    // The load starts before the window shows; commits and scripts submitted meanwhile wait until
    // it finishes.
    webkit_web_view_load_uri(n->view, std::string(kAppOrigin).c_str());
    gtk_widget_show_all(n->window);
    return std::unique_ptr<Window>(new Window(std::move(native)));
}

Window::Window(std::unique_ptr<Native> native) : native_(std::move(native)) {}

// Destroying the widget runs the destroy handler, which clears the pointers. Content-manager
// handlers are then disconnected, so a late script message cannot reach the freed Native. The
// scheme state may outlive this through the context's share.
Window::~Window() {
    if (native_->window != nullptr) {
        gtk_widget_destroy(native_->window);
    }
    if (native_->content) {
        g_signal_handlers_disconnect_by_data(native_->content.get(), native_.get());
    }
}

// The whole commit is one script, sent as a commit so a reloaded page gets it again.
void Window::commit(std::string_view head, std::string_view body) {
    native_->submit_commit(commit_script(head, body));
}

// Kept and replayed after a reload, up to the last 64 scripts.
void Window::evaluate_script(std::string script) {
    native_->submit(std::move(script));
}

// The expression is wrapped in a function and JSON.stringify, so a result reaches done as JSON
// text. Example: "1+1" gives "2". A thrown error gives no string and so std::nullopt, as does a
// value stringify returns as undefined, such as undefined itself or a function.
void Window::evaluate_for_result(std::string expression,
                                 std::function<void(std::optional<std::string>)> done) {
    const std::string script = "JSON.stringify((function () { return (" + expression + "); })())";
    // After the window is destroyed, done runs at once with no value.
    if (native_->view == nullptr) {
        done(std::nullopt);
        return;
    }
    using Done = std::function<void(std::optional<std::string>)>;
    // Not marked as kept, so a query still waiting when the page dies stays queued and runs after
    // the reload.
    native_->when_loaded([view = native_->view, script, done = std::move(done)]() mutable {
        // The callback's ownership passes through the C callback as user data; the unique_ptr
        // there frees it after done has run.
        auto* holder = new Done(std::move(done));
        webkit_web_view_evaluate_javascript(
            view, script.c_str(), -1, nullptr, nullptr, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Done> callback(static_cast<Done*>(data));
                GError* error = nullptr;
                JSCValue* value = webkit_web_view_evaluate_javascript_finish(
                    WEBKIT_WEB_VIEW(source), result, &error);
                std::optional<std::string> text;
                if (value != nullptr) {
                    if (jsc_value_is_string(value)) {
                        gchar* s = jsc_value_to_string(value);
                        text = s;
                        g_free(s);
                    }
                    g_object_unref(value);
                }
                if (error != nullptr) {
                    g_error_free(error);
                }
                (*callback)(std::move(text));
            },
            holder);
    });
}

// An empty function stops delivery; MountedRoot passes one on destruction.
void Window::set_event_receiver(std::function<void(const PageEvent&)> receiver) {
    native_->receiver = std::move(receiver);
}

// Needs a stored primary-button press; the press is used up, so a second call does nothing until
// the next press.
void Window::start_move() {
    Native& n = *native_;
    if (n.window == nullptr || n.fullscreen || !n.press) {
        return;
    }
    const GdkEventButton& press = n.press->button;
    if (press.button != GDK_BUTTON_PRIMARY) {
        return;
    }
    gtk_window_begin_move_drag(GTK_WINDOW(n.window), static_cast<gint>(press.button),
                               static_cast<gint>(press.x_root), static_cast<gint>(press.y_root),
                               press.time);
    n.press.reset();
}

void Window::minimize() {
    if (native_->window != nullptr) {
        gtk_window_iconify(GTK_WINDOW(native_->window));
    }
}

// Presents the window, then also raises its GDK window when one exists.
void Window::raise() {
    if (native_->window == nullptr) {
        return;
    }
    gtk_window_present(GTK_WINDOW(native_->window));
    if (GdkWindow* surface = gtk_widget_get_window(native_->window)) {
        gdk_window_raise(surface);
    }
}

// Sends the normal close request; with no delete-event handler connected, GTK destroys the window
// and run() returns.
void Window::close() {
    if (native_->window != nullptr) {
        gtk_window_close(GTK_WINDOW(native_->window));
    }
}

bool Window::is_open() const {
    return native_->window != nullptr;
}

// The same log the scheme handler appends to, holding at most the last 4096 answers.
const std::vector<ServedRequest>& Window::served_requests() const {
    return native_->scheme->served;
}

bool Window::is_fullscreen() const {
    return native_->fullscreen;
}

bool Window::page_loaded() const {
    return native_->loaded;
}

// A closed window gives default facts; the origin is read only once the window has a GDK surface.
WindowFacts Window::facts() const {
    WindowFacts facts;
    if (native_->window == nullptr) {
        return facts;
    }
    GtkWindow* window = GTK_WINDOW(native_->window);
    facts.title = gtk_window_get_title(window) != nullptr ? gtk_window_get_title(window) : "";
    gtk_window_get_size(window, &facts.width, &facts.height);
    if (GdkWindow* surface = gtk_widget_get_window(native_->window)) {
        gdk_window_get_origin(surface, &facts.x, &facts.y);
    }
    facts.resizable = gtk_window_get_resizable(window) != FALSE;
    facts.decorated = gtk_window_get_decorated(window) != FALSE;
    facts.has_icon = gtk_window_get_icon(window) != nullptr;
    facts.visible = gtk_widget_get_visible(native_->window) != FALSE;
    return facts;
}

// Pixbuf channel count and row stride vary, so each row starts at its stride offset and every
// pixel is copied to packed RGBA, with alpha 255 when the pixbuf has three channels.
std::optional<Image> Window::capture() const {
    if (native_->window == nullptr) {
        return std::nullopt;
    }
    GdkWindow* surface = gtk_widget_get_window(native_->window);
    if (surface == nullptr) {
        return std::nullopt;
    }
    const int width = gdk_window_get_width(surface);
    const int height = gdk_window_get_height(surface);
    GObjectPtr<GdkPixbuf> shot(gdk_pixbuf_get_from_window(surface, 0, 0, width, height));
    if (!shot) {
        return std::nullopt;
    }
    const int channels = gdk_pixbuf_get_n_channels(shot.get());
    const int stride = gdk_pixbuf_get_rowstride(shot.get());
    const guchar* pixels = gdk_pixbuf_get_pixels(shot.get());
    Image image{width, height, {}};
    image.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const guchar* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const guchar* p = row + static_cast<std::ptrdiff_t>(x) * channels;
            image.rgba.insert(image.rgba.end(),
                              {p[0], p[1], p[2], channels == 4 ? p[3] : guchar{255}});
        }
    }
    return image;
}

// Returns at once for a closed window; otherwise blocks until the destroy handler quits the loop,
// which runs on the default context where GTK events and scheme requests are handled.
void Window::run() {
    if (native_->window == nullptr) {
        return;
    }
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    native_->loop = loop;
    g_main_loop_run(loop);
    native_->loop = nullptr;
    g_main_loop_unref(loop);
}

}  // namespace plinthora::shell
