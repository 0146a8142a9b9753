// The screen's accessible mirror: beside the canvas, real elements that
// say what the screen shows, for screen readers and the keyboard. The app
// tells what it draws and which controls a tap would reach (prayer_mirror,
// src/app/web.cxx); the words of its pictures come from words.json, which
// the build writes from the art manifest and the teaching pages
// (web/tools/page_words.cpp). So nothing here knows a screen: the heading
// is the words of the screen-wide strip drawn first, each control is named
// by the words drawn over it, the teaching pages are their own text, and
// the words drawn elsewhere follow. A control does what a tap on it does:
// its click is a tap at its hit box's centre, through the app's pointer.
// A new screen and a toast are announced, and the focus goes to the new
// screen's heading.
'use strict';

(function () {
  var WIDTH = 480, HEIGHT = 800;
  var REFRESH_MS = 150;  // after a frame is drawn, at most this often
  var ROW = 24;  // controls this close in height are read as one row, right to left

  var root = document.getElementById('mirror');
  var heading = document.getElementById('mirror-title');
  var pageText = document.getElementById('mirror-page');
  var otherText = document.getElementById('mirror-text');
  var controlBox = document.getElementById('mirror-controls');
  var news = document.getElementById('mirror-news');
  var canvas = document.getElementById('screen');

  var words = null;
  var timer = 0;
  var shown = {screen: null, title: null, pages: '', toast: '', texts: ''};
  var controls = new Map();  // by instance id: {element, x, y}

  fetch('words.json').then(function (r) { return r.json(); }).then(function (w) {
    words = w;
    refreshSoon();
  }, function (e) { console.warn('prayer-app: no words for the screen reader (' + e + ')'); });

  // The app draws text in display form: presentation forms, laid out left
  // to right. Read back: the letters' own forms, in reading order, with
  // numbers and Latin words kept as they read. A ligature is turned round
  // whole before it is taken apart, and a mark goes back after its letter.
  function readingOrder(drawn) {
    var letters = drawn.normalize('NFKC');
    if (!/[\u0590-\u08FF]/.test(letters)) return letters.trim();  // no right-to-left letter: as drawn
    var reversed = Array.from(drawn).reverse().join('').normalize('NFKC')
        .replace(/([\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06ED]+)([^\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06ED])/g, '$2$1');
    return reversed.replace(/[0-9\u0660-\u0669\u06F0-\u06F9A-Za-z]+(?:[:.\/,\-][0-9\u0660-\u0669\u06F0-\u06F9A-Za-z]+)*/g,
        function (run) { return Array.from(run).reverse().join(''); })
        .replace(/[()[\]]/g, function (c) { return {'(': ')', ')': '(', '[': ']', ']': '['}[c]; }).trim();
  }

  function wordsOf(sprite) {
    var strip = words && words.strips[sprite.strip];
    return strip ? strip[sprite.frame] || null : null;
  }

  var centre = function (b) { return {x: (b[0] + b[2]) / 2, y: (b[1] + b[3]) / 2}; };
  // Words under the banner's band are hidden by it (the band is the advertisement's).
  var BANNER_TOP = 740;
  var onScreen = function (p) { return p.x >= 0 && p.x < WIDTH && p.y >= 0 && p.y < BANNER_TOP; };
  var inside = function (p, b) { return p.x >= b[0] && p.x <= b[2] && p.y >= b[1] && p.y <= b[3]; };

  // The screen's words: its heading, its teaching pages, each control's
  // name, and the rest in drawing order.
  function read(m) {
    var title = null, pages = [], loose = [];
    // A picture with words over the whole screen (the page viewer's) hides
    // what was drawn before it, as a dialog's dimmer does.
    var covered = -1;
    m.sprites.forEach(function (s) {
      if (wordsOf(s) && s.box[0] <= 0 && s.box[1] <= 0 && s.box[2] >= WIDTH && s.box[3] >= HEIGHT) covered = s.at;
    });
    m.sprites.forEach(function (s, i) {
      var w = wordsOf(s);
      // Under a dialog's dimmer or a page: only the title is still the screen's.
      var hidden = i < m.hidden_sprites || s.at < covered;
      if (!w || (hidden && (typeof w === 'object' || title !== null))) return;
      if (typeof w === 'object') {
        if (pages.indexOf(w.page) < 0) pages.push(w.page);
      } else if (title === null && s.box[2] - s.box[0] >= WIDTH) {
        title = w;
      } else if (!hidden && onScreen(centre(s.box))) {
        loose.push({text: w, at: centre(s.box), width: s.box[2] - s.box[0], height: s.box[3] - s.box[1]});
      }
    });
    m.texts.slice(m.hidden_texts).forEach(function (t) {
      if (t.at < covered) return;
      var text = readingOrder(t.text);
      if (text && onScreen(t)) loose.push({text: text, at: {x: t.x, y: t.y}, width: 0, height: 0});
    });
    var named = m.controls.map(function (c) {
      var names = [];
      loose.forEach(function (l) {
        // Words drawn over the control, and no larger than it by much.
        var fits = l.width <= (c.box[2] - c.box[0]) * 1.5 && l.height <= (c.box[3] - c.box[1]) * 1.5;
        if (!l.taken && fits && inside(l.at, c.box)) {
          l.taken = true;
          if (names.indexOf(l.text) < 0) names.push(l.text);
        }
      });
      return {control: c, name: names.join('، ')};
    });
    if (title === null && pages.length) {
      var first = words.pages[pages[0]][0];
      if (first && first[0] === 'title') title = first[1];
    }
    var toast = m.toast ? readingOrder(m.toast) : '';
    var rest = loose.filter(function (l) { return !l.taken && l.text !== toast; }).map(function (l) { return l.text; });
    return {title: title || document.title, pages: pages, named: named, rest: rest, toast: toast};
  }

  function element(tag, text) {
    var e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // A teaching page's blocks as a heading, paragraphs, a list and quotes.
  function showPages(pages) {
    pageText.textContent = '';
    pages.forEach(function (file) {
      var list = null;
      var blocks = words.pages[file] || [];
      // A page titled as the screen is leaves its title to the screen's
      // heading; its sections' headings are then one level below that.
      var titled = blocks.length && blocks[0][0] === 'title' && blocks[0][1] === shown.title;
      var sections = titled || !blocks.some(function (b) { return b[0] === 'title'; }) ? 'h2' : 'h3';
      blocks.forEach(function (block, i) {
        var kind = block[0], text = block[1];
        if (kind === 'item') {
          if (!list) list = pageText.appendChild(element('ul'));
          list.appendChild(element('li', text));
          return;
        }
        list = null;
        if (titled && i === 0) return;
        var tag = {title: 'h2', heading: sections, verse: 'blockquote'}[kind] || 'p';
        pageText.appendChild(element(tag, text));
      });
    });
  }

  function showRest(rest) {
    var key = rest.join('\n');
    if (key === shown.texts) return;
    shown.texts = key;
    otherText.textContent = '';
    rest.forEach(function (text) { otherText.appendChild(element('p', text)); });
  }

  function press(id) {
    var c = controls.get(id);
    if (!c || !window.Module._prayer_tap) return;
    window.Module._prayer_tap(c.x, c.y);
    refreshSoon();
  }

  function controlElement(id) {
    var e = element('button');
    e.type = 'button';
    e.appendChild(element('span')).className = 'unseen';
    e.addEventListener('click', function () { press(id); });
    return e;
  }

  // The controls in reading order: row by row from the top, each row from
  // the right.
  function showControls(named) {
    named = named.filter(function (n) { return n.name; });
    named.sort(function (a, b) {
      var ay = Math.round(a.control.box[1] / ROW), by = Math.round(b.control.box[1] / ROW);
      return ay !== by ? ay - by : b.control.box[2] - a.control.box[2];
    });
    var seen = new Set();
    var lost = false;
    var order = named.map(function (n) {
      var c = n.control;
      seen.add(c.id);
      var kept = controls.get(c.id);
      if (!kept) {
        kept = {element: controlElement(c.id)};
        controls.set(c.id, kept);
      }
      var e = kept.element, b = c.box, p = centre(b);
      kept.x = p.x;
      kept.y = p.y;
      e.firstChild.textContent = n.name;
      if (c.role === 'switch') {
        e.setAttribute('role', 'switch');
        e.setAttribute('aria-checked', c.on ? 'true' : 'false');
      } else {
        e.removeAttribute('role');
        e.removeAttribute('aria-checked');
      }
      if (c.current) e.setAttribute('aria-current', 'page'); else e.removeAttribute('aria-current');
      var s = e.style;
      s.left = (Math.max(0, b[0]) / WIDTH * 100) + '%';
      s.top = (Math.max(0, b[1]) / HEIGHT * 100) + '%';
      s.width = ((Math.min(WIDTH, b[2]) - Math.max(0, b[0])) / WIDTH * 100) + '%';
      s.height = ((Math.min(HEIGHT, b[3]) - Math.max(0, b[1])) / HEIGHT * 100) + '%';
      return e;
    });
    controls.forEach(function (kept, id) {
      if (!seen.has(id)) {
        lost = lost || kept.element === document.activeElement;
        kept.element.remove();
        controls.delete(id);
      }
    });
    var same = order.length === controlBox.children.length &&
        order.every(function (e, i) { return controlBox.children[i] === e; });
    if (!same) {
      var focused = document.activeElement;
      order.forEach(function (e) { controlBox.appendChild(e); });
      if (focused && focused.isConnected && focused !== document.activeElement) focused.focus();
    }
    // The control in focus went (a dialog opened over it): the first control takes it.
    if (lost && order.length) order[0].focus();
  }

  function announce(text) {
    news.textContent = '';
    setTimeout(function () { news.textContent = text; }, 50);
  }

  function place() {
    var r = canvas.getBoundingClientRect();
    var s = root.style;
    s.left = r.left + 'px';
    s.top = r.top + 'px';
    s.width = r.width + 'px';
    s.height = r.height + 'px';
  }

  function refresh() {
    timer = 0;
    if (!words || !window.Module.calledRun) return;
    var m = JSON.parse(window.Module.ccall('prayer_mirror', 'string', [], []));
    if (!m) return;
    var r = read(m);
    place();
    var newScreen = m.screen !== shown.screen || r.title !== shown.title;
    if (newScreen) heading.textContent = r.title;
    var pages = r.pages.join('\n');
    if (pages !== shown.pages || newScreen) {
      shown.title = r.title;
      shown.pages = pages;
      showPages(r.pages);
    }
    showRest(r.rest);
    showControls(r.named);
    if (m.screen !== shown.screen) {
      var first = shown.screen === null;
      shown.screen = m.screen;
      if (!first) {
        heading.focus();
        announce(r.title);
      }
    }
    if (r.toast && r.toast !== shown.toast) announce(r.toast);
    shown.toast = r.toast;
    root.hidden = false;
  }

  function refreshSoon() {
    if (!timer) timer = setTimeout(refresh, REFRESH_MS);
  }

  window.addEventListener('resize', place);
  window.prayerMirror = {refreshSoon: refreshSoon, readingOrder: readingOrder};
})();
