// The prayer times against the npm package adhan, used here only as an
// oracle: every day of a leap year at places from the equator to 65 degrees
// north and south, by every method with Shafi and Hanafi Asr, and above 48
// degrees by every high-latitude rule; and the Hijri dates against ICU's
// Umm al-Qura calendar (Node.js's Intl) on every day from 2000 to 2028.
//
// Both are compared in UTC: adhan gives instants, and a zone's local time
// through Node.js's Intl would hang on the age of its zone data (Debian's
// Node.js 18 knows nothing of Egypt's summer time since 2023); the zones
// themselves are checked by the official timetables.
//
// Where the sun only just reaches a time's altitude (within two degrees of
// its lowest or highest point), a minute's error in the computation moves
// the time by many: adhan's one-step solution there is off by up to an
// hour (our times were checked against the sun's altitude minute by
// minute), so those times are left out of the comparison and counted.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import * as adhan from 'adhan';
import { places } from './places.mjs';

const exe = process.env.PRAYER_APP_EXE;
const methods = Object.keys(adhan.CalculationMethod).filter((m) => m !== 'Other');
const rules = ['MiddleOfTheNight', 'SeventhOfTheNight', 'TwilightAngle'];
// Degrees from the sun's lowest or highest point within which a time is
// ill-conditioned.
const kNearTheTurn = 2;
const names = ['fajr', 'sunrise', 'dhuhr', 'asr', 'maghrib', 'isha'];

function ours(args) {
  return JSON.parse(execFileSync(exe, ['--prayer-times', '--json', ...args], { maxBuffer: 1 << 26 }));
}

function minutes(text) {
  const [h, m] = text.split(':').map(Number);
  return h * 60 + m;
}

// The sun's declination in degrees on a day of the year (NOAA's series,
// to about 0.05 degrees).
function declination(dayOfYear) {
  const g = (2 * Math.PI / 365) * (dayOfYear - 1);
  return (180 / Math.PI) * (0.006918 - 0.399912 * Math.cos(g) + 0.070257 * Math.sin(g) - 0.006758 * Math.cos(2 * g) +
    0.000907 * Math.sin(2 * g) - 0.002697 * Math.cos(3 * g) + 0.00148 * Math.sin(3 * g));
}

// The altitude (degrees) a time is reckoned at, or null for sunrise and
// Dhuhr, which are never ill-conditioned; and the sun's nearest extreme.
function closeToTheSunsTurn(name, params, lat, dayOfYear) {
  const d = declination(dayOfYear);
  const lowest = Math.abs(lat + d) - 90, highest = 90 - Math.abs(lat - d);
  const angle = { fajr: params.fajrAngle, isha: params.ishaInterval ? 0 : params.ishaAngle, maghrib: params.maghribAngle || 0 }[name];
  if (angle) return Math.abs(-angle - lowest) < kNearTheTurn;
  if (name === 'asr') {
    const asr = (180 / Math.PI) * Math.atan(1 / (params.madhab === 'hanafi' ? 2 : 1 + Math.tan(Math.abs(lat - d) * Math.PI / 180)));
    return highest - asr < kNearTheTurn || asr < kNearTheTurn;
  }
  return false;
}

test('the times agree with adhan to the minute', () => {
  const worst = {}, skipped = {}, failures = [];
  let checked = 0;
  const clock = new Intl.DateTimeFormat('en-GB', { timeZone: 'UTC', hour: '2-digit', minute: '2-digit', hourCycle: 'h23' });
  for (const [place, lat, lon] of places) {
    for (const method of methods) {
      // Shafi Asr by each rule that applies there, and Hanafi Asr once.
      const variants = (Math.abs(lat) > 48 ? rules : ['MiddleOfTheNight']).map((rule) => [rule, 'Shafi']);
      variants.push(['MiddleOfTheNight', 'Hanafi']);
      for (const [rule, madhab] of variants) {
        const days = ours(['--latitude', String(lat), '--longitude', String(lon), '--timezone', 'UTC', '--date',
          '2024-01-01', '--days', '366', '--method', method, '--high-latitude-rule', rule, '--madhab', madhab]).days;
        days.forEach((day, index) => {
          const [y, m, d] = day.date.split('-').map(Number);
          const params = adhan.CalculationMethod[method]();
          params.highLatitudeRule = adhan.HighLatitudeRule[rule];
          params.madhab = adhan.Madhab[madhab];
          // Umm al-Qura's Isha comes 120 minutes after Maghrib in Ramadan;
          // adhan leaves that to its caller.
          if (method === 'UmmAlQura' && day.hijri.slice(5, 7) === '09') params.adjustments.isha = 30;
          const theirs = new adhan.PrayerTimes(new adhan.Coordinates(lat, lon), new Date(y, m - 1, d), params);
          for (const name of names) {
            // Beyond 55 degrees south the Moonsighting Committee's seventh of
            // the night holds as in the north; adhan applies it only north.
            const southOf55 = method === 'MoonsightingCommittee' && lat < -55 && (name === 'fajr' || name === 'isha');
            if (southOf55 || closeToTheSunsTurn(name, params, lat, index + 1)) {
              skipped[method] = (skipped[method] || 0) + 1;
              continue;
            }
            assert.notEqual(day[name], null, `${place} ${day.date} ${name}`);
            let diff = minutes(day[name]) - minutes(clock.format(theirs[name]));
            if (diff > 720) diff -= 1440;
            if (diff < -720) diff += 1440;
            worst[method] = Math.max(worst[method] || 0, Math.abs(diff));
            checked += 1;
            if (Math.abs(diff) > 1)
              failures.push(`${place} ${method} ${rule} ${madhab} ${day.date} ${name}: ${day[name]}, adhan ${clock.format(theirs[name])}`);
          }
        });
      }
    }
  }
  console.log(`adhan grid: ${checked} times checked, worst difference per method (minutes):`, worst, 'left out near the sun\'s turn:', skipped);
  assert.deepEqual(failures.slice(0, 20), []);
});

test('the Hijri dates are those of ICU\'s Umm al-Qura calendar from 2000 to 2028', () => {
  const icu = new Intl.DateTimeFormat('en-u-ca-islamic-umalqura', { timeZone: 'UTC', year: 'numeric', month: 'numeric', day: 'numeric' });
  const differ = [];
  let checked = 0;
  for (const [date, days] of [['2000-01-01', 3653], ['2010-01-02', 3652], ['2020-01-02', 3287]]) {
    for (const day of ours(['--latitude', '21.42', '--longitude', '39.83', '--timezone', 'Asia/Riyadh', '--date', date, '--days', String(days)]).days) {
      const parts = Object.fromEntries(icu.formatToParts(new Date(`${day.date}T12:00:00Z`)).map((p) => [p.type, p.value]));
      const expected = `${parseInt(parts.relatedYear || parts.year, 10)}-${parts.month.padStart(2, '0')}-${parts.day.padStart(2, '0')}`;
      checked += 1;
      if (day.hijri !== expected) differ.push(`${day.date}: ${day.hijri}, ICU ${expected}`);
    }
  }
  assert.equal(checked, 10592);
  assert.deepEqual(differ.slice(0, 10), []);
});
