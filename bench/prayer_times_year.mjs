// The same work as prayer_times_year.cpp with the npm package adhan: a
// year of times for London (Muslim World League) and Makkah (Umm al-Qura),
// after a warm-up for the JIT. Prints microseconds per year.
import * as adhan from 'adhan';

function year(lat, lon, method) {
  const params = adhan.CalculationMethod[method]();
  const where = new adhan.Coordinates(lat, lon);
  let last;
  for (let d = 0; d < 366; d += 1) last = new adhan.PrayerTimes(where, new Date(2024, 0, 1 + d), params);
  return last;
}

for (const [name, lat, lon, method] of [['London', 51.5074, -0.1278, 'MuslimWorldLeague'], ['Makkah', 21.4225, 39.8262, 'UmmAlQura']]) {
  for (let i = 0; i < 50; i += 1) year(lat, lon, method);
  let runs = 0;
  const start = process.hrtime.bigint();
  while (process.hrtime.bigint() - start < 2_000_000_000n) {
    year(lat, lon, method);
    runs += 1;
  }
  const us = Number(process.hrtime.bigint() - start) / 1000 / runs;
  console.log(`${name} ${us.toFixed(1)} us per year`);
}
