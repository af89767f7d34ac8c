/*
 * Opens a Unix stream socket at the path in PL_PAGE_PROBE and, for each connection, reads the
 * whole stream as one page expression, passes it to the window's evaluate_for_result, and writes
 * back the result text or "!". The Native record holds the window, the socket path and the
 * listening service. Its address is the user data of the incoming handler and also the key the
 * destructor uses to disconnect that handler. The path is cleared before binding and removed again
 * on destruction, so a file left by an earlier run does not block the next one.
 */
#include "shell/page_probe.hpp"

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace plinthora::shell {

// Kept on the heap behind a unique pointer, so its address does not change while it is the
// signal's user data.
struct PageProbe::Native {
    Window& window;
    std::filesystem::path path;
    GSocketService* service = nullptr;
};

namespace {

// The caller has sent everything before it waits for the answer, so a blocking read with a
// short time-out cannot stall the window for long.
std::optional<std::string> read_all(GSocketConnection* connection) {
    // The time-out is in seconds; a client that never closes its sending side gets "!" after about
    // five seconds of silence.
    g_socket_set_timeout(g_socket_connection_get_socket(connection), 5);
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
    std::string text;
    char buffer[4096];
    for (;;) {
        const gssize got = g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr);
        if (got < 0) return std::nullopt;
        // Zero bytes means the client shut its writing side; that end of stream ends the
        // expression.
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

void answer(GSocketConnection* connection, const std::string& text) {
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
    // Write errors are ignored; closing the connection ends the client's read.
    g_output_stream_write_all(out, text.data(), text.size(), nullptr, nullptr, nullptr);
    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
}

gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data) {
    auto& native = *static_cast<PageProbe::Native*>(data);
    const std::optional<std::string> expression = read_all(connection);
    if (!expression) {
        answer(connection, "!");
        return TRUE;
    }
    // The connection must outlive this handler while the page evaluates; the extra reference is
    // dropped in the callback after the answer is written.
    g_object_ref(connection);
    native.window.evaluate_for_result(*expression, [connection](std::optional<std::string> value) {
        answer(connection, value.value_or("!"));
        g_object_unref(connection);
    });
    return TRUE;
}

}  // namespace

std::unique_ptr<PageProbe> PageProbe::from_environment(Window& window) {
    const char* path = std::getenv("PL_PAGE_PROBE");
    // An unset or empty variable means no probe.
    if (path == nullptr || *path == '\0') return nullptr;
    auto native = std::make_unique<Native>(Native{window, path});
    std::error_code ignored;
    // A socket file left at the path would make binding fail, so it is removed first; a missing
    // file is not an error here.
    std::filesystem::remove(native->path, ignored);
    GSocketAddress* address = g_unix_socket_address_new(path);
    native->service = g_socket_service_new();
    const gboolean added = g_socket_listener_add_address(
        G_SOCKET_LISTENER(native->service), address, G_SOCKET_TYPE_STREAM,
        G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, nullptr);
    g_object_unref(address);
    // On failure the service is released and no probe is returned.
    if (!added) {
        g_object_unref(native->service);
        return nullptr;
    }
    // native.get() stays valid after the move into PageProbe, since only the owning pointer moves,
    // not the record.
    g_signal_connect(native->service, "incoming", G_CALLBACK(on_incoming), native.get());
    g_socket_service_start(native->service);
    return std::unique_ptr<PageProbe>(new PageProbe(std::move(native)));
}

PageProbe::PageProbe(std::unique_ptr<Native> native) : native_(std::move(native)) {}

// Order matters: stop accepting, close the listening socket, disconnect by data so no handler can
// see a freed Native, then drop the service and remove the socket file.
PageProbe::~PageProbe() {
    g_socket_service_stop(native_->service);
    g_socket_listener_close(G_SOCKET_LISTENER(native_->service));
    g_signal_handlers_disconnect_by_data(native_->service, native_.get());
    g_object_unref(native_->service);
    std::error_code ignored;
    std::filesystem::remove(native_->path, ignored);
}

}  // namespace plinthora::shell
