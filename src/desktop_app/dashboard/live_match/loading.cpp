/*
 * Builds the loading card: a busy phase chip, a heading, a subtitle, a load bar made of an empty
 * span inside lm__loadbar, an idle body and the preview buckets. bucket_rows gets texts entry 84
 * as its third argument, where the champion select card passes a literal dash instead.
 */
#include "desktop_app/dashboard/live_match/loading.hpp"

#include "desktop_app/dashboard/live_match/parts.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node LoadingCard(const LiveMatchProps& props) {
    const auto& t = props.texts;
    return card(t[79], {
                           phase("busy", t[80]),
                           html::Element("h2").cls("lm__h2").text(t[81]),
                           html::Element("p").cls("lm__sub").text(t[82]),
                           html::Element("div").cls("lm__loadbar").child(html::Element("span")),
                           idle({idle_body(t[83])}),
                           buckets("lm__buckets lm__buckets--preview",
                                   bucket_rows(Buckets::Preview, *t, t[84])),
                       });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
