/*
 * Renders the start-up splash: a diagram joining a Twitch node, the center mark and a server node,
 * then a status line, a retry countdown and a failure panel. splash_view builds a SplashView from
 * the step, counters and language, and fills the panel's texts only for a failed step. Splash then
 * maps the step to CSS classes through sides_of and to words through status_line. The step's kind
 * picks the stage, and its check, which side failed, is read only for Retrying and Failed.
 */
#include "desktop_app/splash.hpp"

#include "format/labels.hpp"

#include <string_view>
#include <utility>
#include <vector>

namespace plinthora::desktop_app {

namespace {

using Kind = SplashStepKind;

// SplashTexts entries by index.
enum Entry : std::size_t {
    // Each value must match its entry's position in SplashTexts. ServerLabel serves as both the
    // server node's label and the server span in the status line.
    ServerLabel = 0,
    Awaiting = 1,
    Authenticating = 2,
    Session = 3,
    Linked = 4,
    ConnectingTo = 5,
    Verifying = 6,
    NodeOnline = 7,
    ConnectionFailed = 8,
    RetryingWord = 9,
    Halted = 10,
    RetryingFor = 11,
    AttemptWord = 12,
    SecondsAgo = 13,
    RetryConnection = 14,
    Quit = 15,
    LastAttempt = 16,
    TotalAttempts = 17,
    Phase = 18,
    TwitchUnreachable = 19,
    TwitchBody = 20,
    ServerUnreachable = 21,
    ServerBody = 22,
};

// Where the Twitch side stands: drawing while it is checked, failed while it retries or has
// failed, drawn from the moment it answered.
struct Sides {
    // CSS classes for the two connection lines and their end nodes. The center node's class is
    // chosen separately, by format::splash_center_class.
    std::string_view twitch_line;
    std::string_view server_line;
    std::string_view twitch_node;
    std::string_view server_node;
};

// Forward stages build up in order: the line being checked gets drawing, and a passed line gets
// drawn with its node connected. The server node stays plain through ServerOk and turns connected
// only at Ready. Retrying and Failed leave the switch and share one outcome, split by the failed
// check.
Sides sides_of(const SplashStep& step) {
    switch (step.kind) {
        case Kind::Idle:
            return {"line-active twitch-line", "line-active cloudflare-line", "node twitch",
                    "node cloudflare"};
        case Kind::CheckingTwitch:
            return {"line-active twitch-line drawing", "line-active cloudflare-line", "node twitch",
                    "node cloudflare"};
        case Kind::TwitchOk:
            return {"line-active twitch-line drawn", "line-active cloudflare-line",
                    "node twitch connected", "node cloudflare"};
        case Kind::CheckingServer:
            return {"line-active twitch-line drawn", "line-active cloudflare-line drawing",
                    "node twitch connected", "node cloudflare"};
        case Kind::ServerOk:
            return {"line-active twitch-line drawn", "line-active cloudflare-line drawn",
                    "node twitch connected", "node cloudflare"};
        case Kind::Ready:
            return {"line-active twitch-line drawn", "line-active cloudflare-line drawn",
                    "node twitch connected", "node cloudflare connected"};
        case Kind::Retrying:
        case Kind::Failed:
            break;
    }
    // A Twitch failure marks only the Twitch line and node failed. Otherwise the Twitch side shows
    // as passed and the server line and node as failed.
    if (step.check == SplashCheck::Twitch) {
        return {"line-active twitch-line failed", "line-active cloudflare-line",
                "node twitch failed", "node cloudflare"};
    }
    return {"line-active twitch-line drawn", "line-active cloudflare-line failed",
            "node twitch connected", "node cloudflare failed"};
}

html::Node span(std::string_view cls, std::string_view text) {
    return html::Element("span").cls(cls).text(text);
}

// Status pieces are separate nodes, so without this one-space text node neighbouring words and
// spans would run together.
html::Node blank() {
    return html::Node::text(" ");
}

// The status line's pieces, separated by single blanks.
std::vector<html::Node> status_line(const SplashStep& step, const texts::SplashTexts& t) {
    // Each stage's sentence is built from translated entries and styled spans. The word Twitch is
    // a fixed span, never read from the texts.
    switch (step.kind) {
        case Kind::Idle:
            return {html::Node::text(t[Awaiting])};
        case Kind::CheckingTwitch:
            return {html::Node::text(t[Authenticating]), blank(), span("twitch", "Twitch"), blank(),
                    html::Node::text(t[Session])};
        case Kind::TwitchOk:
            return {span("twitch", "Twitch"), blank(), html::Node::text(t[Linked])};
        case Kind::CheckingServer:
            return {html::Node::text(t[ConnectingTo]), blank(), span("cf", t[ServerLabel])};
        case Kind::ServerOk:
            return {html::Node::text(t[Verifying])};
        case Kind::Ready:
            return {span("ok", t[NodeOnline])};
        // The failed side's name leads, followed by the failure text, a danger middle dot and the
        // retrying word, all separated by blanks.
        case Kind::Retrying:
            return {step.check == SplashCheck::Twitch ? span("twitch", "Twitch")
                                                      : span("cf", t[ServerLabel]),
                    blank(),
                    html::Node::text(t[ConnectionFailed]),
                    blank(),
                    span("danger", "·"),
                    blank(),
                    html::Node::text(t[RetryingWord])};
        case Kind::Failed:
            break;
    }
    return {span("danger", t[Halted])};
}

// Fixed-size glyphs for the diagram's nodes. Unlike the login icon, they set their own stroke and
// fill colors rather than currentColor.
const html::Svg twitch_glyph(
    R"(<svg width="28" height="28" viewBox="0 0 24 24" fill="none">)"
    R"(<path d="M3.5 2.5h17v11l-4.5 4.5h-3.5L9.5 21h-2.5v-3H3.5V2.5z" stroke-linejoin="round" )"
    R"(stroke="#9146ff" stroke-width="1.6" fill="none"></path>)"
    R"(<line x1="9.5" y1="7" x2="9.5" y2="13" stroke-linecap="round" stroke="#9146ff" )"
    R"(stroke-width="1.6" fill="none"></line>)"
    R"(<line x1="14.5" y1="7" x2="14.5" y2="13" stroke-linecap="round" stroke="#9146ff" )"
    R"(stroke-width="1.6" fill="none"></line></svg>)");

const html::Svg center_glyph(
    R"(<svg width="48" height="48" viewBox="0 0 200 200" fill="none">)"
    R"(<path d="M 50 100 Q 100 38 150 100" stroke="#ffffff" stroke-width="9" )"
    R"(stroke-linecap="round" fill="none"></path>)"
    R"(<rect x="38" y="92" width="14" height="22" rx="2" fill="#ffffff"></rect>)"
    R"(<rect x="148" y="92" width="14" height="22" rx="2" fill="#ffffff"></rect>)"
    R"(<circle cx="100" cy="118" r="42" stroke="#ffffff" stroke-width="5" fill="none"></circle>)"
    R"(<text x="100" y="128" text-anchor="middle" font-family="Tektur, sans-serif" )"
    R"svg(font-weight="800" font-size="26" transform="matrix(1 0 0 1.25 0 -30)" )svg"
    R"(fill="#8a4a3a">PL</text></svg>)");

const html::Svg server_glyph(
    R"(<svg width="32" height="32" viewBox="0 0 32 32" fill="none">)"
    R"(<path d="M9 22h14a4.5 4.5 0 0 0 0.5 -8.95 6 6 0 0 0 -11.6 -1.55 4.25 4.25 0 0 0 -2.9 )"
    R"(10.5z" stroke="#f6821f" stroke-width="1.6" stroke-linejoin="round" fill="none"></path>)"
    R"(<path d="M14 16h6 M16 19h5" stroke="#f6821f" stroke-width="1.4" )"
    R"(stroke-linecap="round"></path></svg>)");

// Each side is drawn twice along the same path: first a base line, then an overlay carrying its
// Sides classes, so the state shows on top of the base.
html::Node lines(const Sides& sides) {
    return html::Element("svg")
        .cls("lines")
        .attr("viewBox", "0 0 460 140")
        .attr("xmlns", "http://www.w3.org/2000/svg")
        .children({
            html::Element("path").cls("line-base").attr("d", "M 64 70 L 190 70"),
            html::Element("path").cls("line-base").attr("d", "M 270 70 L 396 70"),
            html::Element("path").cls(sides.twitch_line).attr("d", "M 64 70 L 190 70"),
            html::Element("path").cls(sides.server_line).attr("d", "M 270 70 L 396 70"),
            html::Element("circle").cls("retry-packet").attr("r", "2.5"),
        });
}

// Icon nodes go in one div and the label in another. The label is a single node, so the center's
// two-part wordmark is passed as a fragment.
html::Node node(std::string_view cls, std::vector<html::Node> icon, html::Node label) {
    return html::Element("div").cls(cls).children({
        html::Element("div").cls("node-icon").children(std::move(icon)),
        html::Element("div").cls("node-label").child(std::move(label)),
    });
}

html::Node tech_cell(std::string_view key, std::string_view value) {
    return html::Element("div").cls("cell").children({span("k", key), span("v", value)});
}

// Retry and quit go to the props' handlers by id. TotalAttempts shows view.attempt through
// std::to_string, so attempt 3 shows "3". The other cells show strings that splash_view stored.
html::Node error_panel(const SplashProps& props) {
    const SplashView& view = props.view;
    const texts::SplashTexts& t = *props.texts;
    return html::Element("div")
        .cls("error-panel show")
        .children({
            html::Element("div")
                .cls("error-head")
                .children({
                    html::Element("div").cls("error-title").text(view.error_title),
                    html::Element("div").cls("error-code").text(view.error_code),
                }),
            html::Element("div").cls("error-body").text(view.error_body),
            html::Element("div")
                .cls("error-actions")
                .children({
                    html::Element("button")
                        .cls("btn primary")
                        .on(html::Event::Click, props.on_retry.id())
                        .text(t[RetryConnection]),
                    html::Element("button")
                        .cls("btn")
                        .on(html::Event::Click, props.on_quit.id())
                        .text(t[Quit]),
                }),
            html::Element("div")
                .cls("tech-detail")
                .children({
                    tech_cell(t[LastAttempt], view.error_last_attempt),
                    tech_cell(t[TotalAttempts], std::to_string(view.attempt)),
                    tech_cell(t[Phase], view.error_phase),
                }),
        });
}

}  // namespace

// Outside Retrying and Failed the check is reset to Twitch. Two steps that differ only in their
// check then give equal views and draw the same screen.
SplashView splash_view(SplashStep step, std::uint32_t countdown, std::uint32_t attempt,
                       std::uint32_t last_attempt_seconds, Language language) {
    SplashView view;
    view.countdown = countdown;
    view.attempt = attempt;
    view.step = step;
    // The check only means something for the two failure steps.
    if (step.kind != Kind::Retrying && step.kind != Kind::Failed) {
        view.step.check = SplashCheck::Twitch;
    }
    // Every other step returns here with error_visible false and empty panel texts, so Splash
    // draws no panel.
    if (step.kind != Kind::Failed) return view;
    const texts::SplashTexts& t = texts::splash_texts(language);
    // The check decides the whole panel. For Twitch it picks the TwitchUnreachable and TwitchBody
    // entries, the code ERR_TWITCH_TIMEOUT and the phase "Twitch OAuth"; otherwise it picks the
    // server's. Code and phase are fixed, untranslated strings.
    const bool twitch = step.check == SplashCheck::Twitch;
    view.error_visible = true;
    view.error_title = t[twitch ? TwitchUnreachable : ServerUnreachable];
    view.error_code = twitch ? "ERR_TWITCH_TIMEOUT" : "ERR_PL_BACKEND_TIMEOUT";
    view.error_body = t[twitch ? TwitchBody : ServerBody];
    view.error_phase = twitch ? "Twitch OAuth" : "ConnectingServer";
    view.error_last_attempt = texts::last_attempt_text(language, last_attempt_seconds);
    return view;
}

html::Node Splash(const SplashProps& props) {
    const SplashView& view = props.view;
    const texts::SplashTexts& t = *props.texts;
    // The panel's texts were fixed in splash_view's language, while the rest comes from
    // props.texts. Both must refer to the same language, or the screen mixes them.
    const Sides sides = sides_of(view.step);
    const bool retrying = view.step.kind == Kind::Retrying;

    // The diagram gets the retrying class only in the Retrying step. Its children keep a fixed
    // order: lines, Twitch node, center node, server node.
    html::Element diagram("div");
    diagram.cls(retrying ? "diagram retrying" : "diagram")
        .child(lines(sides))
        .child(node(sides.twitch_node, {html::Node(twitch_glyph)}, html::Node::text("Twitch")))
        .child(node(format::splash_center_class(view.step),
                    {html::Element("div").cls("center-pulse"), html::Node(center_glyph)},
                    html::Node::fragment({
                        html::Node::text("PLINTH"),
                        html::Element("span").attr("style", "color:#8a4a3a").text("ORA"),
                    })))
        .child(
            node(sides.server_node, {html::Node(server_glyph)}, html::Node::text(t[ServerLabel])));

    html::Element status_block("div");
    status_block.cls("status-block")
        .child(html::Element("div").cls("status").children(status_line(view.step, t)));
    // Shown only while retrying. With countdown 5 and attempt 2 it reads the RetryingFor text,
    // "5s", a middle dot, then the attempt word and 2.
    if (retrying) {
        status_block.child(html::Element("div")
                               .cls("countdown")
                               .children({
                                   html::Node::text(t[RetryingFor]),
                                   blank(),
                                   span("num", std::to_string(view.countdown) + "s"),
                                   html::Node::text(" · "),
                                   html::Node::text(t[AttemptWord]),
                                   blank(),
                                   span("num", std::to_string(view.attempt)),
                               }));
    }

    html::Element splash("div");
    splash.cls("splash").child(std::move(diagram)).child(std::move(status_block));
    // error_visible is set only by splash_view, and only for a Failed step.
    if (view.error_visible) splash.child(error_panel(props));
    return splash;
}

}  // namespace plinthora::desktop_app
