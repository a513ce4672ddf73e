#pragma once

#include <string>
#include <string_view>

#include "model/BurstFire.h"
#include "platform/Surface.h"
#include "trace/Trace.h"

// What stands behind the web page: the burst-fire model and the strip chart of the desktop
// window, with the strip's surface, driven by the page's timer and commands. Each call does what
// the window's handler of the same event does; the page only shows the surface and the errors.
class WebSession {
public:
    // The strip's size in pixels, as in the window's layout.
    static constexpr int kStripWidth = 1001;
    static constexpr int kStripHeight = 81;

    // The window's creation: prepares the trace, then converts the entry's start text and takes it
    // as the start load. Returns false when the conversion failed; Error() then holds the text.
    bool Create(std::string_view startText);

    // One tick of the timer: one wave stepped, then drawn.
    void Tick();

    // "Setze Wert": converts the entry's text and applies it as the new load. Returns false when
    // the conversion failed; the load stays as it was and Error() holds the error box's text.
    bool ApplyLoad(std::string_view text);

    // The strip's description for assistive technology, as the desktop window gives it: the load
    // in effect, the latest wave, and whether the animation runs (which the page's timer knows).
    [[nodiscard]] std::string Description(bool running) const;

    // The text of the latest error, as the error box shows it (UTF-8).
    [[nodiscard]] const std::string& Error() const { return error_; }

    // The strip's surface: kStripWidth x kStripHeight pixels, made at the first drawing.
    platform::Surface& Strip() { return pb_.Canvas(); }

private:
    template <class Step>
    bool Run(Step step);

    BurstFire model_;
    Trace trace_;
    platform::ImageControl pb_{kStripWidth, kStripHeight};
    std::string error_;
};
