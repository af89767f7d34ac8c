/*
 * Builds the stream-delay setting card: a name and a description, then the minutes between a
 * decrease and an increase step button. A typed value arrives through on_input as the input's
 * string, and steps arrive through on_decrease and on_increase. The card only draws props.minutes
 * and leaves parsing and clamping to those handlers.
 */
#include "desktop_app/dashboard/settings/delay.hpp"

#include <string>
#include <utility>

namespace plinthora::desktop_app::dashboard::settings {
namespace {

// Must agree with the literal max attribute of the number input. The increase button is disabled
// from this value on.
constexpr std::uint32_t max_minutes = 10;

// Each step button has the type button and carries its label only as aria-label, showing the
// symbol as its text.
html::Node step_button(std::string_view label, std::string_view symbol, bool disabled,
                       const reactive::Handler<>& on_click) {
    return html::Element("button")
        .cls("settings__step")
        .attr("type", "button")
        .attr("aria-label", label)
        .flag("disabled", disabled)
        .on(html::Event::Click, on_click.id())
        .text(symbol);
}

}  // namespace

html::Node DelayCard(const DelayCardProps& props) {
    const auto& t = props.texts;
    html::Element number("div");
    number.cls("settings__num-card");
    // From 1 minute on, the value is an editable number input under a label. The label uses one
    // table entry for exactly 1 and another for more. At 0 the input is replaced by a fixed label
    // and a dash, so nothing can be typed until a step raises the value.
    if (props.minutes >= 1) {
        number.child(html::Element("span")
                         .cls("settings__num-label")
                         .text(props.minutes == 1 ? t[9] : t[8]));
        number.child(html::Element("input")
                         .cls("settings__number")
                         .attr("type", "number")
                         .attr("min", "0")
                         .attr("max", "10")
                         .attr("step", "1")
                         .attr("value", std::to_string(props.minutes))
                         .on(html::Event::Input, props.on_input.id()));
    } else {
        number.child(html::Element("span").cls("settings__num-label").text(t[10]));
        number.child(html::Element("span").cls("settings__num-dash").text("\u2014"));
    }
    return html::Element("section")
        .cls("settings__card")
        .attr("data-label", t[5])
        .child(html::Element("div")
                   .cls("settings__setting settings__setting--stacked")
                   .children({
                       html::Element("div")
                           .cls("settings__info")
                           .children({
                               html::Element("div").cls("settings__setting-name").text(t[6]),
                               html::Element("div").cls("settings__desc").text(t[7]),
                           }),
                       html::Element("div")
                           .cls("settings__delay")
                           .children({
                               step_button("decrease", "\u2212", props.minutes == 0,
                                           props.on_decrease),
                               std::move(number),
                               step_button("increase", "+", props.minutes >= max_minutes,
                                           props.on_increase),
                           }),
                   }));
}

}  // namespace plinthora::desktop_app::dashboard::settings
