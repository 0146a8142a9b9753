// The prayer times against official timetables (timetables/README.md):
// every listed day within its file's variance, and the rows as the body
// printed them within 2 minutes (with the Hijri dates Umm al-Qura printed).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';

const exe = process.env.PRAYER_APP_EXE;
const folder = new URL('./timetables/', import.meta.url);
const names = ['fajr', 'sunrise', 'dhuhr', 'asr', 'maghrib', 'isha'];
const months = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

function ours(params, date) {
  const out = execFileSync(exe, ['--prayer-times', '--json', '--latitude', String(params.latitude),
    '--longitude', String(params.longitude), '--timezone', params.timezone, '--method', params.method,
    '--madhab', params.madhab, '--high-latitude-rule', params.highLatitudeRule, '--date', date]);
  return JSON.parse(out).days[0];
}

// "6:33 AM", "4 AM", "06:25 am", "15:20" (24-hour), or a 12-hour time
// without its half of the day ("03:32", afternoon when `afternoon`), with
// a printed correction ("+1", "-1") left off: minutes of the day.
function minutesOf(text, afternoon = false) {
  const m = /^(\d{1,2})(?::(\d\d))?\s*([AaPp][Mm])?/.exec(text.trim());
  let hour = Number(m[1]) % (m[3] || afternoon ? 12 : 24);
  if ((m[3] && m[3].toLowerCase() === 'pm') || (!m[3] && afternoon)) hour += 12;
  return hour * 60 + Number(m[2] || 0);
}

const pad = (n) => String(n).padStart(2, '0');

// A printed row as its date, its six times (minutes) and, if printed, the
// Hijri date.
function printedRow(line, year) {
  let m;
  if ((m = /^(\d{4}-\d\d-\d\d)\s+(.*)$/.exec(line))) return { date: m[1], times: m[2].split(/\s+/).map((t) => minutesOf(t)) };
  if ((m = /^(\d\d)\/(\d\d)\/(\d{4})\s+\d+ [A-Z -]+ \d{4}\s+(.*)$/.exec(line)))
    return { date: `${m[3]}-${m[2]}-${m[1]}`, times: m[4].match(/\d{1,2}(?::\d\d)? [AP]M/g).map((t) => minutesOf(t)) };
  if ((m = /^(\w{3}) (\d\d) \(\w+\)\s+(.*)$/.exec(line)))
    return { date: `${year}-${pad(months.indexOf(m[1]) + 1)}-${m[2]}`, times: m[3].match(/\d\d:\d\d [ap]m/g).map((t) => minutesOf(t)) };
  if ((m = /^(\d+)\/(\d+)\/(\d+) -\s+(\d+)\/(\d+)\/(\d+)\s+\w+\s+(.*)$/.exec(line)))
    return {
      date: `20${m[3]}-${pad(m[1])}-${pad(m[2])}`,
      hijri: `${m[6]}-${pad(m[5])}-${pad(m[4])}`,
      times: m[7].split(/\s+/).map((t, i) => minutesOf(t, i >= 3)),
    };
  return null;
}

for (const file of readdirSync(folder).filter((f) => f.endsWith('.json'))) {
  test(`the times of ${file}`, () => {
    const table = JSON.parse(readFileSync(new URL(file, folder)));
    const variance = table.variance || 0;
    let worst = 0;
    const off = [];
    for (const row of table.times) {
      const day = ours(table.params, row.date);
      for (const name of names) {
        const diff = Math.abs(minutesOf(day[name]) - minutesOf(row[name]));
        worst = Math.max(worst, diff);
        if (diff > variance) off.push(`${row.date} ${name}: ${day[name]}, the table ${row[name]}`);
      }
    }
    let printed = 0, printedWorst = 0;
    const year = table.times[0].date.slice(0, 4);
    for (const line of table.source.slice(1)) {
      const row = printedRow(line, year);
      if (!row) continue;
      printed += 1;
      const day = ours(table.params, row.date);
      names.forEach((name, i) => {
        const diff = Math.abs(minutesOf(day[name]) - row.times[i]);
        printedWorst = Math.max(printedWorst, diff);
        if (diff > 2) off.push(`printed ${row.date} ${name}: ${day[name]}, printed ${row.times[i]} minutes`);
      });
      if (row.hijri) assert.equal(day.hijri, row.hijri, `the Hijri date printed for ${row.date}`);
    }
    console.log(`${file}: ${table.times.length} days, worst ${worst} min (variance ${variance}); ${printed} printed rows, worst ${printedWorst} min`);
    assert.deepEqual(off, []);
  });
}
