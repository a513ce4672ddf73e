// The animation's clock: calls onTick every `interval` ms while running. Each tick is due a whole
// number of intervals after the start, measured on the monotonic clock, so late timer callbacks
// do not add up to drift. When a callback comes more than an interval late (the page was hidden,
// the device slept), the missed ticks are dropped and a new period starts: one tick, no burst.
export class Ticker {
  constructor(interval, onTick, now = () => performance.now()) {
    this.interval = interval;
    this.onTick = onTick;
    this.now = now;
    this.timer = null;
    this.due = 0;
  }

  get running() {
    return this.timer !== null;
  }

  // As on the desktop, the first tick comes a full interval after the start.
  start() {
    if (this.running) return;
    this.due = this.now() + this.interval;
    this.schedule();
  }

  stop() {
    clearTimeout(this.timer);
    this.timer = null;
  }

  schedule() {
    this.timer = setTimeout(() => this.fire(), Math.max(0, this.due - this.now()));
  }

  fire() {
    this.onTick();
    if (!this.running) return; // the tick stopped the clock
    const now = this.now();
    this.due += this.interval;
    if (this.due <= now) this.due = now + this.interval;
    this.schedule();
  }
}
