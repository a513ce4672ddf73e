// The animation's clock: calls onTick every `interval` ms while running. Each tick is due a whole
// number of intervals after the start, measured on the monotonic clock, so late timer callbacks
// do not add up to drift. When a callback comes more than an interval late (the page was hidden,
// the device slept), the missed ticks are dropped and a new period starts: one tick, no burst.
const browserClock = {
  now: () => performance.now(),
  setTimeout: (callback, ms) => setTimeout(callback, ms),
  clearTimeout: (id) => clearTimeout(id),
};

export class Ticker {
  // `clock` gives the monotonic time in ms and the timer functions; the browser's by default.
  constructor(interval, onTick, clock = browserClock) {
    this.interval = interval;
    this.onTick = onTick;
    this.clock = clock;
    this.timer = null;
    this.due = 0;
  }

  get running() {
    return this.timer !== null;
  }

  // As on the desktop, the first tick comes a full interval after the start.
  start() {
    if (this.running) return;
    this.due = this.clock.now() + this.interval;
    this.schedule();
  }

  stop() {
    this.clock.clearTimeout(this.timer);
    this.timer = null;
  }

  schedule() {
    this.timer = this.clock.setTimeout(() => this.fire(), Math.max(0, this.due - this.clock.now()));
  }

  fire() {
    this.onTick();
    if (!this.running) return; // the tick stopped the clock
    const now = this.clock.now();
    this.due += this.interval;
    if (this.due <= now) this.due = now + this.interval;
    this.schedule();
  }
}
