// The browser side of the web platform: the functions browser_calls.hpp
// declares, linked into the module as an Emscripten library. It keeps the
// canvas fitted to the page, draws on it, fetches images and fonts on first
// use, plays sounds through Web Audio, and reaches local storage, the
// history's back button and new tabs. The page (web/app.js) may set
// Module.prayerFirstFrame, Module.prayerDrawn (each frame drawn),
// Module.prayerEnded and Module.prayerFailed.

var prayerWeb = {
  $prayer: {
    canvas: null,
    context: null,
    width: 0,  // the screen, in logical pixels (web_page_open says)
    height: 0,
    sx: 1,  // canvas pixels per logical pixel, across and down
    sy: 1,
    repaint: false,
    back: false,
    guarded: false,  // the history holds the entry the back button takes
    pending: 0,  // images and fonts on their way
    waited: false,  // a draw of the frame being drawn had no file yet
    frame: 0,
    images: null,  // by number: {image, ready, failed}
    fontFiles: null,  // by address: {family, face, state}
    faces: null,  // by number: {file, size}
    fallback: null,  // the last face added
    layouts: null,  // laid-out texts by face and text
    font: '',  // the canvas's font as last set
    audio: null,  // the AudioContext, made on the first sound
    decoder: null,  // decodes sounds before there is an AudioContext
    quietTimer: 0,  // when to see whether the AudioContext can be suspended
    unlocked: false,  // the AudioContext was started during a press
    preloads: null,  // short sounds to fetch once the first frame is drawn
    voices: null,  // by number
    buffers: null,  // decoded short sounds (or the promise of one) by address
    firstDrawnMs: 0,
    firstCompleteMs: 0,
    zones: null,  // Intl formats by zone name (null: no such zone)
    position: null,  // the Geolocation answer not yet taken: {latitude, longitude, error}
    heading: null,  // degrees from north the screen's top faces, while a compass tells
    compassHeard: false,  // the orientation listeners are in place
    permission: null,  // the answer to the notification permission asked for: 'granted', 'denied' or 'default'
    edgesTimer: 0,  // the page's margins take the screen's edge colours soon
    themeColour: null,  // the page's theme-color meta element

    // Fits the canvas to the page at the screen's proportions, with as many
    // pixels as the display has; the rest of the page continues the
    // screen's edges (matchEdges).
    fit: function() {
      var c = prayer.canvas;
      var vw = window.innerWidth, vh = window.innerHeight;
      var s = Math.min(vw / prayer.width, vh / prayer.height);
      var cssW = prayer.width * s, cssH = prayer.height * s;
      var density = window.devicePixelRatio || 1;
      c.style.width = cssW + 'px';
      c.style.height = cssH + 'px';
      c.style.left = (vw - cssW) / 2 + 'px';
      c.style.top = (vh - cssH) / 2 + 'px';
      var w = Math.max(1, Math.round(cssW * density)), h = Math.max(1, Math.round(cssH * density));
      if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
      }
      prayer.sx = w / prayer.width;
      prayer.sy = h / prayer.height;
      prayer.layouts.clear();
      prayer.repaint = true;
      // A change of density (a zoom, another screen) fits again.
      matchMedia('(resolution: ' + density + 'dppx)').addEventListener('change', prayer.fit, {once: true});
    },

    // The page beyond the screen continues the screen's own bands and
    // background: its right edge, which nothing but them reaches (the
    // drawer keeps to the left), each pixel of that column stretched out
    // sideways and its first and last up and down. So a phone of any
    // proportion shows the screen's colours to its edges in the theme in
    // force, and the browser's bar takes the colour of the screen's top.
    // Read a little after a frame is drawn, at most a few times a second.
    matchEdgesSoon: function() {
      if (!prayer.edgesTimer) prayer.edgesTimer = setTimeout(prayer.matchEdges, 150);
    },

    matchEdges: function() {
      prayer.edgesTimer = 0;
      var c = prayer.canvas, steps = 80;
      var r = c.getBoundingClientRect();
      var column = prayer.context.getImageData(c.width - 1, 0, 1, c.height).data;
      var stops = [];
      for (var i = 0; i <= steps; i++) {
        var row = Math.round(i * (c.height - 1) / steps);
        var colour = 'rgb(' + column[row * 4] + ',' + column[row * 4 + 1] + ',' + column[row * 4 + 2] + ')';
        stops.push(colour + ' ' + (r.top + r.height * row / (c.height - 1)).toFixed(1) + 'px');
      }
      var top = stops[0].split(' ')[0];
      document.body.style.background = 'linear-gradient(' + stops.join(',') + ')';
      if (!prayer.themeColour) prayer.themeColour = document.querySelector('meta[name=theme-color]');
      if (prayer.themeColour && prayer.themeColour.content !== top) prayer.themeColour.content = top;
    },

    // What a press or a key does for the page itself: the browser lets
    // sound start only after one, and the back button's entry is kept in
    // the history only when made after one.
    onGesture: function() {
      if (!prayer.unlocked) {
        prayer.unlocked = true;
        prayer.wakeAudio();  // started here, it may start again later without a press
        prayer.quietSoon();
      }
      for (var id in prayer.voices) {
        var v = prayer.voices[id];
        if (v.element && v.element.paused && !v.paused && !v.ended) prayer.playElement(v);
      }
      if (!prayer.guarded) {
        history.pushState({prayerGuard: true}, '');
        prayer.guarded = true;
      }
    },

    onBack: function() {
      prayer.back = true;
      history.pushState({prayerGuard: true}, '');
    },

    css: function(colour) {
      return 'rgb(' + (colour & 255) + ',' + ((colour >> 8) & 255) + ',' + ((colour >> 16) & 255) + ')';
    },

    // --- fonts and text
    // Whether a font file is ready to draw with; asks for it the first time.
    fontReady: function(file) {
      if (file.state === 0) {
        file.state = 1;
        prayer.pending++;
        file.face = new FontFace(file.family, 'url("' + file.url + '")');
        document.fonts.add(file.face);
        file.face.load().then(function() {
          file.state = 2;
        }, function() {
          file.state = 3;
          console.warn('prayer-app: font ' + file.url + ' cannot be loaded; using the fallback');
        }).then(function() {
          prayer.pending--;
          prayer.layouts.clear();
          prayer.repaint = true;
        });
      }
      return file.state >= 2;
    },

    // Combining marks are drawn after a zero-width space, so that the
    // browser sets them as the font places them at the pen and does not
    // give them a dotted circle of their own.
    isMark: function(cp) {
      return (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x610 && cp <= 0x61A) || (cp >= 0x64B && cp <= 0x65F) ||
          cp === 0x670 || (cp >= 0x6D6 && cp <= 0x6DC) || (cp >= 0x6DF && cp <= 0x6E4) || cp === 0x6E7 ||
          cp === 0x6E8 || (cp >= 0x6EA && cp <= 0x6ED) || (cp >= 0x8D3 && cp <= 0x8FF) ||
          (cp >= 0xFE20 && cp <= 0xFE2F);
    },

    setFont: function(font) {
      if (prayer.font !== font) {
        prayer.context.font = font;
        prayer.font = font;
      }
    },

    // A text laid out glyph by glyph, left to right, as the app orders it:
    // each code point is measured and drawn on its own, so the browser can
    // neither join nor reorder the characters. Advances are whole canvas
    // pixels, as a font engine's hinted advances are.
    layOut: function(face, text) {
      var px = Math.max(1, Math.min(1024, Math.round(face.size * Math.min(prayer.sx, prayer.sy))));
      var families = [];
      [face.file, prayer.fallback.file].forEach(function(file) {
        var name = '"' + file.family + '"';
        if (file.state !== 3 && families.indexOf(name) < 0) families.push(name);
      });
      var font = px + 'px ' + (families.length ? families.join(', ') : 'sans-serif');
      prayer.setFont(font);
      var glyphs = [], pen = 0;
      var chars = Array.from(text);
      for (var i = 0; i < chars.length && pen <= 4096; i++) {
        var cp = chars[i].codePointAt(0);
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
        var glyph = prayer.isMark(cp) ? '\u200B' + chars[i] : chars[i];
        glyphs.push({text: glyph, x: pen});
        pen += Math.round(prayer.context.measureText(glyph).width);
      }
      var m = prayer.context.measureText('');
      var ascent = Math.ceil(m.fontBoundingBoxAscent || px * 0.8);
      var descent = Math.ceil(m.fontBoundingBoxDescent || px * 0.2);
      return {font: font, glyphs: glyphs, width: pen, ascent: ascent, height: ascent + descent, used: 0};
    },

    laid: function(faceNumber, text) {
      var key = faceNumber + '\x1f' + text;
      var l = prayer.layouts.get(key);
      if (!l) {
        l = prayer.layOut(prayer.faces[faceNumber], text);
        prayer.layouts.set(key, l);
      }
      l.used = prayer.frame;
      return l;
    },

    // Texts not drawn for a while are let go.
    sweepLayouts: function() {
      if (prayer.frame % 120 !== 0) return;
      prayer.layouts.forEach(function(l, key) {
        if (l.used + 120 < prayer.frame) prayer.layouts.delete(key);
      });
    },

    // --- sound
    soundContext: function() {
      if (!prayer.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        try {
          prayer.audio = new Context();
        } catch (e) {
          return null;
        }
      }
      return prayer.audio;
    },

    // A running AudioContext costs the machine a steady share of a core
    // even when silent, so it is suspended a second after the last sound
    // stops, and resumed when one starts.
    quietSoon: function() {
      clearTimeout(prayer.quietTimer);
      prayer.quietTimer = setTimeout(prayer.quietIfSilent, 1000);
    },

    quietIfSilent: function() {
      for (var id in prayer.voices) {
        if (prayer.voiceState(prayer.voices[id]) === 1) return prayer.quietSoon();
      }
      if (prayer.audio && prayer.audio.state === 'running') prayer.audio.suspend();
    },

    wakeAudio: function() {
      var audio = prayer.soundContext();
      if (audio && audio.state === 'suspended') audio.resume();
      return audio;
    },

    // Seconds into a voice: its own clock, which runs from its start (even
    // while its file is on its way) and stops while it is paused.
    elapsed: function(v) {
      var now = v.paused ? v.pausedAt : performance.now();
      var s = Math.max(0, (now - v.started - v.pausedFor) / 1000);
      return v.seconds > 0 ? Math.min(s, v.seconds) : s;
    },

    // Decoded by an offline context of its own, so that sounds can be made
    // ready before the page has been touched (which a playing context
    // waits for); a buffer plays in any context.
    decoded: function(url) {
      if (!prayer.buffers.has(url)) {
        var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
        if (!prayer.decoder && Offline) prayer.decoder = new Offline(2, 1, 44100);
        var decoder = prayer.decoder || prayer.soundContext();
        prayer.buffers.set(url, fetch(url).then(function(response) {
          if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
          return response.arrayBuffer();
        }).then(function(bytes) {
          return new Promise(function(resolve, reject) {
            decoder.decodeAudioData(bytes, resolve, reject);
          });
        }).then(function(buffer) {
          prayer.buffers.set(url, buffer);
          return buffer;
        }, function(e) {
          console.warn('prayer-app: sound ' + url + ' cannot be played (' + e + ')');
          throw e;
        }));
      }
      return Promise.resolve(prayer.buffers.get(url));
    },

    // Starts a short sound's buffer at the voice's place on its clock.
    startSource: function(v, buffer) {
      var context = prayer.audio;
      var at = prayer.elapsed(v);
      if (at >= buffer.duration) {
        v.ended = true;
        return;
      }
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.onended = function() {
        if (v.source !== source) return;
        v.source = null;
        v.ended = true;
        prayer.quietSoon();
      };
      source.start(0, at);
      v.source = source;
    },

    startChunk: function(v) {
      if (!prayer.wakeAudio()) return;
      prayer.decoded(v.url).then(function(buffer) {
        if (!v.ended && !v.paused && !v.source) prayer.startSource(v, buffer);
      }, function() {});
    },

    startStream: function(v) {
      var element = new Audio();
      element.preload = 'auto';
      element.src = v.url;
      var context = prayer.wakeAudio();
      if (context) {
        try {
          v.node = context.createMediaElementSource(element);
          v.node.connect(context.destination);
        } catch (e) {
          v.node = null;
        }
      }
      element.addEventListener('ended', function() {
        if (v.element === element) v.ended = true;
        prayer.quietSoon();
      });
      v.element = element;
      prayer.playElement(v);
    },

    playElement: function(v) {
      prayer.wakeAudio();
      v.element.currentTime = prayer.elapsed(v);
      var playing = v.element.play();
      if (playing) playing.catch(function() {});  // before any press: silent until one
    },

    // The voice makes no more sound (it may still be resumed).
    hush: function(v) {
      prayer.quietSoon();
      if (v.source) {
        var source = v.source;
        v.source = null;
        try {
          source.stop();
        } catch (e) {
        }
      }
      if (v.element) v.element.pause();
    },

    voiceState: function(v) {
      if (!v || v.ended) return 0;
      if (!v.paused && v.seconds > 0 && prayer.elapsed(v) >= v.seconds) {
        prayer.hush(v);
        v.ended = true;
        return 0;
      }
      return v.paused ? 2 : 1;
    },
  },

  // --- the page
  web_page_open: function(canvas, width, height) {
    prayer.canvas = document.querySelector(UTF8ToString(canvas));
    prayer.context = prayer.canvas.getContext('2d', {alpha: false});
    prayer.width = width;
    prayer.height = height;
    prayer.images = [];
    prayer.fontFiles = new Map();
    prayer.faces = [];
    prayer.layouts = new Map();
    prayer.voices = {};
    prayer.buffers = new Map();
    prayer.preloads = [];
    prayer.guarded = !!(history.state && history.state.prayerGuard);
    prayer.fit();
    window.addEventListener('resize', prayer.fit);
    window.addEventListener('popstate', prayer.onBack);
    ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function(type) {
      window.addEventListener(type, prayer.onGesture, true);
    });
  },

  web_canvas_rect: function(left, top, width, height) {
    var r = prayer.canvas.getBoundingClientRect();
    HEAPF64[left >> 3] = r.left;
    HEAPF64[top >> 3] = r.top;
    HEAPF64[width >> 3] = r.width;
    HEAPF64[height >> 3] = r.height;
  },

  web_take_repaint: function() {
    var r = prayer.repaint;
    prayer.repaint = false;
    return r ? 1 : 0;
  },

  web_take_back: function() {
    var b = prayer.back;
    prayer.back = false;
    return b ? 1 : 0;
  },

  web_address_number: function(name, value) {
    var text = new URLSearchParams(location.search).get(UTF8ToString(name));
    var n = text === null ? NaN : Number(text);
    if (!isFinite(n)) return 0;
    HEAPF64[value >> 3] = n;
    return 1;
  },

  web_pending_loads: function() {
    return prayer.pending + (prayer.repaint ? 1 : 0);
  },

  web_frame_drawn: function(complete) {
    if (!prayer.firstDrawnMs) {
      prayer.firstDrawnMs = performance.now();
      // Wanted later, or less often: after the first frame.
      prayer.fontReady(prayer.fallback.file);
      prayer.preloads.forEach(function(url) {
        prayer.decoded(url).catch(function() {});
      });
    }
    if (complete && !prayer.firstCompleteMs) {
      prayer.firstCompleteMs = performance.now();
      if (Module.prayerFirstFrame) Module.prayerFirstFrame();
    }
    prayer.matchEdgesSoon();
    if (Module.prayerDrawn) Module.prayerDrawn();
    Module.prayerTimes = {firstDrawnMs: prayer.firstDrawnMs, firstCompleteMs: prayer.firstCompleteMs};
  },

  web_app_ended: function() {
    if (Module.prayerEnded) Module.prayerEnded();
    history.go(prayer.guarded ? -2 : -1);
  },

  web_focus_on_control: function() {
    var e = document.activeElement;
    return e && e !== document.body && e.matches('button, [role=switch], a') ? 1 : 0;
  },

  web_start_failed: function() {
    if (Module.prayerFailed) Module.prayerFailed();
  },

  // --- drawing, in canvas pixels, each edge on a whole pixel
  web_draw_begin: function() {
    var c = prayer.context;
    prayer.frame++;
    prayer.waited = false;
    prayer.font = '';
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.fillStyle = '#000';
    c.fillRect(0, 0, prayer.canvas.width, prayer.canvas.height);
    c.textBaseline = 'alphabetic';
    c.textAlign = 'left';
    c.direction = 'ltr';
  },

  web_draw_end: function() {
    prayer.sweepLayouts();
    return prayer.waited ? 0 : 1;
  },

  web_image_load: function(number, url) {
    var address = UTF8ToString(url);
    var entry = {image: new Image(), ready: false, failed: false};
    prayer.images[number] = entry;
    prayer.pending++;
    entry.image.src = address;
    entry.image.decode().then(function() {
      entry.ready = true;
    }, function() {
      entry.failed = true;
      console.warn('prayer-app: no image ' + address + '; drawn as nothing');
    }).then(function() {
      prayer.pending--;
      prayer.repaint = true;
    });
  },

  web_draw_image: function(number, x, y, width, height, alpha) {
    var entry = prayer.images[number];
    if (!entry || !entry.ready) {
      if (!entry || !entry.failed) prayer.waited = true;
      return;
    }
    var left = Math.round(x * prayer.sx), top = Math.round(y * prayer.sy);
    var right = Math.round((x + width) * prayer.sx), bottom = Math.round((y + height) * prayer.sy);
    prayer.context.globalAlpha = alpha;
    prayer.context.drawImage(entry.image, left, top, right - left, bottom - top);
  },

  web_fill_rect: function(x, y, width, height, colour, alpha) {
    var left = Math.round(x * prayer.sx), top = Math.round(y * prayer.sy);
    var right = Math.round((x + width) * prayer.sx), bottom = Math.round((y + height) * prayer.sy);
    prayer.context.globalAlpha = alpha;
    prayer.context.fillStyle = prayer.css(colour);
    prayer.context.fillRect(left, top, right - left, bottom - top);
  },

  web_face_add: function(number, url, size) {
    var address = UTF8ToString(url);
    var file = prayer.fontFiles.get(address);
    if (!file) {
      file = {family: 'prayer-font-' + prayer.fontFiles.size, url: address, face: null, state: 0};
      prayer.fontFiles.set(address, file);
    }
    prayer.faces[number] = {file: file, size: size};
    prayer.fallback = prayer.faces[number];
  },

  web_draw_text: function(face, utf8, x, y, colour, alpha, halign, valign) {
    var f = prayer.faces[face];
    if (!f) return;
    if (!prayer.fontReady(f.file)) {
      prayer.waited = true;
      return;
    }
    var l = prayer.laid(face, UTF8ToString(utf8));
    var left = Math.round(x * prayer.sx - l.width * halign / 2);
    var baseline = Math.round(y * prayer.sy - l.height * valign / 2) + l.ascent;
    var c = prayer.context;
    prayer.setFont(l.font);
    c.globalAlpha = alpha;
    c.fillStyle = prayer.css(colour);
    for (var i = 0; i < l.glyphs.length; i++) c.fillText(l.glyphs[i].text, left + l.glyphs[i].x, baseline);
  },

  web_text_size: function(face, utf8, width, height) {
    var l = prayer.laid(face, UTF8ToString(utf8));
    HEAPF64[width >> 3] = l.width / prayer.sx;
    HEAPF64[height >> 3] = l.height / prayer.sy;
  },

  // --- sound
  web_sound_preload: function(url) {
    prayer.preloads.push(UTF8ToString(url));
  },

  web_sound_play: function(number, url, stream, seconds) {
    prayer.wakeAudio();  // before the clock starts: making one may take a while
    var v = {
      url: UTF8ToString(url),
      seconds: seconds,
      started: performance.now(),
      paused: false,
      pausedAt: 0,
      pausedFor: 0,
      ended: false,
      source: null,
      element: null,
      node: null
    };
    prayer.voices[number] = v;
    if (stream)
      prayer.startStream(v);
    else
      prayer.startChunk(v);
  },

  web_sound_stop: function(number) {
    var v = prayer.voices[number];
    if (!v) return;
    prayer.hush(v);
    v.ended = true;
    if (v.element) {
      v.element.removeAttribute('src');
      v.element.load();
    }
    if (v.node) v.node.disconnect();
    delete prayer.voices[number];
  },

  web_sound_pause: function(number) {
    var v = prayer.voices[number];
    if (prayer.voiceState(v) !== 1) return;
    v.paused = true;
    v.pausedAt = performance.now();
    prayer.hush(v);
  },

  web_sound_resume: function(number) {
    var v = prayer.voices[number];
    if (prayer.voiceState(v) !== 2) return;
    v.pausedFor += performance.now() - v.pausedAt;
    v.paused = false;
    if (v.element) {
      prayer.playElement(v);
    } else {
      var buffer = prayer.buffers.get(v.url);
      if (buffer instanceof AudioBuffer && prayer.wakeAudio()) prayer.startSource(v, buffer);
    }
  },

  web_sound_state: function(number) {
    return prayer.voiceState(prayer.voices[number]);
  },

  web_sound_elapsed: function(number) {
    var v = prayer.voices[number];
    return v ? prayer.elapsed(v) : 0;
  },

  // --- storage and other pages
  web_storage_get: function(key, buffer, capacity) {
    var text = null;
    try {
      text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
    }
    if (text === null) return -1;
    var length = lengthBytesUTF8(text);
    if (capacity > length) stringToUTF8(text, buffer, capacity);
    return length;
  },

  web_storage_set: function(key, text) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // The offset from UTC in seconds of the zone `name` at `utcSeconds`, from
  // the browser's own zone data; NaN when the browser knows no such zone.
  web_zone_offset: function(name, utcSeconds) {
    var zone = UTF8ToString(name);
    if (!prayer.zones) prayer.zones = new Map();
    var format = prayer.zones.get(zone);
    if (format === undefined) {
      try {
        format = new Intl.DateTimeFormat('en-US', {timeZone: zone, hourCycle: 'h23', year: 'numeric',
          month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric'});
      } catch (e) {
        format = null;
      }
      prayer.zones.set(zone, format);
    }
    if (!format) return NaN;
    var at = new Date(utcSeconds * 1000);
    var p = {};
    format.formatToParts(at).forEach(function(part) { p[part.type] = Number(part.value); });
    // Date.UTC would take the years 0 to 99 for 1900 to 1999.
    var local = new Date(0);
    local.setUTCFullYear(p.year, p.month - 1, p.day);
    local.setUTCHours(p.hour % 24, p.minute, p.second);
    return Math.round((local.getTime() - Math.floor(utcSeconds) * 1000) / 1000);
  },

  // The name of the zone the browser is set to, as web_storage_get returns
  // a text.
  web_local_zone: function(buffer, capacity) {
    var name = '';
    try {
      name = Intl.DateTimeFormat().resolvedOptions().timeZone || '';
    } catch (e) {
    }
    var length = lengthBytesUTF8(name);
    if (capacity > length) stringToUTF8(name, buffer, capacity);
    return length;
  },

  // Asks the browser where the device is; the answer (or why there is
  // none) waits for web_take_position. The compass starts listening too,
  // on the first ask of either.
  web_locate: function() {
    if (!navigator.geolocation) {
      prayer.position = {latitude: 0, longitude: 0, error: 'this browser cannot tell where it is'};
      return;
    }
    navigator.geolocation.getCurrentPosition(function(p) {
      prayer.position = {latitude: p.coords.latitude, longitude: p.coords.longitude, error: ''};
    }, function(e) {
      prayer.position = {latitude: 0, longitude: 0, error: e.message || 'the position is not known'};
    }, {enableHighAccuracy: false, timeout: 30000, maximumAge: 600000});
  },

  web_can_locate: function() { return navigator.geolocation ? 1 : 0; },

  // 0: no answer yet; 1: a position in the two doubles; 2: an error, its
  // text into `buffer` as web_storage_get gives a text.
  web_take_position: function(latitude, longitude, buffer, capacity) {
    var p = prayer.position;
    if (!p) return 0;
    prayer.position = null;
    HEAPF64[latitude >> 3] = p.latitude;
    HEAPF64[longitude >> 3] = p.longitude;
    if (!p.error) return 1;
    if (capacity > lengthBytesUTF8(p.error)) stringToUTF8(p.error, buffer, capacity);
    return 2;
  },

  // The compass: 1 with the heading in the double while one is known. The
  // absolute orientation (alpha counts anticlockwise from north) where the
  // browser gives it, Safari's webkitCompassHeading otherwise; the screen's
  // own turn is added, so that it is the screen's top that is meant.
  web_heading: function(degrees) {
    if (!prayer.compassHeard) {
      prayer.compassHeard = true;
      var heard = function(e) {
        var heading = null;
        if (typeof e.webkitCompassHeading === 'number') heading = e.webkitCompassHeading;
        else if (e.absolute && typeof e.alpha === 'number') heading = 360 - e.alpha;
        if (heading === null) return;
        var turned = screen.orientation && typeof screen.orientation.angle === 'number' ? screen.orientation.angle : 0;
        prayer.heading = ((heading + turned) % 360 + 360) % 360;
      };
      window.addEventListener('deviceorientationabsolute', heard);
      window.addEventListener('deviceorientation', heard);
    }
    if (prayer.heading === null) return 0;
    HEAPF64[degrees >> 3] = prayer.heading;
    return 1;
  },

  // Notifications through the service worker, so that they show like an
  // installed app's and outlive the page's timers: 1 when handed on, 0
  // without the permission or a worker (the app then shows its toast).
  web_notify: function(title, body) {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted' || !navigator.serviceWorker)
      return 0;
    var t = UTF8ToString(title), b = UTF8ToString(body);
    navigator.serviceWorker.ready.then(function(registration) {
      return registration.showNotification(t, {body: b, lang: 'ar', dir: 'rtl', icon: 'icons/192.png',
        tag: t + b});
    }).catch(function(e) { console.warn('prayer-app: the reminder could not be shown (' + e + ')'); });
    return 1;
  },

  // 1 granted, 2 refused, 0 not asked yet, 3 the browser has none.
  web_notification_permission: function() {
    if (typeof Notification === 'undefined') return 3;
    return {granted: 1, denied: 2}[Notification.permission] || 0;
  },

  web_request_notifications: function() {
    prayer.permission = null;
    if (typeof Notification === 'undefined') {
      prayer.permission = 'denied';
      return;
    }
    var answered = function(p) { prayer.permission = p; };
    try {
      var asked = Notification.requestPermission(answered);
      if (asked && asked.then) asked.then(answered, function() { answered('denied'); });
    } catch (e) {
      answered('denied');
    }
  },

  // 0 while unanswered, 1 granted, 2 refused (or dismissed).
  web_take_permission_answer: function() {
    var p = prayer.permission;
    if (p === null) return 0;
    prayer.permission = null;
    return p === 'granted' ? 1 : 2;
  },

  web_open_page: function(address) {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
  },
};

// Every function uses the platform's state.
Object.keys(prayerWeb).forEach(function(name) {
  if (name[0] !== '$') prayerWeb[name + '__deps'] = ['$prayer'];
});
mergeInto(LibraryManager.library, prayerWeb);
