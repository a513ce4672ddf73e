#pragma once

// What the shared half of the platform layer asks of a back end. Included by the platform's own
// sources only.

namespace platform {

class Native;
class Surface;
class TImage;
class TTimer;

namespace backend {

// The back end's part of a timer, made with it.
Native* NewTimer(TTimer& timer);
// Starts a system timer for `timer` that ticks every `milliseconds` through timer.Tick(id);
// returns its id, or 0 when the system grants none.
int StartTimer(TTimer& timer, int milliseconds);
// Stops the system timer `id` of `timer`.
void StopTimer(TTimer& timer, int id);

// Shows `surface`, just made for `image`'s drawing, in the image control, and repaints the part
// that changed each time the surface reports a change.
void AttachSurface(TImage& image, Surface& surface);

} // namespace backend
} // namespace platform
