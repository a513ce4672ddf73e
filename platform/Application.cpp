/*
 * Registers one application object as the global and routes error display to it, and keeps the
 * forms in the order they were added, the first being the main one.
 */
#include "platform/Application.h"

#include <string>

#include "platform/Events.h"
#include "platform/Form.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

void ShowInApplication(const std::string& message)
{
    if (Application != nullptr)
        Application->ShowException(message);
}

} // namespace

void TApplication::Attach()
{
    Application = this;
    SetErrorDisplay(ShowInApplication);
}

void TApplication::Detach()
{
    // Leaves the registration alone when another object has attached since.
    if (Application != this)
        return;
    Application = nullptr;
    SetErrorDisplay(nullptr);
}

TForm* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    forms_.push_back(std::move(form));
}

} // namespace platform
