/*
 * Builds the open-round card: a heading, a timer whose label is fixed text and whose digits come
 * from props.countdown, and the plain buckets produced by bucket_rows. The countdown is the only
 * value here that comes from the props rather than the texts table.
 */
#include "desktop_app/dashboard/live_match/live.hpp"

#include "desktop_app/dashboard/live_match/parts.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node LiveCard(const LiveMatchProps& props) {
    const auto& t = props.texts;
    return card(t[27],
                {
                    html::Element("h2").cls("lm__h2").text(t[28]),
                    html::Element("div")
                        .cls("lm__timer")
                        .children({
                            html::Element("span").cls("lm__timer-label").text(t[29]),
                            html::Element("div").cls("lm__timer-digit").text(props.countdown),
                        }),
                    buckets("lm__buckets", bucket_rows(Buckets::Plain, *t)),
                });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
