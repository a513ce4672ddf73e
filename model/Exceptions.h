#pragma once

#include <exception>
#include <string>
#include <utility>

// The errors that the program's handlers can raise. Each carries the message that the
// application's error display shows (UTF-8).
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    [[nodiscard]] const std::string& Message() const noexcept { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not an integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The system refused a resource, such as a timer.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

