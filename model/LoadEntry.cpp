#include "model/LoadEntry.h"

std::string LoadEntry::TypedDigits(std::string_view typed)
{
    // A byte of a character beyond ASCII is never a digit, so the bytes can be taken one by one.
    std::string digits;
    for (const char c : typed)
        if (Typable(static_cast<unsigned char>(c)))
            digits += c;
    return digits;
}
