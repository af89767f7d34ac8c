// The root template.
#include "wrapper/app.hpp"

#include "assets/doc_head.hpp"
#include "fouc/fouc.hpp"
#include "reactive/component.hpp"

namespace plinthora::wrapper {

html::Node App::render() {
    fouc::use_fouc_guard(desktop_);
    return html::Node::fragment({
        reactive::component(&assets::DocHead, assets::DocHeadProps{}),
        html::Element("div").cls("app").child(html::Element("main").cls("app__content")),
    });
}

}  // namespace plinthora::wrapper
