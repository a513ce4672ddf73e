#pragma once

#include <exception>
#include <string>
#include <string_view>

// The message of an error that escaped a handler (UTF-8): the program's own errors and the
// standard library's carry one; anything else is "Unbekannter Fehler".
std::string ErrorMessage(std::exception_ptr error);

// The text that the error display shows for an error's message (UTF-8): the message, with a full
// stop appended when it is not empty and its last character sorts after ".".
std::string ErrorDisplayText(std::string_view message);

// A text made to fit a message box on any screen, for display only (UTF-8; the error itself keeps
// its message). A box can wrap a text only at blanks, so a run of more than 60 characters without
// a blank keeps its first 30 and its last 29 characters around an ellipsis ("…"); a text of more
// than 400 characters then keeps its first 200 and its last 199 the same way. A text within both
// limits comes back unchanged. Characters are Unicode code points, never cut in the middle.
std::string ShortenedForDisplay(std::string_view text);

// What the error box shows for an error's message: ErrorDisplayText, shortened for display.
std::string ErrorBoxText(std::string_view message);

