// The page's clock on a clock of the test's own: ticks stay on their due times however late the
// timer fires, and a long pause (a hidden page, a sleeping device) gives one tick, not a burst.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Ticker } from '../../web/page/ticker.js';

// A clock whose time moves only when the test says so; each timer fires `lateness(i)` ms after
// its time, as a busy or throttled browser would.
function fakeClock(lateness = () => 0) {
  let fired = 0;
  const clock = {
    time: 0,
    timers: [],
    now: () => clock.time,
    setTimeout(callback, ms) {
      const timer = { at: clock.time + ms + lateness(fired++), callback };
      clock.timers.push(timer);
      return timer;
    },
    clearTimeout(timer) {
      clock.timers = clock.timers.filter((t) => t !== timer);
    },
    // Runs the timers due up to `until`, in order.
    runUntil(until) {
      for (;;) {
        clock.timers.sort((a, b) => a.at - b.at);
        const next = clock.timers[0];
        if (!next || next.at > until) break;
        clock.timers.shift();
        clock.time = next.at;
        next.callback();
      }
      clock.time = until;
    },
  };
  return clock;
}

test('late timer callbacks do not add up: tick n comes within one lateness of n intervals', () => {
  const clock = fakeClock((i) => [30, 120, 5, 60][i % 4]);
  const times = [];
  const ticker = new Ticker(500, () => times.push(clock.now()), clock);
  ticker.start();
  clock.runUntil(500 * 1000 + 200);
  assert.equal(times.length, 1000);
  times.forEach((t, i) => assert.ok(t >= 500 * (i + 1) && t <= 500 * (i + 1) + 120, `tick ${i + 1} at ${t}`));
});

test('after a long pause one tick comes, then the next a full interval later', () => {
  const clock = fakeClock();
  const times = [];
  const ticker = new Ticker(500, () => times.push(clock.now()), clock);
  ticker.start();
  clock.runUntil(1200);
  assert.deepEqual(times, [500, 1000]);
  // The device sleeps for a minute: the pending timer fires only then.
  clock.timers[0].at = 61000;
  clock.runUntil(62700);
  assert.deepEqual(times, [500, 1000, 61000, 61500, 62000, 62500]);
});

test('stop holds the ticks; start begins a new period, the first tick a full interval later', () => {
  const clock = fakeClock();
  const times = [];
  const ticker = new Ticker(500, () => times.push(clock.now()), clock);
  ticker.start();
  clock.runUntil(1300);
  ticker.stop();
  assert.equal(ticker.running, false);
  clock.runUntil(5000);
  ticker.start();
  ticker.start(); // a second start changes nothing
  clock.runUntil(6100);
  assert.deepEqual(times, [500, 1000, 5500, 6000]);
});
