// libFuzzer entry: every input must give the same result as the plain reading in
// ReferenceStrToInt.h, and a rejected text must be quoted unchanged in the message.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "model/Exceptions.h"
#include "model/StrToInt.h"
#include "ReferenceStrToInt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<std::int32_t> actual;
    try {
        actual = StrToInt(text);
    } catch (const EConvertError& error) {
        if (error.Message() != "'" + text + "' ist kein g\xC3\xBCltiger Integerwert")
            std::abort();
    }
    if (actual != ReferenceStrToInt(text))
        std::abort();
    return 0;
}
