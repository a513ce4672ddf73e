#include "platform/Application.h"

#include "platform/Form.h"

namespace platform {

TApplication* Application = nullptr;

TForm* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    forms_.push_back(std::move(form));
}

} // namespace platform
