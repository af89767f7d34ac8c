// The UI shell: one native window holding a web view that shows the app page. The rest of the
// program sees only this neutral interface; every call is made on the main thread.
#pragma once

#include "shell/desktop.hpp"
#include "shell/page_message.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::shell {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Rgba&) const = default;
};

// Pixels, rows from top to bottom, four bytes per pixel in the order R, G, B, A.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::optional<Rgba> pixel(int x, int y) const;
};

// A window icon from raw RGBA bytes; absent when the bytes do not make a width x height image.
std::optional<Image> icon_from_rgba(std::span<const std::uint8_t> bytes, int width, int height);

struct WindowSettings {
    std::string title;
    std::optional<Image> icon;
    int width = 800;  // inner size, logical pixels
    int height = 600;
    bool resizable = true;
    bool decorations = true;
};

struct LaunchSettings {
    WindowSettings window;
    Rgba background{255, 255, 255, 255};
    std::string head;                 // markup placed in the page's head before anything renders
    std::filesystem::path asset_dir;  // empty: the folder "assets" beside the program
    // One origin the page may show images from besides https ("http://127.0.0.1:<port>"), or
    // empty for none.
    std::string image_origin;
};

// What the window shows of itself, for checks.
// One request the app scheme answered.
struct ServedRequest {
    std::string uri;
    int status = 0;
};

struct WindowFacts {
    std::string title;
    int x = 0;  // position of the inner area on the screen
    int y = 0;
    int width = 0;
    int height = 0;
    bool resizable = false;
    bool decorated = false;
    bool has_icon = false;
    bool visible = false;
};

class Window final : public Desktop {
public:
    // Opens the window and starts loading the app page. Absent when no display is available.
    static std::unique_ptr<Window> open(const LaunchSettings& settings);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Replaces what the page shows: `head` follows the start-up head, `body` is the body's
    // whole content. Queued until the page has loaded. Should the page's process die, the page
    // is loaded again and gets the latest commit and then every script run so far, in order.
    void commit(std::string_view head, std::string_view body);

    // Runs a script in the page; its outcome is not reported. Queued until the page has loaded.
    void evaluate_script(std::string script) override;

    // Runs `expression` in the page and hands its value, as JSON, to `done` (absent on an error
    // in the page). Queued until the page has loaded. For checks and tools, not for the app.
    void evaluate_for_result(std::string expression,
                             std::function<void(std::optional<std::string>)> done);

    // Receives every event the page delegates. Replaces the previous receiver.
    void set_event_receiver(std::function<void(const PageEvent&)> receiver);

    // Starts moving the window with the mouse, from the primary-button press the page is
    // handling now. Does nothing without such a press or while the window is full-screen.
    void start_move() override;
    void minimize() override;
    // Brings the window above every other one.
    void raise();
    // Closes the window; `run` then returns.
    void close() override;

    bool is_open() const;
    bool is_fullscreen() const override;
    bool page_loaded() const;
    WindowFacts facts() const;
    // Every request the app scheme has answered, in order.
    const std::vector<ServedRequest>& served_requests() const;
    // What the screen shows inside the window right now.
    std::optional<Image> capture() const;

    // Runs the event loop until the window is closed.
    void run();

    struct Native;

private:
    explicit Window(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
};

}  // namespace plinthora::shell
