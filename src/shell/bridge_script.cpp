// The page side of the bridge.
//
// Commits: {"kind":"commit","head":"...","body":"..."}. The head keeps the elements it was
// loaded with (the start-up style) and gets the committed head elements after them; the body's
// children are replaced by the committed markup. morphdom keeps every element that did not
// change, so stylesheet links are never loaded twice. A focused text control keeps its value
// (and so its caret) while that value equals the committed one; otherwise the committed value
// wins.
//
// Events: click, mouse-down and input are caught once at the document. From the target up,
// every element with a handler attribute (data-pl-click="<id>", ...) posts one message; an
// element marked data-pl-stop-click / data-pl-stop-mousedown ends the walk after itself. A click
// on or inside a disabled control posts nothing. An input event carries the control's whole
// value, lone surrogates replaced by U+FFFD.
//
// Images: one that fails to load (an unreachable portrait or avatar) is marked
// data-pl-broken, which the stylesheet hides in place of the broken-image glyph; the mark stays
// through later commits while the address stays the same.
#include "shell/page_scripts.hpp"

namespace plinthora::shell {
namespace {

constexpr std::string_view kBridge = R"js((function () {
  'use strict';
  if (window.__shellBridge) return;
  var patch = window.morphdom;
  var handler = window.webkit.messageHandlers.shell;
  var loadedHeadCount = -1;

  function isTextControl(el) {
    return el.tagName === 'INPUT' || el.tagName === 'TEXTAREA';
  }

  function committedValue(el) {
    if (el.tagName === 'TEXTAREA') return el.value;
    return el.getAttribute('value') || '';
  }

  var options = {
    childrenOnly: true,
    onBeforeElUpdated: function (fromEl, toEl) {
      if (fromEl.tagName === 'IMG' && fromEl.hasAttribute('data-pl-broken') &&
          fromEl.getAttribute('src') === toEl.getAttribute('src')) {
        toEl.setAttribute('data-pl-broken', '');
      }
      if (fromEl === document.activeElement && isTextControl(fromEl) &&
          fromEl.value === committedValue(toEl)) {
        toEl.value = fromEl.value;
      }
      return true;
    }
  };

  function applyHead(markup) {
    var head = document.head;
    if (loadedHeadCount < 0) loadedHeadCount = head.children.length;
    var next = document.createElement('head');
    for (var i = 0; i < loadedHeadCount && i < head.children.length; i++) {
      next.appendChild(head.children[i].cloneNode(true));
    }
    var parsed = document.createElement('template');
    parsed.innerHTML = markup;
    next.appendChild(parsed.content);
    patch(head, next, options);
  }

  function applyBody(markup) {
    var next = document.createElement('body');
    next.innerHTML = markup;
    patch(document.body, next, options);
  }

  function receive(envelope) {
    if (!envelope || envelope.kind !== 'commit') return;
    if (typeof envelope.head === 'string') applyHead(envelope.head);
    if (typeof envelope.body === 'string') applyBody(envelope.body);
  }

  function controlValue(el) {
    return el && typeof el.value === 'string' ? el.value : '';
  }

  // A lone surrogate has no UTF-8 form, and a message holding one would not be read at all:
  // it travels as U+FFFD.
  function wellFormed(text) {
    if (typeof text.toWellFormed === 'function') return text.toWellFormed();
    var out = '';
    var start = 0;
    for (var i = 0; i < text.length; i++) {
      var c = text.charCodeAt(i);
      if (c >= 0xD800 && c <= 0xDBFF) {
        var next = i + 1 < text.length ? text.charCodeAt(i + 1) : 0;
        if (next >= 0xDC00 && next <= 0xDFFF) {
          i++;
          continue;
        }
      } else if (c < 0xDC00 || c > 0xDFFF) {
        continue;
      }
      out += text.slice(start, i) + '\uFFFD';
      start = i + 1;
    }
    return start === 0 ? text : out + text.slice(start);
  }

  function delegate(event) {
    var type = event.type;
    var el = event.target;
    if (el && el.nodeType !== 1) el = el.parentElement;
    if (!el) return;
    if (type === 'click' && el.closest(':disabled')) return;
    var value = type === 'input' ? wellFormed(controlValue(event.target)) : '';
    var handlerName = 'data-pl-' + type;
    var stopName = 'data-pl-stop-' + type;
    for (; el; el = el.parentElement) {
      var id = el.getAttribute(handlerName);
      if (id !== null && /^[0-9]{1,15}$/.test(id)) {
        handler.postMessage({kind: 'event', id: Number(id), type: type, value: value});
      }
      if (el.hasAttribute(stopName)) break;
    }
  }

  document.addEventListener('click', delegate, false);
  document.addEventListener('mousedown', delegate, false);
  document.addEventListener('input', delegate, false);
  // Load errors do not bubble: caught on the way down.
  document.addEventListener('error', function (event) {
    var el = event.target;
    if (el && el.tagName === 'IMG') el.setAttribute('data-pl-broken', '');
  }, true);

  Object.defineProperty(window, '__shellBridge', {
    value: Object.freeze({receive: receive}),
    writable: false,
    configurable: false
  });
})();
)js";

}  // namespace

std::string_view bridge_script() {
    return kBridge;
}

}  // namespace plinthora::shell
