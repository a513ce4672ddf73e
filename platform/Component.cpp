/*
 * Keeps the ownership tree: a component joins its owner's list when made and leaves it when
 * destroyed from either side.
 */
#include "platform/Component.h"

#include <algorithm>

namespace platform {

TComponent::TComponent(TComponent* owner) : owner_(owner)
{
    if (owner_ != nullptr)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_ != nullptr)
        std::erase(owner_->components_, this);
    delete native_;
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        TComponent* newest = components_.back();
        // With its owner cleared, the child's destructor skips erasing itself from this list.
        newest->owner_ = nullptr;
        components_.pop_back();
        delete newest;
    }
}

void TComponent::SetName(const String& name)
{
    name_ = name;
    if (native_ != nullptr)
        native_->SetName(name);
}

void TComponent::SetNative(Native* native)
{
    delete native_;
    native_ = native;
    // Passes on a name set before the native part existed.
    if (native_ != nullptr && !name_.empty())
        native_->SetName(name_);
}

} // namespace platform
