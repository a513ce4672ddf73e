// Draws a sequence of the web page's events with the native core and writes the strip as a
// binary PPM (P6) to standard output, so that the browser tests can compare the page's canvas
// with what the same C++ draws outside the browser.
//
//   web_strip_dump [--teaching=<window> | --picture=<which>[:<chosen>[:high]]] <start text> <step>...
//
// A step is "tick:<count>" (that many timer ticks), "back:<count>" (that many steps back) or
// "apply:<text>" ("Setze Wert" with that entry text). Stopping and starting the timer does
// nothing to the strip but leave ticks out, so the sequence names only the ticks that came.
// With --teaching, the teaching section's state for windows of that many waves is written
// instead, as JSON. With --picture=<which>[:<chosen>[:high]], one of the pictures beside the
// strip (web/SectionPictures.h) instead of the strip, with that wave chosen, in the colours of
// more contrast with ":high".
// A last step "describe:running" or "describe:stopped" writes the strip's description for
// screen readers instead of the strip.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/SectionPictures.h"
#include "web/TeachingState.h"
#include "web/WebSession.h"

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "web_strip_dump: %s\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    long window = 0;
    long picture = -1;
    long chosen = 0;
    bool high = false;
    if (argc > 1 && std::string_view(argv[1]).starts_with("--teaching=")) {
        window = std::strtol(argv[1] + 11, nullptr, 10);
        first = 2;
    } else if (argc > 1 && std::string_view(argv[1]).starts_with("--picture=")) {
        char* end = nullptr;
        picture = std::strtol(argv[1] + 10, &end, 10);
        if (*end == ':')
            chosen = std::strtol(end + 1, &end, 10);
        high = std::string_view(end) == ":high";
        first = 2;
    }
    if (argc <= first)
        return Fail("usage: web_strip_dump [--teaching=<window> | --picture=<which>[:<chosen>[:high]]] <start text> [tick:<count> | back:<count> | apply:<text>]...");
    WebSession session;
    if (!session.Create(argv[first]))
        return Fail(session.Error());
    for (int i = first + 1; i < argc; ++i) {
        const std::string_view step = argv[i];
        if (step.starts_with("tick:")) {
            const long count = std::strtol(argv[i] + 5, nullptr, 10);
            for (long n = 0; n < count; ++n)
                session.Tick();
        } else if (step.starts_with("back:")) {
            const long count = std::strtol(argv[i] + 5, nullptr, 10);
            for (long n = 0; n < count; ++n)
                if (!session.StepBack())
                    return Fail("no step back left");
        } else if (step.starts_with("apply:")) {
            if (!session.ApplyLoad(step.substr(6)))
                std::fprintf(stderr, "%s\n", session.Error().c_str());
        } else if (step == "describe:running" || step == "describe:stopped") {
            session.SetRunning(step == "describe:running");
            std::fputs(session.Description().c_str(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        } else {
            return Fail("unknown step: " + std::string(step));
        }
    }
    if (window > 0) {
        std::printf("%s\n", TeachingState(session, static_cast<int>(window)).c_str());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const draw::Surface& strip =
        picture >= 0 ? DrawSectionPicture(session, static_cast<int>(picture), chosen,
                                          high ? TeachingPictures::Contrast::High : TeachingPictures::Contrast::Normal)
                     : session.Strip();
    std::printf("P6\n%d %d\n255\n", strip.Width(), strip.Height());
    for (int y = 0; y < strip.Height(); ++y) {
        for (int x = 0; x < strip.Width(); ++x) {
            const draw::TColor color = strip.Pixel(x, y); // red in the low byte
            const unsigned char rgb[3] = {static_cast<unsigned char>(color), static_cast<unsigned char>(color >> 8U),
                                          static_cast<unsigned char>(color >> 16U)};
            std::fwrite(rgb, 1, 3, stdout);
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
