// The functions that the page's JavaScript calls. They hand texts in and out as UTF-8 and the
// strip's pixels as a pointer into the module's memory: 32-bit words, row after row, B, G, R, A
// in memory order. Texts come in NUL-terminated in memory that the page takes from the module's
// heap (malloc) for the call and frees after it, so an entry may be as long as memory allows.
#include <cstdint>
#include <string>

#include <emscripten/emscripten.h>

#include "web/WebSession.h"

namespace {

WebSession session;
std::string description;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int zarnock_create(const char* startText)
{
    return session.Create(startText) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zarnock_tick()
{
    session.Tick();
}

EMSCRIPTEN_KEEPALIVE int zarnock_apply_load(const char* text)
{
    return session.ApplyLoad(text) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* zarnock_error()
{
    return session.Error().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zarnock_strip_description(int running)
{
    description = session.Description(running != 0);
    return description.c_str();
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* zarnock_strip_pixels()
{
    return session.Strip().Bits();
}

EMSCRIPTEN_KEEPALIVE int zarnock_strip_width()
{
    return session.Strip().Width();
}

EMSCRIPTEN_KEEPALIVE int zarnock_strip_height()
{
    return session.Strip().Height();
}

} // extern "C"
