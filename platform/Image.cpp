/*
 * Makes the drawing control on first use and guards the description callback.
 */
#include "platform/Image.h"

#include "platform/Backend.h"
#include "platform/Events.h"

namespace platform {

ImageControl& TImage::Image()
{
    if (!control_) {
        // The bounds are read only here, so they must be set before the first call.
        control_.emplace(Width(), Height());
        control_->SetSurfaceCreatedListener([this](Surface& surface) { backend::AttachSurface(*this, surface); });
    }
    return *control_;
}

String TImage::Description() const noexcept
{
    String description;
    if (Describe && !Guarded([&] { description = Describe(); }))
        description.clear();
    return description;
}

} // namespace platform
