#include "desktop_app/dashboard/live_match/champ_select.hpp"

#include "desktop_app/dashboard/live_match/parts.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node ChampSelectCard(const LiveMatchProps& props) {
    const auto& t = props.texts;
    // The round is already open here, so the tiles show no share rather than "Not open".
    return card(t[75], {
                           phase("busy", t[76]),
                           html::Element("h2").cls("lm__h2").text(t[77]),
                           idle({idle_body(t[78])}),
                           buckets("lm__buckets lm__buckets--preview",
                                   bucket_rows(Buckets::Preview, *t, "—")),
                       });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
