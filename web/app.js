// The page's own script, which loads the app's module after it: the module's
// settings, the loading indicator, the service worker that keeps the app
// for use offline, and a small read-only view of the app (window.prayerApp)
// for tests and for anyone checking it from outside.
'use strict';

(function () {
  var loading = document.getElementById('loading');
  var stopped = document.getElementById('stopped');

  function showStopped(text) {
    loading.hidden = true;
    document.getElementById('stopped-text').textContent = text;
    stopped.hidden = false;
  }
  document.getElementById('again').addEventListener('click', function () {
    location.reload();
  });

  // Once the app shows its first whole frame, the page keeps itself for
  // use offline; not before, so that nothing competes with the first screen.
  function keepForOffline() {
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('prayer-app: no offline copy (' + e + ')');
      });
    }
  }

  // The reminders come from the wall clock: looked at by the app's frames,
  // and besides whenever the page is shown again and once a minute, since
  // a hidden page's timers are slowed and a phone that sleeps stops them.
  function checkRemindersOften() {
    var check = function () {
      if (window.Module.calledRun && window.Module._prayer_check_reminders) window.Module._prayer_check_reminders();
    };
    setInterval(check, 60000);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'visible') check();
    });
  }

  window.Module = {
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    prayerFirstFrame: function () {
      loading.hidden = true;
      keepForOffline();
      checkRemindersOften();
    },
    // Each frame drawn: the accessible mirror follows it (web/mirror.js).
    prayerDrawn: function () {
      if (window.prayerMirror) window.prayerMirror.refreshSoon();
    },
    prayerEnded: function () { showStopped('انتهى التطبيق.'); },
    prayerFailed: function () { showStopped('تعذّر تشغيل التطبيق.'); },
    onAbort: function () { showStopped('تعذّر تشغيل التطبيق.'); },
  };

  var module = document.createElement('script');
  module.src = 'prayer-app.js';
  module.async = true;
  document.body.appendChild(module);

  function ask(name, args) {
    if (!window.Module.calledRun) return null;
    return JSON.parse(window.Module.ccall(name, 'string', args.map(function () { return 'string'; }), args));
  }

  window.prayerApp = {
    // {screen, frames (run), drawn, theme, ended, banner, fullScreenAd,
    // loading (files on their way or not drawn yet), fps}; null before the
    // app runs.
    view: function () { return ask('prayer_view', []); },
    // The active instances of an object type: [{id, x, y, frame, depth, box, fields}].
    instances: function (type) { return ask('prayer_instances', [type]) || []; },
    // When the first frame was drawn, and the first with all its images
    // and fonts, in milliseconds from the start of the page's navigation.
    times: function () { return window.Module.prayerTimes || null; },
  };
})();
